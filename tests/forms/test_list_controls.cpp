/*
 * Runs Qt Test cases against the form controls: list box, list view, option buttons, control
 * arrays, picture box and auto-sized label. Cases that need real layout, painting order or mouse
 * input first show a parent window and wait until it is exposed; the drawing and label cases work
 * on widgets that are not shown. Controls are created after their parent on the stack, so they are
 * destroyed before it. Checks go through the controls' own calls and, where the effect is visual,
 * through the underlying Qt geometry, child order or pixels.
 */
#include "fixtures/event_loop.h"
#include "fixtures/mouse.h"
#include "forms/control_array.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/list_view.h"
#include "forms/option_button.h"
#include "forms/picture_box.h"
#include "forms/shape.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct Window {
    Window() {
        surface.resize(800, 600);
        surface.show();
    }
    // Blocks, running events, until the window system has exposed the surface or Qt's default
    // timeout ends. Tests check it first, since mouse events and visible scroll bars depend on a
    // window that is really on screen.
    bool exposed() { return QTest::qWaitForWindowExposed(&surface); }
    QWidget surface;
};

} // namespace

class ListControlsTest : public QObject {
    Q_OBJECT

private slots:
    void listBoxEntriesSelectionAndRefusals() {
        Window w;
        QVERIFY(w.exposed());
        forms::ListBox box(&w.surface);
        box.place(10, 10, 313, 200);
        box.show();
        for (const char *text : {"a", "b", "c"})
            box.AddItem(QString::fromLatin1(text));
        QCOMPARE(box.ListCount(), 3);
        // Adding entries selects none of them; -1 stands for no selection.
        QCOMPARE(box.ListIndex(), -1);
        QVERIFY(box.setList(1, QStringLiteral(" Deleted Section ")));
        // Entries count from 0, so with three of them 3 is one past the end. A refused call
        // returns false and leaves the list as it was, which the entries() check confirms along
        // with the kept blanks around the text.
        QVERIFY(!box.setList(3, QStringLiteral("x")));
        QVERIFY(!box.setList(-1, QStringLiteral("x")));
        QCOMPARE(box.entries(), (QStringList{"a", " Deleted Section ", "c"}));
        QCOMPARE(box.List(7), QString());

        QVERIFY(box.setListIndex(2));
        QCOMPARE(box.ListIndex(), 2);
        // A refused index must leave the earlier selection, 2, in place rather than clear it.
        QVERIFY(!box.setListIndex(3));
        QCOMPARE(box.ListIndex(), 2);
        QVERIFY(box.setListIndex(1));
        QCOMPARE(box.selectedItems().size(), 1);
        // Unlike setList, setListIndex accepts -1: it is the way to clear the selection.
        QVERIFY(box.setListIndex(-1));
        QCOMPARE(box.ListIndex(), -1);

        // A user's click selects the entry under the pointer.
        const QRect first = box.visualItemRect(box.item(0));
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the box, whose frame would shift the point.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QCOMPARE(box.ListIndex(), 0);
    }

    void listBoxExtentScrollsSideways() {
        Window w;
        QVERIFY(w.exposed());
        forms::ListBox box(&w.surface);
        box.place(10, 10, 313, 200);
        box.setFlat(true);
        box.show();
        box.AddItem(QStringLiteral("/a/path/that/is/much/wider/than/the/list/box/itself/and/goes/on.mp4"));
        // The extent is the content width in pixels. The scroll range is what does not fit: with a
        // viewport 311 wide, for example, the maximum would be 900 - 311 = 589.
        box.setHorizontalExtent(900);
        QTRY_VERIFY(box.horizontalScrollBar()->isVisible());
        QCOMPARE(box.horizontalScrollBar()->maximum(), 900 - box.viewport()->width());
        box.horizontalScrollBar()->setValue(200);
        QCOMPARE(box.visualItemRect(box.item(0)).left(), -200);
        // Laid out once, not again and again.
        QVERIFY(testevents::settle());
        QCOMPARE(box.horizontalScrollBar()->maximum(), 900 - box.viewport()->width());
    }

    void listViewRowsSubItemsAndOneSelectedRow() {
        Window w;
        QVERIFY(w.exposed());
        forms::ListView view(&w.surface);
        view.place(10, 10, 313, 200);
        view.setFullRowSelect(true);
        // Columns are numbered from 1 in the returned value, but Qt's header sections count from
        // 0, so the third column's width is read below as section 2.
        QCOMPARE(view.addColumnHeader(QStringLiteral("Index"), 50), 1);
        QCOMPARE(view.addColumnHeader(QStringLiteral("Title"), 140), 2);
        QCOMPARE(view.addColumnHeader(QStringLiteral("Duration (seconds)"), 120), 3);
        view.setFlatHeader();
        view.show();
        QCOMPARE(view.header()->sectionSize(2), 120);
        QVERIFY(!view.header()->stretchLastSection());
        QVERIFY(!view.header()->sectionsClickable());
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(view.addListItem(QString::number(i)), i);
            // Rows count from 1 and sub-item 0 would be the row's own text, so sub-items 1 and 2
            // fill the second and third columns. Row 2 gets "2", "t2" and "20".
            QVERIFY(view.setSubItem(i, 1, QStringLiteral("t%1").arg(i)));
            QVERIFY(view.setSubItem(i, 2, QString::number(10 * i)));
        }
        QVERIFY(!view.setSubItem(4, 1, QStringLiteral("x")));
        // Three columns leave room for sub-items 1 and 2 only; 3 would need a fourth column.
        QVERIFY(!view.setSubItem(1, 3, QStringLiteral("x")));
        QCOMPARE(view.subItem(2, 2), QStringLiteral("20"));
        QCOMPARE(view.listItemText(3), QStringLiteral("3"));
        // With rows counted from 1, 0 is free to mean that no row is selected.
        QCOMPARE(view.selectedRow(), 0);
        QVERIFY(view.selectRow(2));
        QVERIFY(view.selectRow(3));
        QCOMPARE(view.selectedRow(), 3);
        QCOMPARE(view.selectedItems().size(), 1);
        // The whole row is selected.
        QCOMPARE(view.selectionModel()->selectedIndexes().size(), 3);
        // Row 0 is refused, not taken as a request to clear: the selection stays on row 3.
        QVERIFY(!view.selectRow(0));
        QVERIFY(!view.selectRow(4));
        QCOMPARE(view.selectedRow(), 3);
    }

    void listViewMouseUpCarriesMasksInTheControlsUnits() {
        Window w;
        QVERIFY(w.exposed());
        forms::ListView view(&w.surface);
        view.place(10, 10, 313, 200);
        view.addColumnHeader(QStringLiteral("Index"), 50);
        view.show();
        // The spy must be connected before the click, because it records only signals emitted
        // after its creation. Its arguments are button, shift mask, x and y.
        QSignalSpy ups(&view, &forms::ListView::MouseUp);
        const QPoint at(40, 60);
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::ShiftModifier, at);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups[0][0].toInt(), int(forms::RightButton));
        QCOMPARE(ups[0][1].toInt(), int(forms::ShiftMask));
        // The click is given in viewport coordinates, but the signal reports the position within
        // the whole control, which also includes the header and frame around the viewport.
        const QPoint inControl = view.viewport()->mapTo(&view, at);
        QCOMPARE(ups[0][2].toDouble(), double(inControl.x()));
        QCOMPARE(ups[0][3].toDouble(), double(inControl.y()));
    }

    void optionButtonsInAContainerAreExclusive() {
        Window w;
        QVERIFY(w.exposed());
        forms::PictureBox container(&w.surface);
        container.place(10, 10, 161, 33);
        container.show();
        forms::OptionButton first(&container, QStringLiteral("No Transcode"));
        first.place(16, 0, 89, 17);
        forms::OptionButton second(&container, QStringLiteral("Transcode All sections"));
        second.place(16, 16, 137, 17);
        first.show();
        second.show();
        // Starting with the first button on makes the click prove both halves: the second turns on
        // and the first turns off.
        first.setValue(true);
        QSignalSpy moves(&second, &forms::OptionButton::MouseMove);
        testmouse::clickOn(&second);
        QVERIFY(second.Value());
        QVERIFY(!first.Value());
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves[0][0].toInt(), 0);
    }

    void loadCopiesElementZeroHiddenBehindWindowedSiblings() {
        Window w;
        QVERIFY(w.exposed());
        forms::PictureBox strip(&w.surface);
        strip.place(0, 0, 400, 300);
        strip.show();
        forms::ControlArray<forms::Line> lines;
        forms::ControlArray<forms::PictureBox> bars;
        auto *line0 = new forms::Line(&strip);
        line0->setEnds(0, 27, 300, 27);
        line0->setBorderColor(QColor(128, 128, 128));
        lines.add(0, line0);
        auto *bar0 = new forms::PictureBox(&strip);
        bar0->place(1, 1, 1, 25);
        bar0->setBackColor(QColor(0, 128, 0));
        bar0->setPersistentImage(true);
        bars.add(0, bar0);

        // Index 0 is already taken, so Load refuses it and adds nothing; the same holds for the
        // second Load(2).
        QVERIFY(!bars.Load(0));
        QList<int> hooked;
        // The callback runs at once for the elements present and is kept for those loaded later,
        // which is why the list grows from 0 to 0, 2. It captures the list by reference, so no
        // Load may follow once that list is gone.
        bars.forEachElement([&](int index, forms::PictureBox *) { hooked << index; });
        QCOMPARE(hooked, QList<int>{0});
        // Indexes may have gaps: loading 2 without 1 works, and Count gives the number of
        // elements, 2, not the highest index.
        forms::PictureBox *bar = bars.Load(2);
        QCOMPARE(hooked, (QList<int>{0, 2}));
        QVERIFY(bar);
        QVERIFY(!bars.Load(2));
        QCOMPARE(bars.Count(), 2);
        QCOMPARE(bar->parentWidget(), &strip);
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->geometry(), QRect(1, 1, 1, 25));
        QCOMPARE(bar->BackColor(), QColor(0, 128, 0));
        QVERIFY(bar->persistentImage());

        forms::Line *line = lines.Load(2);
        QVERIFY(line);
        QCOMPARE(line->start(), QPoint(0, 27));
        QCOMPARE(line->BorderColor(), QColor(128, 128, 128));
        // The new line is in front of the older line but behind both bars.
        const QObjectList order = strip.children();
        QVERIFY(order.indexOf(line0) < order.indexOf(line));
        QVERIFY(order.indexOf(line) < order.indexOf(bar0));
        QVERIFY(order.indexOf(bar0) < order.indexOf(bar));

        forms::ControlArray<forms::Label> labels;
        QVERIFY(!labels.Load(1)); // no element 0
        auto *label0 = new forms::Label(bar0, QStringLiteral("template"));
        label0->place(0, 0, 93, 16);
        labels.add(0, label0);
        forms::Label *label = labels.Load(2);
        QCOMPARE(label->Caption(), QStringLiteral("template"));
        QCOMPARE(label->parentWidget(), bar0);
        label->place(1, 1, 1, 10);
        // Moving to another container keeps the position relative to the container, the size and
        // the hidden state.
        forms::setContainer(label, bar);
        QCOMPARE(label->parentWidget(), bar);
        QCOMPARE(label->geometry(), QRect(1, 1, 1, 10));
        QVERIFY(label->isHidden());
        // Reparenting in Qt appends the child at the end of the list, which would put the line in
        // front of the bars. The round trip through bar0 checks that the line goes back behind
        // them and stays shown.
        forms::setContainer(line, bar0);
        line->show();
        forms::setContainer(line, &strip);
        QVERIFY(!line->isHidden());
        QVERIFY(strip.children().indexOf(line) < strip.children().indexOf(bar0));
    }

    void newBackColourClearsTheImageAndASessionDrawsAsSingleCalls() {
        forms::PictureBox single(nullptr);
        forms::PictureBox session(nullptr);
        for (forms::PictureBox *box : {&single, &session}) {
            box->place(0, 0, 200, 25);
            box->setPersistentImage(true);
            box->setForeColor(QColor(192, 192, 192));
        }
        // Draws twenty ticks at x = 0, 10, ... 190, then text at (5, 6), so lines and text both
        // take part in the comparison.
        auto draw = [](forms::PictureBox &box) {
            for (int i = 0; i < 20; ++i)
                box.drawLine(10.0 * i, 0, 10.0 * i, 3, QColor(192, 192, 192));
            box.CurrentX = 5;
            box.CurrentY = 6;
            box.Print(QStringLiteral("00:16:40"));
        };
        draw(single);
        {
            // Sessions may nest. Both end with this block, before the image is read and compared
            // with the one drawn without a session.
            const forms::PictureBox::DrawingSession open(session);
            const forms::PictureBox::DrawingSession inner(session);
            draw(session);
        }
        QCOMPARE(session.image(), single.image());
        QCOMPARE(session.image().pixelColor(10, 2), QColor(192, 192, 192));

        session.setBackColor(QColor(128, 128, 128));
        // The tick at x = 10 is gone from the image, which is transparent there again; the new
        // colour appears only in the grabbed widget, where the background shows through.
        QCOMPARE(session.image().pixelColor(10, 2).alpha(), 0);
        QCOMPARE(session.grab().toImage().pixelColor(10, 2), QColor(128, 128, 128));
        // Drawing goes on afterwards.
        session.drawLine(50, 0, 50, 3, Qt::white);
        QCOMPARE(session.image().pixelColor(50, 1), QColor(Qt::white));
    }

    void autoSizedLabelTakesItsCaptionsSize() {
        QWidget container;
        QFont arial(QStringLiteral("Arial"));
        arial.setPixelSize(11);
        // The font is set on the container before the label exists, so the label takes it by
        // inheritance, and the metrics are read from the label itself.
        container.setFont(arial);
        forms::Label label(&container, QStringLiteral("Video Details:"));
        label.place(624, 4, 66, 14);
        label.setAutoSize(true);
        const QFontMetrics metrics(label.font());
        // Allows up to two pixels beyond the text's advance. The advance includes trailing blanks,
        // so the second caption also checks that they count towards the width.
        auto fits = [&] {
            const int advance = metrics.horizontalAdvance(label.Caption());
            return label.Width() >= advance && label.Width() <= advance + 2;
        };
        QVERIFY(fits());
        QCOMPARE(label.Height(), metrics.height());
        label.setCaption(QStringLiteral("Video Details:    Video Index: 01 Title: x.mp4   "));
        QVERIFY(fits());
        QCOMPARE(label.pos(), QPoint(624, 4));
        const int wide = label.Width();
        // With auto-sizing off, the much shorter caption must leave the width as it was.
        label.setAutoSize(false);
        label.setCaption(QStringLiteral("V"));
        QCOMPARE(label.Width(), wide);
    }
};

// Creates the application object and runs each private slot as a test. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ListControlsTest)
#include "test_list_controls.moc"
