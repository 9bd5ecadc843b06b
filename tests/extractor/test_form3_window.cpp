/*
 * Checks the extractor window Form3 as a whole: its kind and size, the design values of its
 * controls, what loading draws, its borders, the choice of a video and its opening from the main
 * window. Properties are read as soon as the fixture exists, while colours are read from pixels
 * taken with grab(). Pointer input goes to the fixture's window after show(). A file dialog is
 * answered from the fixture's dialogs object, which needs its answer before the click and keeps
 * the requests for later checks. A chosen path ends up in both Text1 and
 * state.ExtractSourceShortPath, so the tests on choosing compare the two.
 */
#include "crop_editor/form1.h"
#include "extractor_fixture.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/design_place.h"
#include "fixtures/media.h"
#include "shared/colours.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>
#include <map>

namespace {

// The point counts from the control's own corner, border included. grab() paints the children too,
// so a child lying over the point gives its colour instead of the control's.
QColor pixel(QWidget *control, QPoint at) {
    return control->grab().toImage().pixelColor(at);
}

// Creates an empty file, or empties one that is there. The file has to exist for the tests on
// choosing, because a path that leads nowhere leaves ExtractSourceShortPath empty.
void touch(const QString &path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Moves the pointer to the point before the press, as a real mouse would, so hover handling under
// that point has run by the time the button goes down.
void releaseOn(QWindow *window, QPoint at, Qt::MouseButton button) {
    QTest::mouseMove(window, at);
    QTest::mousePress(window, button, {}, at);
    QTest::mouseRelease(window, button, {}, at);
}

// Counts from the application's list of top level windows and not from the shared state, so a
// second window that the state no longer points to would still be found.
int extractorWindows() {
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Form3 *>(w))
            ++count;
    return count;
}

} // namespace

// The temporary folder is shared by the slots and removed with the test object, so files made in
// it by one slot are still there for the next. A slot that depends on what lies beside its file
// needs a folder of its own.
class Form3WindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void windowKindAndSize() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        QCOMPARE(w.Caption(), QStringLiteral("Advanced 2-Pass Video Stabilization"));
        // With no parent the window does not close or hide along with another one, which
        // mainWindowOpensOneExtractor relies on.
        QVERIFY(w.parentWidget() == nullptr);
        QCOMPARE(w.windowType(), Qt::Tool);
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w.menuWidget() || w.menuWidget()->isHidden());
        QVERIFY(!w.mnu_ConntextMenu->menuAction()->isVisible());
        QCOMPARE(w.font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.font().pixelSize(), 11);
        QVERIFY(f.show());
        // Open on its own, it keeps the program running, and closing it as the last window ends it.
        QVERIFY(w.testAttribute(Qt::WA_QuitOnClose));
        // The outer size includes the window frame. The twips are the same size at 15 to the
        // pixel: 974 * 15 = 14610 and 797 * 15 = 11955.
        QCOMPARE(w.outerWidth(), 974);
        QCOMPARE(w.outerHeight(), 797);
        QCOMPARE(w.outerWidthTwips(), 14610);
        QCOMPARE(w.outerHeightTwips(), 11955);
        // The user cannot resize it.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(pixel(w.surface(), QPoint(20, 100)), colours::Background());
        // Every visible control fits the client area the layout needs.
        for (QObject *child : w.surface()->children()) {
            // The children of a QObject need not be widgets, so the cast sorts out the others.
            auto *control = qobject_cast<QWidget *>(child);
            // The three border lines are placed from the actual client size, as
            // borderLinesFollowTheClientArea shows, and not from the design, so the limits below
            // do not apply to them. Hidden controls may lie outside: Picture1 reaches down to row
            // 800.
            if (!control || control->isHidden() || control == w.Line4 || control == w.Line5 ||
                control == w.Line6)
                continue;
            // right() and bottom() name the last pixel inside a rectangle. Picture7(0) at 40,488
            // with 881 x 249 ends at column 920 and row 736, just within the limits.
            QVERIFY2(control->geometry().right() < 922 && control->geometry().bottom() < 738,
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                    .arg(control->metaObject()->className())
                                    .arg(control->x())
                                    .arg(control->y())
                                    .arg(control->width())
                                    .arg(control->height())));
        }
    }

    void designValues() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        // The name is there for the failure message, since QVERIFY2 in a loop would otherwise not
        // tell which row went wrong.
        struct Placed {
            const char *name;
            QWidget *control;
            QRect geometry;
        };
        // Places are in pixels and count from the container's inner corner. Label14(1) at 8,24,
        // for example, is measured inside Picture8, which itself stands at 40,160 on the surface.
        const Placed placed[] = {
            {"Label6(0)", w.Label6[0], {40, 20, 233, 17}},
            {"Label6(1)", w.Label6[1], {40, 16, 233, 25}},
            {"Text1", w.Text1, {280, 16, 641, 25}},
            {"Label16(0)", w.Label16[0], {528, 40, 185, 17}},
            {"Label16(1)", w.Label16[1], {752, 40, 129, 17}},
            {"Label16(2)", w.Label16[2], {880, 40, 41, 17}},
            {"Picture3(0)", w.Picture3[0], {40, 56, 881, 73}},
            {"Picture5", w.Picture5, {0, 40, 881, 25}},
            {"Shape3", w.Shape3, {7, 8, 867, 17}},
            {"Label7(0)", w.Label7[0], {8, 8, 17, 17}},
            {"Label7(1)", w.Label7[1], {856, 8, 17, 17}},
            {"HScroll1", w.HScroll1, {0, 104, 809, 17}},
            {"Label8(4)", w.Label8[4], {40, 136, 273, 17}},
            {"Shape5(0)", w.Shape5[0], {344, 136, 5, 10}},
            {"Label8(0)", w.Label8[0], {352, 136, 81, 17}},
            {"Label8(1)", w.Label8[1], {432, 136, 65, 17}},
            {"Shape5(1)", w.Shape5[1], {512, 136, 5, 10}},
            {"Label8(2)", w.Label8[2], {520, 136, 81, 17}},
            {"Label8(3)", w.Label8[3], {600, 136, 65, 17}},
            {"Label8(5)", w.Label8[5], {696, 136, 169, 17}},
            {"Label8(6)", w.Label8[6], {872, 136, 49, 17}},
            {"Shape4", w.Shape4, {40, 224, 881, 249}},
            {"Picture8", w.Picture8, {40, 160, 881, 57}},
            {"Label13", w.Label13, {8, 0, 329, 17}},
            {"Label14(1)", w.Label14[1], {8, 24, 161, 17}},
            {"Label14(0)", w.Label14[0], {192, 24, 161, 17}},
            {"Label15(0)", w.Label15[0], {376, 16, 177, 17}},
            {"Label15(1)", w.Label15[1], {552, 16, 57, 17}},
            {"pbar(2)", w.pbar[2], {376, 32, 489, 12}},
            {"Picture7(0)", w.Picture7[0], {40, 488, 881, 249}},
            {"Picture7(1)", w.Picture7[1], {8, 8, 329, 209}},
            {"wmp", w.wmp, {8, 8, 313, 185}},
            {"Label10(0)", w.Label10[0], {8, 224, 73, 17}},
            {"Label10(1)", w.Label10[1], {88, 224, 73, 17}},
            {"Label10(2)", w.Label10[2], {168, 224, 73, 17}},
            {"Label10(3)", w.Label10[3], {280, 224, 57, 17}},
            {"Picture7(2)", w.Picture7[2], {352, 160, 521, 81}},
            {"Label9(1)", w.Label9[1], {8, 40, 105, 17}},
            {"Label9(3)", w.Label9[3], {136, 40, 105, 17}},
            {"Label9(4)", w.Label9[4], {440, 8, 65, 17}},
            {"pbar(0)", w.pbar[0], {8, 24, 497, 12}},
            {"pbar(1)", w.pbar[1], {8, 56, 497, 12}},
            {"Picture7(3)", w.Picture7[3], {352, 8, 521, 145}},
            {"Label11(1)", w.Label11[1], {8, 8, 289, 17}},
            {"Label12(4)", w.Label12[4], {8, 32, 89, 17}},
            {"Text5", w.Text5, {104, 28, 409, 21}},
            {"Label11(0)", w.Label11[0], {8, 80, 153, 17}},
            {"Label12(2)", w.Label12[2], {8, 112, 113, 17}},
            {"Label12(0)", w.Label12[0], {176, 112, 209, 17}},
            {"Label12(3)", w.Label12[3], {392, 112, 113, 17}},
            {"Picture1", w.Picture1, {136, 600, 409, 201}},
        };
        // The pointer is tested first, so a control that was not created fails under its name
        // before designPlace is called with it.
        for (const Placed &p : placed)
            QVERIFY2(p.control && designPlace(p.control) == p.geometry, p.name);

        struct Captioned {
            forms::Label *label;
            const char *caption;
            Qt::Alignment alignment;
        };
        // Blanks and tabs belong to the expected text, such as the leading blank of " Video first
        // cut" and the tab that ends Label5's caption. Trimming either side would make the
        // comparison fail or hide a difference.
        const Captioned captions[] = {
            {w.Label6[0], "Select Video To Extract Section From", Qt::AlignHCenter},
            {w.Label16[0], "Video Duration hh:mm:ss: 00:00:00", Qt::AlignRight},
            {w.Label16[1], "Video Duration Seconds:", Qt::AlignRight},
            {w.Label16[2], "1825", Qt::AlignRight},
            {w.Label7[0], "<", Qt::AlignHCenter},
            {w.Label7[1], ">", Qt::AlignHCenter},
            {w.Label8[4], "Testing Stabalization Settings on short sample of video", Qt::AlignLeft},
            {w.Label8[0], " Video first cut", Qt::AlignLeft},
            {w.Label8[2], " Video final cut", Qt::AlignLeft},
            {w.Label8[5], "Sample of video duration run time", Qt::AlignRight},
            {w.Label13, "Extract short section of Video to test Stabilization Settings", Qt::AlignLeft},
            {w.Label14[1], "View Selected Region ", Qt::AlignHCenter},
            {w.Label14[0], "Extract Selected Region ", Qt::AlignHCenter},
            {w.Label15[0], "Extracting Video Section Progress:", Qt::AlignLeft},
            {w.Label15[1], "00.00%", Qt::AlignLeft},
            {w.Label10[0], "Play", Qt::AlignHCenter},
            {w.Label10[3], "Rewind", Qt::AlignHCenter},
            {w.Label9[0], "Mapping Vectors", Qt::AlignLeft},
            {w.Label9[1], "Applying Corrections", Qt::AlignLeft},
            {w.Label9[2], "Progress 00.00%", Qt::AlignLeft},
            {w.Label9[5], "Pass 2 of 2", Qt::AlignRight},
            {w.Label11[1], "Select Video that needs to be Stabilized", Qt::AlignLeft},
            {w.Label11[0], "De-Shake & Stabilize Options", Qt::AlignLeft},
            {w.Label12[0], "Apply De-Shake & Stabilize Settings", Qt::AlignHCenter},
            {w.Label12[3], "Reset All Settings", Qt::AlignHCenter},
            {w.Label5, "01:20:25   = 4,825 seconds\t", Qt::AlignLeft},
            {w.Label4[0], "video duration", Qt::AlignLeft},
            {w.Label4[1], "time line width", Qt::AlignLeft},
        };
        for (const Captioned &c : captions) {
            QVERIFY2(c.label->Caption() == QString::fromUtf8(c.caption), c.caption);
            QVERIFY2(c.label->alignment() == c.alignment, c.caption);
            QVERIFY2(c.label->ForeColor() == colours::Text(), c.caption);
        }
        // Label6(1) has no caption and is only the frame behind Label6(0), so it is kept out of
        // the table above. Its opaque back would cover the caption if the stacking order were
        // turned round.
        QCOMPARE(w.Label6[1]->Caption(), QString());
        QCOMPARE(w.Label6[1]->borderStyle(), forms::BorderStyle::FixedSingle);
        QCOMPARE(w.Label6[1]->backStyle(), forms::BackStyle::Opaque);
        QCOMPARE(w.Label6[1]->BackColor(), colours::Background());
        // The caption lies in front of its frame.
        QVERIFY(w.surface()->children().indexOf(w.Label6[0]) > w.surface()->children().indexOf(w.Label6[1]));
        QVERIFY(w.Text1->Text().isEmpty());
        QVERIFY(w.Text5->Text().isEmpty());
        QCOMPARE(w.Text4->Text(), QStringLiteral("4825"));
        QCOMPARE(w.Text2->Text(), QStringLiteral("00:00:00"));
        QVERIFY(w.Picture1->isHidden());
        QCOMPARE(w.Picture1->BackColor(), QColor(0, 192, 0));
        // The same green and red as the start and end markers on the ruler, whose colours
        // loadSequenceLeavesTheRulerReady checks. A change to one pair has to be made to the
        // other.
        QCOMPARE(w.Shape5[0]->BorderColor(), QColor(0, 192, 0));
        QCOMPARE(w.Shape5[1]->BorderColor(), QColor(192, 0, 0));
        // pointerOnTheWindowResetsEveryHighlight aims at this line, so moving it means choosing a
        // new point there.
        QCOMPARE(w.Line2->start(), QPoint(40, 152));
        QCOMPARE(w.Line2->end(), QPoint(920, 152));
        QCOMPARE(w.Line1->start(), QPoint(0, 72));
        QCOMPARE(w.Line1->end(), QPoint(520, 72));
        QCOMPARE(w.Line3[0]->start(), QPoint(8, 0));
        QCOMPARE(w.Line3[0]->end(), QPoint(8, 40));
        QCOMPARE(w.Line3[1]->start(), QPoint(136, 0));
        QCOMPARE(w.Line3[1]->end(), QPoint(136, 40));
        QCOMPARE(w.mnu_Start->text(), QStringLiteral("Set Start Of Section"));
        QCOMPARE(w.mnu_End->text(), QStringLiteral("Set End Of Section"));
        QCOMPARE(w.mnu_ConntextMenu->title(), QStringLiteral("contextMenu"));
        QVERIFY(w.Picture6->isHidden());
        QCOMPARE(w.HScroll1->focusPolicy(), Qt::NoFocus);
    }

    void loadSequenceLeavesTheRulerReady() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        // The ruler is 1825 pixels wide, and Line7 runs along its full width. Label16(2) shows the
        // same number as its caption.
        QCOMPARE(designPlace(w.Ruler()), QRect(0, 0, 1825, 41));
        QCOMPARE(w.Line7->start(), QPoint(0, 30));
        QCOMPARE(w.Line7->end(), QPoint(1825, 30));
        QCOMPARE(w.Line7->BorderColor(), QColor(192, 64, 0));
        // Line8 marks the stretch between the two markers, so its ends, 8 and 136, equal their
        // left edges. Whatever moves a marker has to move the line with it.
        QCOMPARE(w.Line8->start(), QPoint(8, 30));
        QCOMPARE(w.Line8->end(), QPoint(136, 30));
        QCOMPARE(w.Line8->BorderColor(), QColor(224, 224, 224));
        QCOMPARE(w.StartMarker()->geometry(), QRect(8, 20, 5, 15));
        QCOMPARE(w.EndMarker()->geometry(), QRect(136, 20, 5, 15));
        QCOMPARE(w.StartMarker()->BackColor(), QColor(0, 192, 0));
        QCOMPARE(w.EndMarker()->BackColor(), QColor(192, 0, 0));
        for (int i : {1, 3, 6})
            QCOMPARE(w.Label8[i]->Caption(), QStringLiteral("00:00:00"));
        QVERIFY(w.Shape1->isHidden());
        QCOMPARE(w.HScroll1->pageStep(), 50);
        QCOMPARE(w.Picture6->geometry(), QRect(432, 2, 9, 19));
        QCOMPARE(w.wmp->uiMode(), QStringLiteral("none"));
        // The frame has to surround the knob from the start, before any pointer move could put it
        // in place.
        for (int k = 0; k < Form3::SliderCount; ++k)
            QVERIFY(w.Shape2[k]->geometry().contains(w.Label1[k]->geometry()));
        // The checks above need only the loaded form. Those below read painted pixels, so the
        // window is shown first.
        QVERIFY(f.show());
        // The player view is only a dark area: no playback back end exists.
        QVERIFY(!w.wmp->hasBackEnd());
        QCOMPARE(pixel(w.wmp, QPoint(100, 100)), QColor(Qt::black));
        // The scale shows through the viewport, the markers in front of it.
        const QPoint inner = forms::innerOrigin(w.Viewport());
        QCOMPARE(pixel(w.Viewport(), inner + QPoint(8 + 2, 25)), QColor(0, 192, 0));
        QCOMPARE(pixel(w.Viewport(), inner + QPoint(500, 26)), colours::Frame());
        // Bar colour on the slate background, each at 0.
        for (int i = 0; i <= 2; ++i) {
            // The same pixel is read at 0 and again at 100. The first reading shows the
            // background, and the second shows that the filled part really covers that point.
            forms::ProgressBar *bar = w.pbar[i];
            QCOMPARE(bar->Value(), 0);
            QCOMPARE(bar->Max(), 100);
            QCOMPARE(pixel(bar, QPoint(5, 5)), QColor(61, 70, 76));
            bar->setValue(100);
            QCOMPARE(pixel(bar, QPoint(5, 5)), QColor(128, 128, 128));
        }
    }

    // The load draws the seven track scales: a midline, 41 minor and 9 major ticks each.
    void loadDrawsTheSliderTracks() {
        // Colours are counted along single rows, so a tick one pixel wide adds one to its count
        // however tall it is. Row 11 cuts through major and minor ticks alike, and row 9 lies
        // above the reach of the minor ones.
        ExtractorFixture f;
        for (int k = 0; k < Form3::SliderCount; ++k) {
            const QImage &image = f.form->Picture2[k]->image();
            QCOMPARE(image.size(), QSize(537, 25));
            int midline = 0, minors = 0, majors = 0;
            for (int x = 0; x < image.width(); ++x) {
                // Row 12 holds the midline between the ticks, row 9 only the major ticks' ends.
                if (image.pixelColor(x, 12) == QColor(70, 70, 70))
                    ++midline;
                if (image.pixelColor(x, 11) == QColor(200, 200, 200))
                    ++minors;
                if (image.pixelColor(x, 9) == QColor(230, 230, 230))
                    ++majors;
            }
            QCOMPARE(majors, 9);
            // Pass j draws the minor tick at 200j after the major tick at 1000j, so minors lie over
            // the majors at 1000, 2000, ...; only at 0 is the major drawn last.
            QCOMPARE(minors, 40);
            QCOMPARE(image.pixelColor(0, 11), QColor(230, 230, 230));
            QCOMPARE(midline, 537 - 41);
        }
    }

    // Every bordered panel shows its whole border, with its contents placed inside it: a child's
    // design corner lies one pixel in from the border on either axis. The viewport keeps its border
    // also with the ruler scrolled to its end, where the ruler leaves part of the inner area bare.
    void panelBordersStayWholeAroundTheirContents_data() {
        // The panel is passed by name because the rows are made before a form exists. The test
        // looks the name up in its own table once the fixture is there, so both lists must use the
        // same spelling.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("scrollClicks"); // on ">", 40 pixels each; 25 reach the end
        QTest::newRow("viewport") << "Picture3(0)" << 0;
        QTest::newRow("viewport, ruler at its end") << "Picture3(0)" << 25;
        QTest::newRow("extraction panel") << "Picture8" << 0;
        QTest::newRow("player panel") << "Picture7(0)" << 0;
        QTest::newRow("player holder") << "Picture7(1)" << 0;
        QTest::newRow("passes panel") << "Picture7(2)" << 0;
        QTest::newRow("source panel") << "Picture7(3)" << 0;
    }
    void panelBordersStayWholeAroundTheirContents() {
        QFETCH(QString, panel);
        QFETCH(int, scrollClicks);
        ExtractorFixture f;
        Form3 &w = *f.form;
        QVERIFY(f.show());
        for (int i = 0; i < scrollClicks; ++i)
            releaseOn(f.window(), f.at(w.Label7[1]), Qt::LeftButton);
        // 25 clicks of 40 pixels would make 1000, but the ruler stops at -960. 24 clicks would be
        // just enough, and the extra one shows that scrolling goes no further.
        QCOMPARE(w.Ruler()->Left(), scrollClicks ? -960 : 0);
        // For most panels the corner is a fixed colour of the child's border or ground. The
        // ruler's is read from its own picture, so the test does not depend on what is painted
        // there.
        struct Panel {
            forms::PictureBox *box;
            QWidget *child; // one child and the colour of its top left pixel
            QColor corner;
        };
        const std::map<QString, Panel> panels{
            {"Picture3(0)", {w.Viewport(), w.Ruler(), w.Ruler()->grab().toImage().pixelColor(0, 0)}},
            {"Picture8", {w.Picture8, w.Label14[1], colours::Text()}},
            {"Picture7(0)", {w.Picture7[0], w.Label10[0], colours::Text()}},
            {"Picture7(1)", {w.Picture7[1], w.wmp, QColor(Qt::black)}},
            {"Picture7(2)", {w.Picture7[2], w.pbar[0], QColor(61, 70, 76)}},
            {"Picture7(3)", {w.Picture7[3], w.Label12[4], colours::Text()}},
        };
        // at() throws on a name that is not in the table, so a row with a misspelt panel cannot
        // pass unnoticed.
        const Panel &p = panels.at(panel);
        // The whole surface is grabbed and not the panel alone, so the picture also shows a
        // neighbouring control that lies over the border.
        const QImage image = w.surface()->grab().toImage();
        const QRect box(p.box->mapTo(w.surface(), QPoint()), p.box->size());
        // Gathers the faulty edge pixels, relative to the panel, and reports them together, which
        // shows at once whether a whole side or only a stretch is covered.
        QStringList covered;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                if ((x == box.left() || x == box.right() || y == box.top() || y == box.bottom()) &&
                    image.pixelColor(x, y) != QColor(Qt::black))
                    covered << QStringLiteral("%1,%2").arg(x - box.left()).arg(y - box.top());
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char(' '))));

        const QPoint design = designPlace(p.child).topLeft();
        // One pixel in from the border on both axes is where a child with the design place 0,0
        // begins.
        const QPoint inside = box.topLeft() + QPoint(1, 1);
        if (scrollClicks == 0) {
            // A child shifted to the right or down would leave the panel's ground at this pixel,
            // so the comparison fails.
            QCOMPARE(image.pixelColor(inside + design), p.corner);
            // The pixel diagonally before the corner must still be the panel's ground, which
            // catches a shift to the left and up. A child at 0,0, such as the ruler, has only the
            // border there, so it is left out.
            if (design.x() > 0 && design.y() > 0)
                QCOMPARE(image.pixelColor(inside + design - QPoint(1, 1)), p.box->BackColor());
        } else {
            // The bare end of the inner area, right of the ruler's end and above the strip.
            const int rulerEnd = w.Ruler()->Left() + w.Ruler()->Width();
            // The ruler ends at -960 + 1825 = 865, while the inner area is 881 - 2 = 879 pixels
            // wide. That leaves columns 865 to 878 bare, checked down to row 39 because Picture5
            // begins at 40.
            for (int x = rulerEnd; x < box.width() - 2; ++x)
                for (int y = 0; y < w.Picture5->Top(); ++y)
                    QCOMPARE(image.pixelColor(inside + QPoint(x, y)), p.box->BackColor());
        }
    }

    void borderLinesFollowTheClientArea() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        QVERIFY(f.show());
        // The expected ends are worked out from the present client size at each call, so the same
        // check serves before and after the resize. The lines keep 2 pixels from the left edge and
        // 4 from the right and the bottom.
        auto check = [&w] {
            const int width = w.ScaleWidth();
            const int height = w.ScaleHeight();
            QCOMPARE(w.Line4->start(), QPoint(2, 4));
            QCOMPARE(w.Line4->end(), QPoint(2, height - 4));
            QCOMPARE(w.Line5->start(), QPoint(2, height - 4));
            QCOMPARE(w.Line5->end(), QPoint(width - 4, height - 4));
            QCOMPARE(w.Line6->start(), QPoint(width - 4, 4));
            QCOMPARE(w.Line6->end(), QPoint(width - 4, height - 4));
        };
        check();
        QCOMPARE(pixel(w.surface(), QPoint(2, 300)), colours::Frame());
        const int before = w.ScaleWidth();
        // The user cannot resize the window, but the program can. The window frame keeps its
        // width, so the client area loses the same 50 pixels, and the lines must follow.
        w.setOuterWidth(w.outerWidth() - 50);
        QCOMPARE(w.ScaleWidth(), before - 50);
        check();
    }

    void choosingAVideo() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        QVERIFY(f.show());
        const QString chosen = QDir(m_dir.path()).filePath(QStringLiteral("clip one.mp4"));
        touch(chosen);
        // The answer is queued before the click because the dialog is opened and answered while
        // the click is being handled. It serves one request; the next click finds none and counts
        // as a cancel.
        f.dialogs.answerFile(chosen);
        releaseOn(f.window(), f.at(w.Label6[0]), Qt::LeftButton);
        QCOMPARE(f.dialogs.fileRequests.size(), 1);
        const forms::FileDialogRequest &asked = f.dialogs.fileRequests[0];
        QCOMPARE(asked.kind, forms::FileDialogKind::Open);
        QCOMPARE(asked.title, QStringLiteral("Extract Section From Video"));
        QVERIFY(asked.fileName.isEmpty());
        QCOMPARE(asked.filter,
                 QStringLiteral("MP4 Files (*.mp4)|*.mp4|AVI Files (*.avi)|*.avi|All Files (*.*)|*.*"));
        QCOMPARE(asked.filterIndex, 1);
        QVERIFY(asked.initialFolder.isEmpty());
        QCOMPARE(w.Text1->Text(), chosen);
        // For a file that exists the stored path equals the chosen one. The missing file further
        // down shows the other case.
        QCOMPARE(f.state.ExtractSourceShortPath, chosen);

        // Cancel changes nothing.
        releaseOn(f.window(), f.at(w.Label6[0]), Qt::LeftButton);
        QCOMPARE(f.dialogs.fileRequests.size(), 2);
        QCOMPARE(w.Text1->Text(), chosen);
        QCOMPARE(f.state.ExtractSourceShortPath, chosen);

        // The right button chooses too; a path without a short form stores empty text, shown all the same.
        const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("gone.avi"));
        // This file is never created. The box shows the path, the stored one becomes empty, and no
        // message appears, so later code has to allow for a filled box with an empty stored path.
        f.dialogs.answerFile(missing);
        releaseOn(f.window(), f.at(w.Label6[0]), Qt::RightButton);
        QCOMPARE(f.dialogs.fileRequests.size(), 3);
        QCOMPARE(w.Text1->Text(), missing);
        QVERIFY(f.state.ExtractSourceShortPath.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());

        // The frame around the caption, outside it, does nothing.
        releaseOn(f.window(), f.at(w.Label6[1], QPoint(100, 1)), Qt::LeftButton);
        // The point 100,1 of the frame is row 17 on the surface, and the caption begins only at
        // row 20. The number of requests therefore stays at 3.
        QCOMPARE(f.dialogs.fileRequests.size(), 3);
    }

    // Blanks, tabs and line breaks belong to a name: beside "clip.mp4", the name with one of them is
    // another file, shown and stored as the dialog gave it.
    void aChosenNameIsShownAndStoredAsGiven_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("trailing blank") << "clip.mp4 ";
        QTest::newRow("leading blank") << " clip.mp4";
        QTest::newRow("trailing tab") << "clip.mp4\t";
        QTest::newRow("line break") << "clip.mp4\n";
    }
    void aChosenNameIsShownAndStoredAsGiven() {
        QFETCH(QString, name);
        // A new folder for each row, so that only "clip.mp4" and the row's own file lie side by
        // side.
        QTemporaryDir dir;
        // With the plain name present too, code that trimmed the chosen name would find this file
        // and store a path that looks good but leads to the wrong video.
        touch(QDir(dir.path()).filePath(QStringLiteral("clip.mp4")));
        const QString chosen = QDir(dir.path()).filePath(name);
        touch(chosen);
        ExtractorFixture f;
        QVERIFY(f.show());
        f.dialogs.answerFile(chosen);
        releaseOn(f.window(), f.at(f.form->Label6[0]), Qt::LeftButton);
        QCOMPARE(f.form->Text1->Text(), chosen);
        QCOMPARE(f.state.ExtractSourceShortPath, chosen);
    }

    void pathBoxCanBeSelectedCopiedAndScrolledButNotEdited() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        QVERIFY(f.show());
        // The two long parts make a path wider than the box, which is 641 pixels across, so that
        // scrolling has something to do. The file does not exist, and the box shows its path all
        // the same.
        const QString chosen = QDir(m_dir.path())
                                   .filePath(QString(80, QLatin1Char('d')) + QLatin1Char('/') +
                                             QString(80, QLatin1Char('e')) + QStringLiteral(".mp4"));
        f.dialogs.answerFile(chosen);
        releaseOn(f.window(), f.at(w.Label6[0]), Qt::LeftButton);
        forms::TextBox *box = w.Text1;
        QCOMPARE(box->Text(), chosen);
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(chosen) > box->width());
        // The pointer on the box, a drag across it with the left button held.
        QTest::mouseMove(f.window(), f.at(box, QPoint(5, 12)));
        QLineEdit *editor = box->editor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), chosen);
        // The drag covers 195 pixels from near the left edge. The selection must come from the
        // first 40 characters, which shows that the box displays the beginning of a long path and
        // not its end.
        QTest::mousePress(f.window(), Qt::LeftButton, {}, f.at(box, QPoint(5, 12)));
        QTest::mouseMove(f.window(), f.at(box, QPoint(200, 12)));
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, f.at(box, QPoint(200, 12)));
        QVERIFY(editor->selectedText().size() > 10);
        QVERIFY(chosen.left(40).contains(editor->selectedText()));
        // The box keeps its border around the line edit.
        const QImage shown = box->grab().toImage();
        // One pixel from the middle part of each side, so a line edit laid over the border on any
        // side would be noticed.
        for (const QPoint &edge :
             {QPoint(0, 12), QPoint(box->width() - 1, 12), QPoint(300, 0), QPoint(300, box->height() - 1)})
            QCOMPARE(shown.pixelColor(edge), colours::Text());
        // Select all and copy with the keyboard.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), chosen);
        // The end of the path scrolls into view.
        QTest::keyClick(editor, Qt::Key_End);
        QCOMPARE(editor->cursorPosition(), int(chosen.size()));
        // (The line edit scrolls when it paints; the cursor stands at the right end of the text area.)
        QTRY_VERIFY(editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() < editor->width());
        // Typing changes nothing.
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        // The cursor stands at the end after the End key, where Backspace would have a character
        // to remove. Box and line edit are both compared, since a change could show in one and not
        // in the other.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(box->Text(), chosen);
        QCOMPARE(editor->text(), chosen);
    }

    void pointerOnTheWindowResetsEveryHighlight() {
        ExtractorFixture f;
        Form3 &w = *f.form;
        QVERIFY(f.show());
        const QColor white(255, 255, 255);
        // The highlights are set by hand and all at once. Real pointer moves could not light them
        // together, because going to one control puts out another.
        w.Shape1->show();
        for (int k = 0; k < Form3::SliderCount; ++k) {
            w.Label1[k]->setBackColor(white);
            w.Label3[k]->setForeColor(white);
        }
        for (int i = 0; i < 2 * Form3::SliderCount; ++i)
            w.Label2[i]->setForeColor(white);
        // The scroll labels change font as well as colour, so the form's own helper sets their
        // look, and the checks below cover weight and size too.
        Form3::setScrollLabelLook(*w.Label7[0], true);
        Form3::setScrollLabelLook(*w.Label7[1], true);
        // Over the separator line, which takes no pointer events of its own.
        QTest::mouseMove(f.window(), QPoint(330, 152));
        QVERIFY(w.Shape1->isHidden());
        for (int k = 0; k < Form3::SliderCount; ++k) {
            QCOMPARE(w.Label1[k]->BackColor(), colours::Panel());
            QCOMPARE(w.Label3[k]->ForeColor(), colours::Text());
        }
        for (int i = 0; i < 2 * Form3::SliderCount; ++i)
            QCOMPARE(w.Label2[i]->ForeColor(), colours::Text());
        for (int i = 0; i <= 1; ++i) {
            QCOMPARE(w.Label7[i]->ForeColor(), colours::Text());
            QVERIFY(!w.Label7[i]->font().bold());
            QCOMPARE(w.Label7[i]->font().pointSizeF(), 8.0);
        }
    }

    void mainWindowOpensOneExtractor() {
        const QString tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
        MainWindowFixture main(tools);
        QPixmap icon(16, 16);
        // A plain, unusual colour makes it certain that the icon found on the extractor was taken
        // from the main window and is not a default.
        icon.fill(Qt::magenta);
        main.form->setWindowIcon(QIcon(icon));
        main.form->mnu_Extract->trigger();
        // A QPointer turns null when its object is deleted, so the test can watch the window go
        // without touching freed memory.
        QPointer<Form3> first = main.state.extractorWindow;
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(first->parentWidget() == nullptr);
        QCOMPARE(first->windowIcon().pixmap(16, 16).toImage(), icon.toImage());
        QVERIFY(!main.form->mnu_Extract->isVisible());
        // These values differ from the design, so they show later whether the window was loaded
        // again. Had the second trigger reloaded it, the ruler would be back at 0 and not at -200.
        first->Text1->setText(QStringLiteral("/videos/kept.mp4"));
        first->Ruler()->setLeft(-200);
        main.state.ExtractSourceShortPath = QStringLiteral("/videos/kept.mp4");

        // Opened again while open: the same window, brought to the front, not loaded again.
        main.form->mnu_Extract->trigger();
        QCOMPARE(main.state.extractorWindow.data(), first.data());
        QCOMPARE(extractorWindows(), 1);
        QCOMPARE(first->Ruler()->Left(), -200);

        // The main window closing leaves it open.
        main.form->close();
        QVERIFY(first->isVisible());

        // Closed, it is gone; opened again, it starts from the design.
        first->close();
        // The window may be deleted only once the event loop runs after close(), so the check
        // waits for it. The shared state's pointer must be null as well, or the next trigger would
        // take the window to be still open.
        QTRY_VERIFY(first.isNull());
        QVERIFY(main.state.extractorWindow.isNull());
        main.form->mnu_Extract->trigger();
        Form3 *again = main.state.extractorWindow;
        QVERIFY(again);
        // The box starts empty although the path in the shared state is kept, as checked below.
        // The path belongs to the state and outlives the window, while the text belongs to the
        // window and goes with it.
        QVERIFY(again->Text1->Text().isEmpty());
        QCOMPARE(again->Ruler()->Left(), 0);
        QCOMPARE(again->StartMarker()->Left(), 8);
        QCOMPARE(main.state.ExtractSourceShortPath, QStringLiteral("/videos/kept.mp4"));
        QCOMPARE(extractorWindows(), 1);
        // The window has no parent to delete it, so the test does. Left alive, it would still be
        // among the top level windows after this test.
        delete again;
    }
};

// Q_OBJECT stands in a class defined in a source file, so the code that moc makes for it has to be
// included below, after the class is complete.
QTEST_MAIN(Form3WindowTest)
#include "test_form3_window.moc"
