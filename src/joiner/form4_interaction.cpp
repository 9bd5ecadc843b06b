/*
 * Links the pointer to the strip, the lists and the hover frames. Moving over a bar selects its
 * row and its List1 entry and shows its details, and moving onto the bare strip undoes most of
 * that. A right click stores the section in ClickedSection and then opens the context menu, whose
 * action reads it. Bars, rows and entries are numbered differently, so each handler converts
 * between them.
 */
#include "joiner/form4.h"

#include "shared/program_state.h"

#include <QCursor>
#include <QMenu>
#include <QTreeWidgetItem>

void Form4::connectInteraction() {
    for (const auto &[index, label] : Label1)
        connect(label, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Label1_MouseMove(i, b, s, x, y); });
    connect(Picture3, &forms::Control::MouseMove, this, &Form4::Picture3_MouseMove);
    for (const auto &[index, option] : Option1)
        connect(option, &forms::OptionButton::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Option1_MouseMove(i, b, s, x, y); });
    for (const auto &[index, box] : Picture1)
        connect(box, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Picture1_MouseMove(i, b, s, x, y); });
    connect(ListView1, &forms::ListView::MouseUp, this, &Form4::ListView1_MouseUp);
    // Bars are made at run time; the template (element 0) is never shown.
    Picture2.forEachElement([this](int index, forms::PictureBox *bar) {
        // Section bars start at 2, because AddVideoObject takes the count plus one while the
        // template is already counted.
        if (index < 2)
            return;
        connect(bar, &forms::Control::MouseMove, this,
                [this, index](int b, int s, double x, double y) { Picture2_MouseMove(index, b, s, x, y); });
        connect(bar, &forms::Control::MouseUp, this,
                [this, index](int b, int s, double x, double y) { Picture2_MouseUp(index, b, s, x, y); });
    });
}

void Form4::Label1_MouseMove(int Index, int, int, double, double) {
    const forms::Label *button = Label1[Index];
    if (!button)
        return;
    // Leaves a margin of two pixels on each side: a button at 8, 48 sized 113 by 17 gets a frame
    // at 6, 46 sized 117 by 21. Both share Picture3 as parent, so no mapping is needed.
    Shape1->place(button->Left() - 2, button->Top() - 2, button->Width() + 4, button->Height() + 4);
    Shape1->show();
}

void Form4::Picture3_MouseMove(int, int, double, double) {
    // The pointer is on the bare panel, so it has left the label buttons.
    Shape1->hide();
}

void Form4::Option1_MouseMove(int Index, int, int, double, double) {
    forms::OptionButton *option = Option1[Index];
    if (!option)
        return;
    option->setToolTipText(
        Index == 0 ? QStringLiteral(" Used when all video sections have the same properties / codecs ")
                   : QStringLiteral(" Used when video sections have different properties / codecs "));
}

void Form4::Picture2_MouseMove(int Index, int, int, double, double) {
    forms::PictureBox *bar = Picture2[Index];
    const forms::Label *data = Label2[Index];
    if (!bar || !data)
        return;
    bar->setToolTipText(data->Caption());
    ListView1->setFocus(Qt::MouseFocusReason);
    // One row per bar, in the bars' order; the entry is the bar's own, as probes without a
    // duration leave entries without bars.
    ListView1->selectRow(Index - 1);
    List1->setListIndex(ListIndexOfBar(Index));
    Label3[8]->setCaption(QStringLiteral("Video Details: ") + data->Caption());
    // Must follow the caption change, since the label resizes itself to the new text.
    Shape8->setWidth(Label3[8]->Width() + 5);
    Shape3->place(bar->Left() - 1, bar->Top() - 1, bar->Width() + 2, bar->Height() + 2);
    Shape3->show();
}

void Form4::Picture1_MouseMove(int Index, int, int, double, double) {
    // Only the strip itself resets the display; the frame and viewport around it are ignored.
    if (Index != 2)
        return;
    Shape1->hide();
    Shape3->hide();
    Strip()->setFocus(Qt::MouseFocusReason);
    Label3[8]->setCaption(QStringLiteral("Video Details: "));
    // With no details to enclose, the box goes back to the full width of the totals frame below
    // it.
    Shape8->setWidth(Shape7->Width());
    List1->setListIndex(-1);
}

void Form4::Picture2_MouseUp(int Index, int Button, int, double X, double Y) {
    if (Button != forms::RightButton)
        return;
    // Set before the menu opens, since choosing Remove Section reads it.
    ClickedSection = std::int16_t(Index);
    const forms::PictureBox *bar = Picture2[Index];
    const QPoint at = bar ? bar->mapToGlobal(QPoint{int(X), int(Y)}) : QCursor::pos();
    m_state.dialogs().popupMenu(*mnu_ContextMenu, at);
}

void Form4::ListView1_MouseUp(int Button, int, double X, double Y) {
    if (Button != forms::RightButton)
        return;
    // A click on a row aims the menu at that row's section (row r belongs to bar r + 1); on the
    // empty space below the rows the section last right-clicked on the strip stays the target.
    const QPoint at{int(X), int(Y)};
    // itemAt expects viewport coordinates, while the click is relative to the whole list, header
    // included.
    if (const QTreeWidgetItem *item = ListView1->itemAt(ListView1->viewport()->mapFrom(ListView1, at))) {
        // The cast is needed only because Qt's lookup takes a non-const pointer. The first item
        // has index 0, so it becomes row 1 and belongs to bar 2.
        const int row = ListView1->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) + 1;
        if (Picture2[row + 1])
            ClickedSection = std::int16_t(row + 1);
    }
    m_state.dialogs().popupMenu(*mnu_ContextMenu, ListView1->mapToGlobal(at));
}
