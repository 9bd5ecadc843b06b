/*
 * Checks Form4, the joiner's window, as it stands after loading and as it reacts to resizing,
 * minimising, scrolling and the pointer; no test here runs a join. initTestCase makes one tool
 * folder, and each test builds a fixture of its own from that path, so no window state passes from
 * one test to the next. Tests that depend on the shown layout or on mouse events check f.exposed
 * first, while those that pass false work on properties, stacking order and the ruler's stored
 * image. The expected places belong to a client area of 1519 by 845 unless a test resizes the
 * window itself.
 */
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/design_place.h"
#include "fixtures/media.h"
#include "joiner/full_ruler.h"
#include "joiner/joiner_fixture.h"
#include "joiner/joiner_rules.h"
#include "shared/colours.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

// Position in the container's stacking order, 0 at the back.
int stackPosition(QWidget *control) {
    // Qt keeps a widget's children in stacking order, with a raised widget at the end of the list.
    // Children that are not widgets take up indexes too, so only the comparison of two positions
    // means anything. The control must have a parent.
    return int(control->parentWidget()->children().indexOf(control));
}

// The controls, front to back, must lie in that order.
bool frontToBack(const QList<QWidget *> &controls) {
    // Comparing neighbours is enough, because the order carries over from pair to pair. All
    // controls must share one parent, or indexes from different lists are compared. The same
    // control twice in a row fails, and a list of one passes.
    for (int i = 1; i < controls.size(); ++i)
        if (stackPosition(controls[i - 1]) <= stackPosition(controls[i]))
            return false;
    return true;
}

// Asks the style where a part of the scroll bar lies, in the bar's own coordinates. The option is
// filled by hand from the public getters because a slider's initStyleOption is protected. The
// result depends on the current range and value, so it must be fetched again after each scroll.
QRect sliderRect(forms::ScrollBar *bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    // Position and value can differ while a thumb is dragged without tracking, so both are copied.
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // initFrom does not set this flag, and some styles read it rather than the orientation.
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Sends the click to the top-level window rather than to the control, so Qt's own hit test picks
// the receiver. A control covered by another therefore gets nothing, as it would under a real
// pointer. The window must have been shown, since windowHandle() is null before that.
void clickAt(QWidget *control, QPoint at) {
    QWindow *window = control->window()->windowHandle();
    const QPoint inWindow = testmouse::inWindow(control, at);
    QTest::mouseMove(window, inWindow);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

// True as soon as one pixel is not fully transparent. The bounds are inclusive: QRect(1, 8, 30, 8)
// covers x 1 to 30 and y 8 to 15. The area must lie inside the image.
bool inked(const QImage &image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// The temporary folder lives as long as the test object and is deleted with it, so the path in
// m_tools is good for every test.
class Form4WindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set once by initTestCase and only read afterwards.
    QString m_tools;

private slots:
    // QtTest runs this before the tests, and a failed check here stops them all from running.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
    }

    void loadPreparesTemplatesScrollBarListsAndStrip() {
        JoinerFixture f(m_tools, false);
        Form4 &w = *f.window;
        QCOMPARE(w.Caption(), QStringLiteral("Video Joiner"));
        // The base for the numbers in layoutAtTheCreationSize; another size would shift those.
        QCOMPARE(QSize(w.ScaleWidth(), w.ScaleHeight()), QSize(1519, 845));
        QCOMPARE(w.font().family(), QStringLiteral("Arial"));
        QVERIFY(!w.JoinInProgress);
        QCOMPARE(w.mnu_ContextMenu->title(), QStringLiteral("ContextMenu"));
        QVERIFY(w.menuBar()->actions().contains(w.mnu_ContextMenu->menuAction()));
        QVERIFY(w.mnu_ContextMenu->menuAction()->isVisible());
        // Compares the action pointers, so the menu must hold this one item and nothing else.
        QCOMPARE(w.mnu_ContextMenu->actions(), QList<QAction *>{w.mnu_RemoveSection});
        QCOMPARE(w.mnu_RemoveSection->text(), QStringLiteral("Remove Section"));

        QCOMPARE(w.Picture2[0]->geometry(), QRect(1, 1, 1, 25));
        // isHidden() reports the control's own setting. isVisible() would also be false merely
        // because the window is not on screen.
        QVERIFY(w.Picture2[0]->isHidden());
        QCOMPARE(w.Picture2[0]->BackColor(), QColor(0, 128, 0));
        QCOMPARE(w.Label2[0]->parentWidget(), w.Picture2[0]);
        QCOMPARE(w.Line1[0]->start(), QPoint(0, 27));
        QCOMPARE(w.Line1[0]->end(), QPoint(761, 27));
        QVERIFY(w.Line1[0]->isHidden());
        QVERIFY(w.Shape1->isHidden());
        QVERIFY(w.Shape3->isHidden());

        QCOMPARE(w.HScroll1->LargeChange(), 100);
        QCOMPARE(w.HScroll1->SmallChange(), 2);
        QCOMPARE(w.HScroll1->Min(), 0);
        // This is the range after loading. stripAndRulerScrollTogether finds 7000 there once the
        // bar has been clicked.
        QCOMPARE(w.HScroll1->Max(), 32767);
        QCOMPARE(w.HScroll1->focusPolicy(), Qt::NoFocus);

        QVERIFY(w.ListView1->fullRowSelect());
        QCOMPARE(w.ListView1->columnHeaderCount(), 3);
        const QStringList captions{"Index", "Title", "Duration (seconds)"};
        const QList<int> widths{50, 140, 120};
        // Columns count from 1 but the lists from 0: c = 2 compares column 2 with captions[1],
        // "Title", and widths[1], 140.
        for (int c = 1; c <= 3; ++c) {
            QCOMPARE(w.ListView1->columnCaption(c), captions[c - 1]);
            QCOMPARE(w.ListView1->columnWidth(c), widths[c - 1]);
        }
        QCOMPARE(w.NewColumnHeader, 3);
        QVERIFY(w.ListView1->hasFlatHeader());
        QVERIFY(!w.ListView1->header()->sectionsClickable());

        // The ruler takes rows 0 to 24 and the strip starts at 25. Both are 7000 wide, so one
        // scroll offset serves both.
        QCOMPARE(w.Picture5->geometry(), QRect(0, 0, 7000, 25));
        QCOMPARE(w.Strip()->geometry(), QRect(0, 25, 7000, 1000));
        QCOMPARE(w.List1->horizontalExtent(), 900);
        QVERIFY(w.Option1[0]->Value());
        QVERIFY(!w.Option1[1]->Value());
        QCOMPARE(w.Picture4->geometry(), QRect(40, 648, 1073, 153));
        QCOMPARE(w.Picture4->scaleFactor(), forms::TwipsPerPixel);
        QCOMPARE(w.Text1->parentWidget(), w.Picture4);
        QCOMPARE(w.List2->parentWidget(), w.Picture4);
    }

    // The place is relative to the label's parent, and array selects which of the two control
    // arrays the index refers to.
    void bottomPanelCaptionsAndPlaces_data() {
        QTest::addColumn<int>("array"); // 1: Label1, 3: Label3
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Add") << 1 << 0 << "Add Video Section" << QRect(8, 48, 113, 17);
        QTest::newRow("Join") << 1 << 1 << "Join All Sections" << QRect(304, 48, 161, 17);
        QTest::newRow("Save") << 1 << 2 << "Save Video File List" << QRect(488, 48, 113, 17);
        QTest::newRow("duration") << 3 << 0 << "Total Combined Video Duration" << QRect(632, 32, 161, 17);
        QTest::newRow("seconds") << 3 << 1 << "seconds" << QRect(800, 32, 57, 17);
        QTest::newRow("hms") << 3 << 2 << "hours: minutes: seconds" << QRect(800, 48, 129, 17);
        QTest::newRow("total seconds") << 3 << 3 << "00,000" << QRect(944, 32, 65, 17);
        QTest::newRow("total time") << 3 << 4 << "00:00:00" << QRect(944, 48, 73, 17);
        QTest::newRow("runtime") << 3 << 5 << "Total Combined Video Runtime" << QRect(632, 48, 161, 17);
        // 1250 + 209 = 1459, which is 10 short of the panel width of 1469, so this row holds only
        // at the creation width.
        QTest::newRow("status, 10 from the right")
            << 3 << 6 << "Process: Compiling Video List" << QRect(1250, 48, 209, 17);
        QTest::newRow("count") << 3 << 7 << "Total Sections: 00" << QRect(8, 24, 113, 17);
    }
    void bottomPanelCaptionsAndPlaces() {
        QFETCH(int, array);
        QFETCH(int, index);
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        forms::Label *label = array == 1 ? f.window->Label1[index] : f.window->Label3[index];
        QVERIFY(label);
        // QTEST compares with the named column of the current row, so caption and place need no
        // QFETCH.
        QTEST(label->Caption(), "caption");
        QTEST(label->geometry(), "place");
        QCOMPARE(label->ForeColor(), colours::Text());
        // The border depends on the array alone: the Label1 entries are framed, the Label3 entries
        // are not.
        QCOMPARE(label->borderStyle(),
                 array == 1 ? forms::BorderStyle::FixedSingle : forms::BorderStyle::None);
    }

    // The rows hold names instead of pointers, because each row gets a new window and the data is
    // built before any window exists. A row with QColor() states no colour to check.
    void designPlacesAndColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QColor>("colour"); // background, or outline for shapes
        const QColor panel(64, 64, 64), grey(128, 128, 128), light(192, 192, 192);
        QTest::newRow("Picture4") << "Picture4" << QRect(40, 648, 1073, 153) << grey;
        QTest::newRow("Picture6") << "Picture6" << QRect(304, 8, 161, 33) << panel;
        QTest::newRow("Shape8") << "Shape8" << QRect(616, 3, 393, 17) << grey;
        QTest::newRow("Shape7") << "Shape7" << QRect(616, 27, 393, 46) << grey;
        QTest::newRow("Shape6") << "Shape6" << QRect(480, 3, 129, 70) << grey;
        QTest::newRow("Shape5") << "Shape5" << QRect(0, 3, 129, 70) << grey;
        QTest::newRow("Shape4") << "Shape4" << QRect(296, 3, 177, 70) << grey;
        QTest::newRow("Shape1") << "Shape1" << QRect(136, 56, 17, 17) << light;
        QTest::newRow("Shape3") << "Shape3" << QRect(24, 80, 81, 25) << light;
        QTest::newRow("Option1(0)") << "Option1(0)" << QRect(16, 0, 89, 17) << panel;
        QTest::newRow("Option1(1)") << "Option1(1)" << QRect(16, 16, 137, 17) << panel;
        QTest::newRow("List2") << "List2" << QRect(272, 16, 673, 128) << QColor();
        QTest::newRow("Text1") << "Text1" << QRect(64, 16, 177, 49) << QColor();
        QTest::newRow("Label2(0)") << "Label2(0)" << QRect(0, 0, 93, 16) << QColor();
        QTest::newRow("viewport") << "Picture1(1)" << QRect(0, 0, 1128, 684) << grey;
        QTest::newRow("strip") << "Picture1(2)" << QRect(0, 25, 7000, 1000) << panel;
        QTest::newRow("ruler") << "Picture5" << QRect(0, 0, 7000, 25) << panel;
        QTest::newRow("timeline frame") << "Picture1(0)" << QRect(30, 40, 1146, 702) << panel;
        QTest::newRow("bottom panel") << "Picture3" << QRect(30, 752, 1469, 73) << panel;
    }
    void designPlacesAndColours() {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        // Turns the row's name into a control of this row's window. at() throws for a name that is
        // not in the map, so a new data row needs an entry here as well.
        const std::map<QString, QWidget *> named{
            {"Picture4", w.Picture4},     {"Picture6", w.Picture6},     {"Shape8", w.Shape8},
            {"Shape7", w.Shape7},         {"Shape6", w.Shape6},         {"Shape5", w.Shape5},
            {"Shape4", w.Shape4},         {"Shape1", w.Shape1},         {"Shape3", w.Shape3},
            {"Option1(0)", w.Option1[0]}, {"Option1(1)", w.Option1[1]}, {"List2", w.List2},
            {"Text1", w.Text1},           {"Label2(0)", w.Label2[0]},   {"Picture1(1)", w.Viewport()},
            {"Picture1(2)", w.Strip()},   {"Picture5", w.Picture5},     {"Picture1(0)", w.TimelineFrame()},
            {"Picture3", w.Picture3}};
        QWidget *control = named.at(name);
        QTEST(designPlace(control), "place");
        // The class decides which colour counts: the outline for a shape, the background for a
        // picture box, the Window role of the palette for an option button. For a control of
        // another class only the place is compared.
        if (auto *shape = qobject_cast<forms::Shape *>(control))
            QCOMPARE(shape->BorderColor(), colour);
        else if (auto *box = qobject_cast<forms::PictureBox *>(control))
            QCOMPARE(box->BackColor(), colour);
        else if (auto *option = qobject_cast<forms::OptionButton *>(control))
            QCOMPARE(option->palette().color(QPalette::Window), colour);
    }

    void listsAndTextColours() {
        JoinerFixture f(m_tools, false);
        Form4 &w = *f.window;
        // The casts give the two different classes one common type, which the braced list needs.
        for (QWidget *list : {static_cast<QWidget *>(w.List1), static_cast<QWidget *>(w.ListView1)}) {
            QCOMPARE(list->palette().color(QPalette::Base), QColor(64, 64, 64));
            QCOMPARE(list->palette().color(QPalette::Text), QColor(192, 192, 192));
        }
        QCOMPARE(w.Option1[0]->Caption(), QStringLiteral("No Transcode"));
        QCOMPARE(w.Option1[1]->Caption(), QStringLiteral("Transcode All sections"));
        QCOMPARE(w.Option1[1]->palette().color(QPalette::WindowText), QColor(192, 192, 192));
        QCOMPARE(w.Option1[0]->parentWidget(), w.Picture6);
        QCOMPARE(w.Picture5->ForeColor(), QColor(192, 192, 192));
        QCOMPARE(w.Line2->BorderColor(), QColor(128, 128, 128));
        QCOMPARE(w.Line3->BorderColor(), QColor(128, 128, 128));
        QCOMPARE(w.Shape2->BorderColor(), QColor(128, 128, 128));
        QCOMPARE(w.Line1[0]->BorderColor(), QColor(128, 128, 128));
        QCOMPARE(w.Label2[0]->borderStyle(), forms::BorderStyle::FixedSingle);
        QCOMPARE(w.Label2[0]->backStyle(), forms::BackStyle::Transparent);
        QVERIFY(w.Text1->isMultiLine());
        QVERIFY(!w.Text1->hasBorder());
    }

    // The label keeps its top left corner and grows to the right with its text.
    void detailsLabelSizesItselfToItsCaption() {
        JoinerFixture f(m_tools, false);
        forms::Label *details = f.window->Label3[8];
        QCOMPARE(details->Caption(), QStringLiteral("Video Details:"));
        QCOMPARE(details->pos(), QPoint(624, 4));
        const int designWidth = details->Width();
        // The width follows from the font's metrics, which vary a little between systems, so 60 to
        // 72 is accepted.
        QVERIFY2(qAbs(designWidth - 66) <= 6, qPrintable(QString::number(designWidth)));
        details->setCaption(QStringLiteral("Video Details:    Video Index: 01 Title: a long name.mp4   "));
        // Measured against the width found above, not a fixed number, so the check does not depend
        // on the font.
        QVERIFY(details->Width() > designWidth + 100);
        QCOMPARE(details->pos(), QPoint(624, 4));
    }

    // Each call lists children of one container, as frontToBack requires. A control added to a
    // container goes into its list at the place where it should lie.
    void controlsLieFrontToBackAsDesigned() {
        JoinerFixture f(m_tools, false);
        Form4 &w = *f.window;
        // The order shows on screen: Picture4 covers y 648 to 800 and so overlaps both the
        // timeline frame, which ends at 741, and the bottom panel, which starts at 752.
        QVERIFY(frontToBack(
            {w.Picture4, w.List1, w.Picture3, w.ListView1, w.TimelineFrame(), w.Line3, w.Line2, w.Shape2}));
        QVERIFY(frontToBack({w.HScroll1, w.VScroll1, w.Viewport()}));
        QVERIFY(frontToBack({w.Picture5, w.Strip()}));
        QVERIFY(frontToBack({w.Picture2[0], w.Shape3, w.Line1[0]}));
        // Not simply labels before shapes: Shape8 lies in front of Label3[8], and Shape1 lies
        // between the labels.
        QVERIFY(frontToBack({w.Picture6, w.Shape8, w.Label3[8], w.Shape7, w.Shape6, w.Shape5, w.Shape4,
                             w.Label3[7], w.Label3[6], w.Label1[2], w.Label3[5], w.Label3[4], w.Label3[3],
                             w.Label3[2], w.Label3[1], w.Label3[0], w.Shape1, w.Label1[1], w.Label1[0]}));
        QVERIFY(frontToBack({w.Option1[1], w.Option1[0]}));
    }

    // The numbers follow from the client size. Picture3 starts at 845 - 93 = 752 and is 1519 - 50
    // = 1469 wide, the frame is 845 - 143 = 702 high, and the lists start at 1519 - 333 = 1186.
    void layoutAtTheCreationSize() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        QCOMPARE(w.Picture3->geometry(), QRect(30, 752, 1469, 73));
        QCOMPARE(w.TimelineFrame()->geometry(), QRect(30, 40, 1146, 702));
        // The halves of 845 / 2 go up.
        QCOMPARE(w.ListView1->geometry(), QRect(1186, 40, 313, 373));
        // 845 / 2 = 422.5 becomes 423, the top of this list; the same 423 less 50 is the height of
        // 373 above.
        QCOMPARE(w.List1->geometry(), QRect(1186, 423, 313, 325));
        QCOMPARE(w.Viewport()->geometry(), QRect(0, 0, 1128, 684));
        // The bars fill the frame's right and bottom edges: 1129 + 17 = 1146 and 685 + 17 = 702.
        // The viewport ends one pixel before each of them.
        QCOMPARE(w.VScroll1->geometry(), QRect(1129, 0, 17, 685));
        QCOMPARE(w.HScroll1->geometry(), QRect(0, 685, 1129, 17));
        QCOMPARE(w.Shape2->geometry(), QRect(20, 30, 1489, 800));
        // 1181 is midway between the frame's right edge, 30 + 1146 = 1176, and the lists at 1186.
        QCOMPARE(w.Line2->start(), QPoint(1181, 30));
        QCOMPARE(w.Line2->end(), QPoint(1181, 751));
        QCOMPARE(w.Line3->start(), QPoint(20, 751));
        QCOMPARE(w.Line3->end(), QPoint(1509, 751));
        // Never moved by the layout.
        QCOMPARE(w.Picture4->geometry(), QRect(40, 648, 1073, 153));
    }

    // At 142 the frame's height would be 142 - 143 = -1, so it keeps its 702, while the controls
    // around it still follow the new size.
    void tooLowForTheFrameKeepsItsHeightAndLaysOutTheRest() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        w.setClientSize(1519, 142);
        // The new size may reach the window only after some events, so the check polls before the
        // places are read.
        QTRY_COMPARE(w.ScaleHeight(), 142);
        QCOMPARE(w.Picture3->Top(), 142 - 93);
        QCOMPARE(w.TimelineFrame()->Height(), 702);
        // 142 / 2 - 50 = 21.
        QCOMPARE(w.ListView1->Height(), 21);
    }

    // A minimised window is laid out as if its client area were 0 by 0, so the places are the bare
    // offsets: 0 - 93 for the top of Picture3 and 0 - 333 for the left of ListView1.
    void minimisingLaysOutAnEmptyAreaAndRestoringLaysOutAgain() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        QCOMPARE(w.Picture3->Top(), -93);
        QCOMPARE(w.Picture3->Width(), 1469); // a negative width is skipped
        QCOMPARE(w.ListView1->Left(), -333);
        w.showNormal();
        QTRY_VERIFY(!w.isMinimized());
        // The window can stop being minimised before its old size is back, so the first place is
        // polled.
        QTRY_COMPARE(w.Picture3->Top(), 752);
        QCOMPARE(w.ListView1->Left(), 1186);
    }

    // Reads single pixels of the stored drawing. Minor ticks stand every 10 pixels and cover rows
    // 0 to 3; major ticks stand every 50 and reach down to row 6 in white.
    void rulerTicksAndLabels() {
        JoinerFixture f(m_tools, false);
        const QImage &image = f.window->Picture5->image();
        QCOMPARE(image.width(), 7000);
        const QColor text = colours::Text();
        const QColor white(255, 255, 255);
        // At 0 the major tick is drawn last, elsewhere the later minor tick covers its top.
        for (int y = 0; y <= 6; ++y)
            QCOMPARE(image.pixelColor(0, y), white);
        // Samples from the start, the middle and the end of the ruler, where a rounding error that
        // grows with x would show.
        for (int x : {50, 500, 6950}) {
            for (int y = 0; y <= 3; ++y)
                QCOMPARE(image.pixelColor(x, y), text);
            for (int y = 4; y <= 6; ++y)
                QCOMPARE(image.pixelColor(x, y), white);
        }
        // These have only a minor tick. Row 3 is its last one, and the check at (10, 4) finds the
        // row below it transparent.
        for (int x : {10, 20, 6990})
            QCOMPARE(image.pixelColor(x, 3), text);
        // 15 lies between two ticks, so nothing may be drawn there.
        QCOMPARE(qAlpha(image.pixel(15, 1)), 0);
        QCOMPARE(qAlpha(image.pixel(10, 4)), 0);
        // The baseline at 20.5 covers the whole width.
        const int baseline = image.pixelColor(3000, 20) == text ? 20 : 21;
        for (int x : {0, 3001, 6999})
            QCOMPARE(image.pixelColor(x, baseline), text);
        // A label every 100 pixels, the last at 6900.
        for (int i = 0; i <= 69; ++i)
            QVERIFY2(inked(image, QRect(100 * i + 1, 8, 30, 8)), qPrintable(QString::number(i)));
        // Covers x 6960 to 6999. Rows 8 to 15 lie below the ticks and above the baseline, so only
        // label text could ink them: the label at 6900 must end before this, and none may begin
        // here.
        QVERIFY(!inked(image, QRect(6960, 8, 40, 8)));
    }

    // Draws the ruler a second time into a box without a parent and compares the two images pixel
    // by pixel. Font, text colour and size are set first to match the window's ruler, since a
    // difference in one of them could change pixels.
    void rulerIsTheFullDrawing() {
        JoinerFixture f(m_tools, false);
        forms::PictureBox full(nullptr);
        full.setFont(f.window->Picture5->font());
        full.setForeColor(colours::Text());
        full.place(0, 0, 7000, 25);
        full.setPersistentImage(true);
        drawFullRuler(full);
        QCOMPARE(f.window->Picture5->image(), full.image());
    }

    // One pixel stands for 10 seconds: 360 gives 3600 seconds, one hour, and 1000 gives 10000
    // seconds, which is 2 hours, 46 minutes and 40 seconds.
    void rulerTooltipNamesTheTimeUnderThePointer_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("tip");
        QTest::newRow("0") << 0 << "00:00:00";
        QTest::newRow("1") << 1 << "00:00:10";
        QTest::newRow("360") << 360 << "01:00:00";
        QTest::newRow("1000") << 1000 << "02:46:40";
    }
    void rulerTooltipNamesTheTimeUnderThePointer() {
        QFETCH(int, x);
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        // Scrolled so that x lies in view.
        f.window->HScroll1->setValue(qMax(0, x - 500));
        // The point is in the ruler's own coordinates. For x = 1000 the bar stands at 500, so the
        // pointer lands 500 pixels into the viewport, which is 1128 wide.
        testmouse::moveOnto(f.window->Picture5, QPoint(x, 12));
        QTEST(f.window->Picture5->ToolTipText(), "tip");
        // The last pixel is tested by calling the handler directly, without scrolling there: 69990
        // seconds are 19:26:30.
        f.window->Picture5_MouseMove(0, 0, 6999, 12);
        QCOMPARE(f.window->Picture5->ToolTipText(), QStringLiteral("19:26:30"));
    }

    // Works the bar with real clicks and a drag. Strip and ruler must both stand at minus its
    // value, or the times above the sections would be wrong.
    void stripAndRulerScrollTogether() {
        JoinerFixture f(m_tools);
        QVERIFY(f.exposed);
        Form4 &w = *f.window;
        forms::ScrollBar *bar = w.HScroll1;
        // At the creation size the auxiliary panel covers most of the scroll bar; taller, it is clear.
        const QPoint underPanel = testmouse::inWindow(bar, QPoint(500, 8));
        // The bar's top is at 40 + 685 = 725 in the window, within Picture4's 648 to 800, so a
        // click there would miss the bar. At a height of 1000 it moves down to 880, while Picture4
        // stays.
        QWidget *hit = w.childAt(underPanel);
        QVERIFY(hit == w.Picture4 || w.Picture4->isAncestorOf(hit));
        w.setClientSize(1519, 1000);
        QTRY_COMPARE(w.ScaleHeight(), 1000);
        QCOMPARE(w.childAt(testmouse::inWindow(bar, QPoint(500, 8))), bar);

        // One arrow click moves by SmallChange, 2.
        clickAt(bar, sliderRect(bar, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(bar->Max(), 7000);
        QCOMPARE(w.Strip()->Left(), -2);
        QCOMPARE(w.Picture5->Left(), -2);
        // A click between thumb and arrow moves by LargeChange, so 2 becomes 102.
        clickAt(bar, sliderRect(bar, QStyle::SC_ScrollBarAddPage).center());
        QCOMPARE(w.Strip()->Left(), -102);
        QCOMPARE(w.Picture5->Left(), -102);

        // Dragging the thumb to the right end.
        QWindow *window = w.windowHandle();
        // Fetched only now, because the two clicks have moved the thumb.
        const QPoint thumb = testmouse::inWindow(bar, sliderRect(bar, QStyle::SC_ScrollBarSlider).center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, thumb);
        QTest::mouseMove(window, testmouse::inWindow(bar, QPoint(bar->width() + 300, bar->height() / 2)));
        // The pointer is 300 pixels past the bar's end, but the value stops at Max, 7000. The
        // strip must follow during the drag, before the button is released.
        QCOMPARE(w.Strip()->Left(), -7000);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            testmouse::inWindow(bar, QPoint(bar->width() + 300, bar->height() / 2)));
        QCOMPARE(w.Strip()->Left(), -7000);
        QCOMPARE(w.Picture5->Left(), -7000);

        // The vertical bar moves nothing.
        clickAt(w.VScroll1, sliderRect(w.VScroll1, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(w.Strip()->Top(), 25);
        QCOMPARE(w.Picture5->Top(), 0);
    }

    // Follows one window through opening, a second request while it is open, closing and opening
    // again.
    void openedThroughTheHiddenMenuItemOnceAndAfreshAfterClosing() {
        MainWindowFixture main(m_tools);
        QAction *item = main.form->mnu_JoinMultiple;
        QVERIFY(!item->isVisible());
        QCOMPARE(item->text(), QStringLiteral("Join Multiple Videos Together"));
        main.form->mnu_JoinMultiple_Click();
        // A QPointer turns null when its window is destroyed, so it can still be tested after the
        // close.
        QPointer<Form4> first = main.state.joinerWindow;
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QVERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), nullptr);
        // QIcon has no comparison, so the icons are compared as pixels at one size.
        QCOMPARE(first->windowIcon().pixmap(16, 16).toImage(),
                 main.form->windowIcon().pixmap(16, 16).toImage());
        // A marker: if it is still there after the second request, the open window was reused and
        // not filled afresh.
        first->List1->AddItem(QStringLiteral("kept while open"));

        item->trigger();
        QCOMPARE(main.state.joinerWindow.data(), first.data());
        QCOMPARE(first->List1->ListCount(), 1);

        first->close();
        // The shared state lets go of the window at once, while the object itself may be destroyed
        // later by the event loop, hence the polling in the next check.
        QVERIFY(!main.state.joinerWindow);
        QTRY_VERIFY(!first);
        item->trigger();
        QVERIFY(main.state.joinerWindow);
        QCOMPARE(main.state.joinerWindow->List1->ListCount(), 0);
        QVERIFY(!item->isVisible());
        // This second window is still open, so the test destroys it before the fixture goes.
        delete main.state.joinerWindow.data();
    }
};

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the class is declared in a .cpp.
QTEST_MAIN(Form4WindowTest)
#include "test_form4_window.moc"
