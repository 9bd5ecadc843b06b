/*
 * Places and drags the two markers on the extractor's ruler with simulated mouse input, then
 * checks marker positions, time read-outs, the section length and the lines. One ruler pixel
 * stands for one second, so a position can be read as a time. The helpers turn a ruler position
 * into a point on the ruler or on the viewport behind it, click there with a menu answer ready,
 * and gather what one marker shows. Each test builds its own window and shows it before sending
 * input, because the gestures go through the native window handle.
 */
#include "extractor_drag.h"
#include "extractor_fixture.h"

#include <QtTest>

#include <algorithm>

using extractordrag::click;
using extractordrag::drag;

namespace {

// Where a placement comes from: the ruler itself, or the viewport's strip below the scroll strip,
// which the ruler does not cover.
enum class From { Ruler, Viewport };
constexpr int ViewportUncoveredY = 68;
constexpr int RulerFreeY = 10; // above the markers (rows 20 to 34)
const QPoint MarkerGrab(2, 7);

// Scrolls the ruler by clicks on ">", 40 pixels each (the last one stops at -960).
void scrollBy(ExtractorFixture &f, int clicks) {
    // One click scrolls twice, 20 pixels on the press and 20 on the release, so 6 clicks bring the
    // ruler's left to -240.
    for (int i = 0; i < clicks; ++i)
        click(f.form->Label7[1], QPoint(8, 8), Qt::LeftButton);
}

// The control and the point in it that lies over ruler position x.
std::pair<QWidget *, QPoint> pointOver(ExtractorFixture &f, From from, int x) {
    // The ruler's own coordinates travel with it, so x needs no correction for scrolling here.
    if (from == From::Ruler)
        return {f.form->Ruler(), QPoint(x, RulerFreeY)};
    forms::PictureBox *viewport = f.form->Viewport();
    // The viewport stays put while the ruler slides inside it, so the ruler's left is added: after
    // 6 clicks, position 754 lies at 754 - 240 = 514 of the inner area. innerOrigin then turns
    // that into the control's own coordinates.
    return {viewport, QPoint(x + f.form->Ruler()->Left(), ViewportUncoveredY) + forms::innerOrigin(viewport)};
}

// Right-clicks over ruler position x and picks the item in the pop-up menu.
void placeFromMenu(ExtractorFixture &f, From from, int x, const QString &item) {
    const auto [control, local] = pointOver(f, from, x);
    // The answer has to be ready before the click, since the menu is asked for while the click is
    // being handled.
    f.dialogs.answerPopup(item);
    click(control, local, Qt::RightButton);
}

// What one marker shows after a placement or a drag. lineX is -1 when the marker's line is not
// vertical, so a slanted line fails the comparison with the expected column.
struct Placed {
    int left, lineX;
    QString readOut;
};

// k is 0 for the start marker and 1 for the end marker, in Picture4 as in Line3. The read-outs
// share the Label8 array with other texts, so they need their own indices: 1 for the start and 3
// for the end.
Placed placed(ExtractorFixture &f, int k) {
    forms::Line *line = f.form->Line3[k];
    const int x = line->start().x() == line->end().x() ? line->start().x() : -1;
    return {f.form->Picture4[k]->Left(), x, f.form->Label8[k == 0 ? 1 : 3]->Caption()};
}

QString length(ExtractorFixture &f) {
    return f.form->Label8[6]->Caption();
}

// The ends are returned as they are, not sorted: the first belongs to the start marker and the
// second to the end marker. With the start at 300 and the end still at 136 the line runs
// backwards.
QPair<int, int> sectionLine(ExtractorFixture &f) {
    return {f.form->Line8->start().x(), f.form->Line8->end().x()};
}

} // namespace

// A slot with a _data partner runs once per row. Each run starts from a fresh window, with the
// markers at 8 and 136 and both read-outs at 00:00:00, and the expected values are worked out from
// there.
class TestForm3Markers : public QObject {
    Q_OBJECT
private slots:
    void tooltipShowsTheTimeOnTheRuler_data();
    void tooltipShowsTheTimeOnTheRuler();
    void menuPlacementsMoveMarkersAndReadOuts_data();
    void menuPlacementsMoveMarkersAndReadOuts();
    void menuPlacementPastTheRulerEnd();
    void menuOpensOnlyForTheRightButtonOnTheRuler();
    void dragMovesMarkerWithItsReadOutsAndLines_data();
    void dragMovesMarkerWithItsReadOutsAndLines();
    void dragAfterMenuPlacements();
    void onlyTheLeftButtonAloneDrags_data();
    void onlyTheLeftButtonAloneDrags();
};

void TestForm3Markers::tooltipShowsTheTimeOnTheRuler_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("clicks");
    QTest::newRow("ruler") << int(From::Ruler) << 0;
    QTest::newRow("ruler, scrolled") << int(From::Ruler) << 6;
    QTest::newRow("viewport, scrolled") << int(From::Viewport) << 6;
}

void TestForm3Markers::tooltipShowsTheTimeOnTheRuler() {
    QFETCH(int, from);
    QFETCH(int, clicks);
    ExtractorFixture f;
    QVERIFY(f.show());
    scrollBy(f, clicks);
    QCOMPARE(f.form->Ruler()->Left(), -40 * clicks);
    // 754 seconds are 12 minutes (720) and 34 seconds. No button is pressed: moving the pointer is
    // enough to record the position and set the tip text.
    const auto [control, local] = pointOver(f, From(from), 754);
    QTest::mouseMove(f.window(), extractordrag::inWindow(control, local));
    QCOMPARE(f.form->RulerMouseX, 754);
    QCOMPARE(f.form->Ruler()->ToolTipText(), QStringLiteral("00:12:34"));
}

void TestForm3Markers::menuPlacementsMoveMarkersAndReadOuts_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("clicks");
    QTest::newRow("ruler") << int(From::Ruler) << 0;
    QTest::newRow("ruler, scrolled") << int(From::Ruler) << 6;
    QTest::newRow("viewport") << int(From::Viewport) << 0;
    QTest::newRow("viewport, scrolled") << int(From::Viewport) << 6;
}

void TestForm3Markers::menuPlacementsMoveMarkersAndReadOuts() {
    QFETCH(int, from);
    QFETCH(int, clicks);
    ExtractorFixture f;
    QVERIFY(f.show());
    scrollBy(f, clicks);
    const QImage::Format format = f.form->Ruler()->image().format();
    // QImage gives a new cache key when its contents are altered, so an unchanged key at the end
    // shows that nothing was drawn in between.
    const qint64 rulerImage = f.form->Ruler()->image().cacheKey();

    placeFromMenu(f, From(from), 300, QStringLiteral("Set Start Of Section"));
    QCOMPARE(f.dialogs.popupRequests.size(), 1);
    QCOMPARE(f.dialogs.popupRequests[0].items,
             QStringList({QStringLiteral("Set Start Of Section"), QStringLiteral("Set End Of Section")}));
    const auto [control, local] = pointOver(f, From(from), 300);
    QCOMPARE(f.dialogs.popupRequests[0].globalPos, control->mapToGlobal(local));
    // The marker's left edge lands under the pointer, wherever the click came from.
    QCOMPARE(f.form->StartMarker()->mapToGlobal(QPoint(0, 0)).x(), control->mapToGlobal(local).x());
    // The menu takes the read-out from the marker's left edge (300 seconds are 00:05:00), while
    // the marker's line goes 2 pixels further right, to its middle.
    const Placed start = placed(f, 0);
    QCOMPARE(start.left, 300);
    QCOMPARE(start.readOut, QStringLiteral("00:05:00"));
    QCOMPARE(start.lineX, 302);
    QCOMPARE(length(f), QStringLiteral("00:05:00")); // end still reads 00:00:00
    QCOMPARE(sectionLine(f), qMakePair(300, 136));

    placeFromMenu(f, From(from), 500, QStringLiteral("Set End Of Section"));
    const Placed end = placed(f, 1);
    QCOMPARE(end.left, 500);
    QCOMPARE(end.readOut, QStringLiteral("00:08:20"));
    QCOMPARE(end.lineX, 502);
    // 500 - 300 = 200 seconds, which is 3 minutes 20.
    QCOMPARE(length(f), QStringLiteral("00:03:20"));
    QCOMPARE(sectionLine(f), qMakePair(300, 500));

    // A second placement of the start follows the marker too.
    placeFromMenu(f, From(from), 400, QStringLiteral("Set Start Of Section"));
    QCOMPARE(placed(f, 0).left, 400);
    QCOMPARE(placed(f, 0).readOut, QStringLiteral("00:06:40"));
    QCOMPARE(placed(f, 0).lineX, 402);
    QCOMPARE(length(f), QStringLiteral("00:01:40"));
    QCOMPARE(sectionLine(f), qMakePair(400, 500));
    QCOMPARE(f.dialogs.popupRequests.size(), 3);
    // Placing moves controls; the ruler's scale is never drawn again.
    QCOMPARE(f.form->Ruler()->image().cacheKey(), rulerImage);
    QCOMPARE(f.form->Ruler()->image().format(), format);
}

void TestForm3Markers::menuPlacementPastTheRulerEnd() {
    // Scrolled to its end, the ruler leaves the last 14 pixels of the viewport's inner area
    // uncovered: a placement there keeps the marker wholly on the ruler.
    ExtractorFixture f;
    QVERIFY(f.show());
    scrollBy(f, 25);
    QCOMPARE(f.form->Ruler()->Left(), -960);
    f.dialogs.answerPopup(QStringLiteral("Set End Of Section"));
    // The ruler now ends at 1825 - 960 = 865 of the inner area, so a click at 872 reaches the
    // viewport even at row 20.
    click(f.form->Viewport(), QPoint(872, 20) + forms::innerOrigin(f.form->Viewport()), Qt::RightButton);
    // The recorded position is not limited to the ruler: 872 + 960 = 1832. Only the marker is held
    // back, at 1825 - 5 = 1820, and its read-out follows the held position.
    QCOMPARE(f.form->RulerMouseX, 1832);
    QCOMPARE(placed(f, 1).left, 1820);
    QCOMPARE(placed(f, 1).readOut, QStringLiteral("00:30:20"));
    QVERIFY(f.form->EndMarker()->visibleRegion().boundingRect().width() == 5);
}

void TestForm3Markers::menuOpensOnlyForTheRightButtonOnTheRuler() {
    ExtractorFixture f;
    QVERIFY(f.show());
    click(f.form->Ruler(), QPoint(400, RulerFreeY), Qt::LeftButton);
    click(f.form->Ruler(), QPoint(400, RulerFreeY), Qt::MiddleButton);
    // The markers lie on the ruler but take their own clicks, so a right click on one must not
    // bring up the ruler's menu.
    click(f.form->StartMarker(), MarkerGrab, Qt::RightButton);
    click(f.form->EndMarker(), MarkerGrab, Qt::RightButton);
    QCOMPARE(f.dialogs.popupRequests.size(), 0);
    // The release records the position whatever the button.
    QCOMPARE(f.form->RulerMouseX, 400);
    click(f.form->Ruler(), QPoint(400, RulerFreeY), Qt::RightButton);
    QCOMPARE(f.dialogs.popupRequests.size(), 1);
    QCOMPARE(placed(f, 0).left, 8); // dismissed: nothing placed
}

void TestForm3Markers::dragMovesMarkerWithItsReadOutsAndLines_data() {
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("readOut");
    QTest::addColumn<QString>("sectionLength");
    // After a drag the read-out is the marker's left plus 2, unlike after a menu placement: 8 + 10
    // = 18 reads 20 seconds. The other read-out is still 00:00:00 and the length carries no sign,
    // so it equals the dragged marker's time for either marker.
    QTest::newRow("start right by 10") << 0 << 10 << 18 << "00:00:20"
                                       << "00:00:20";
    QTest::newRow("start past the origin") << 0 << -50 << 0 << "00:00:02"
                                           << "00:00:02";
    QTest::newRow("end right by 100") << 1 << 100 << 236 << "00:03:58"
                                      << "00:03:58";
    // 136 - 131 = 5 lies left of the start marker at 8: the markers may pass each other.
    QTest::newRow("end before the start marker") << 1 << -131 << 5 << "00:00:07"
                                                 << "00:00:07";
    QTest::newRow("end past the origin") << 1 << -300 << 0 << "00:00:02"
                                         << "00:00:02";
    // 136 + 1900 is held at 1820, which reads as 1822 seconds.
    QTest::newRow("end past the ruler's end") << 1 << 1900 << 1820 << "00:30:22"
                                              << "00:30:22";
}

void TestForm3Markers::dragMovesMarkerWithItsReadOutsAndLines() {
    QFETCH(int, marker);
    QFETCH(int, dx);
    QFETCH(int, left);
    QFETCH(QString, readOut);
    QFETCH(QString, sectionLength);
    ExtractorFixture f;
    QVERIFY(f.show());
    const qint64 rulerImage = f.form->Ruler()->image().cacheKey();
    forms::PictureBox *m = f.form->Picture4[marker];
    const int start = m->Left();
    const int other = f.form->Picture4[1 - marker]->Left();
    // Taken before the drag, because the marker's mapping to the window changes as it moves.
    const int grabbedAt = extractordrag::inWindow(m, MarkerGrab).x();
    // Compares after each of the 5 moves, not just at the end. For -50 from 8 the pointer goes
    // left 10 pixels a step, and the marker is already held at 0 after the first.
    drag(m, MarkerGrab, dx, {Qt::LeftButton}, 5, [&](QPoint at) {
        // The grab point stays under the pointer as far as the ruler reaches.
        QCOMPARE(m->Left(), std::clamp(start + at.x() - grabbedAt, 0, 1820));
    });
    const Placed p = placed(f, marker);
    QCOMPARE(p.left, left);
    QCOMPARE(p.readOut, readOut);
    QCOMPARE(p.lineX, left + 2);
    QCOMPARE(length(f), sectionLength);
    QCOMPARE(sectionLine(f), marker == 0 ? qMakePair(left, other) : qMakePair(other, left));
    QCOMPARE(m->ToolTipText(),
             marker == 0 ? QStringLiteral(" Move slider to the start of the section to be extracted ")
                         : QStringLiteral(" Move slider to the end of the section to be extracted "));
    // The other marker, its read-out and its line stay.
    QCOMPARE(placed(f, 1 - marker).left, other);
    QCOMPARE(placed(f, 1 - marker).readOut, QStringLiteral("00:00:00"));
    // A marker that has not been moved has its line at its left edge, without the 2 pixels that a
    // placement adds.
    QCOMPARE(placed(f, 1 - marker).lineX, other);
    // In front of Line7 (same height), behind the markers.
    QVERIFY(f.form->Ruler()->children().indexOf(f.form->Line8) >
            f.form->Ruler()->children().indexOf(f.form->Line7));
    QCOMPARE(f.form->Ruler()->childAt(f.form->StartMarker()->geometry().center()), f.form->StartMarker());
    QCOMPARE(f.form->Ruler()->image().cacheKey(), rulerImage);
}

void TestForm3Markers::dragAfterMenuPlacements() {
    ExtractorFixture f;
    QVERIFY(f.show());
    placeFromMenu(f, From::Ruler, 100, QStringLiteral("Set Start Of Section"));
    placeFromMenu(f, From::Ruler, 300, QStringLiteral("Set End Of Section"));
    QCOMPARE(length(f), QStringLiteral("00:03:20"));
    // With the default 4 steps the integer division gives offsets 0, 0, 0 and 1, so the last move
    // alone shifts the marker. The read-out still gains 3 seconds, from 300 to 301 + 2 = 303, as
    // dragging counts from the marker's middle.
    drag(f.form->EndMarker(), MarkerGrab, 1);
    QCOMPARE(placed(f, 1).left, 301);
    QCOMPARE(placed(f, 1).readOut, QStringLiteral("00:05:03"));
    QCOMPARE(placed(f, 1).lineX, 303);
    // From the texts 00:01:40 and 00:05:03.
    QCOMPARE(length(f), QStringLiteral("00:03:23"));
    QCOMPARE(sectionLine(f), qMakePair(100, 301));
}

void TestForm3Markers::onlyTheLeftButtonAloneDrags_data() {
    QTest::addColumn<bool>("onMarker");
    QTest::addColumn<bool>("withRight");
    QTest::addColumn<bool>("withLeft");
    QTest::newRow("right on marker") << true << true << false;
    QTest::newRow("left and right on marker") << true << true << true;
    QTest::newRow("left from the ruler over a marker") << false << false << true;
}

void TestForm3Markers::onlyTheLeftButtonAloneDrags() {
    QFETCH(bool, onMarker);
    QFETCH(bool, withRight);
    QFETCH(bool, withLeft);
    ExtractorFixture f;
    QVERIFY(f.show());
    // An initializer_list does not own its elements. The arrays live as long as these three named
    // lists, which keeps the copy in buttons valid through the drag.
    std::initializer_list<Qt::MouseButton> both = {Qt::LeftButton, Qt::RightButton};
    std::initializer_list<Qt::MouseButton> right = {Qt::RightButton};
    std::initializer_list<Qt::MouseButton> left = {Qt::LeftButton};
    const auto buttons = withLeft && withRight ? both : withRight ? right : left;
    // From the ruler the pointer runs from 120 to 180 and crosses the end marker, which starts at
    // 136. The ruler took the press and keeps the pointer, so the marker must stay.
    if (onMarker)
        drag(f.form->EndMarker(), MarkerGrab, 60, buttons);
    else // pressed on the ruler left of the end marker, then across it at the marker's rows
        drag(f.form->Ruler(), QPoint(120, 25), 60, buttons);
    const Placed end = placed(f, 1);
    QCOMPARE(end.left, 136);
    QCOMPARE(end.readOut, QStringLiteral("00:00:00"));
    QCOMPARE(end.lineX, 136);
    QCOMPARE(length(f), QStringLiteral("00:00:00"));
    QCOMPARE(sectionLine(f), qMakePair(8, 136));
    // A drag gives the marker its tip text, so an empty one shows that no drag took hold.
    QVERIFY(f.form->EndMarker()->ToolTipText().isEmpty());
}

// The class has Q_OBJECT and is defined in a source file, so moc's output has to be included here,
// after the definition.
QTEST_MAIN(TestForm3Markers)
#include "test_form3_markers.moc"
