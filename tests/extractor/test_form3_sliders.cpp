/*
 * Checks the seven sliders of Form3: the tick scales painted on the tracks, the knobs dragged
 * along them and the read-outs that follow. Knob positions are in twips, 15 to the pixel, while
 * pointer steps and geometry are in pixels, so a drag of 10 pixels moves a knob by 150. A test
 * builds its own fixture, shows the window if it needs the pointer, sends mouse input and then
 * reads the form's controls. Slider k is found in Label1[k], Label2[2k], Label2[2k + 1],
 * Label3[k], Picture2[k] and Shape2[k], so a change to that numbering reaches nearly every check.
 */
#include "extractor/slider_tracks.h"
#include "extractor_drag.h"
#include "extractor_fixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Columns of the image where a pixel of the colour appears, and the rows it covers there.
struct Ticks {
    // A sorted set drops repeats, so a tick several rows high still counts as one column, and its
    // order from left to right is what oneColumnPerTick relies on.
    std::set<int> columns;
    std::set<int> rows;
};

// The colour must match exactly. A pixel blended at a tick's edge is not counted, so the expected
// counts hold only for ticks drawn without antialiasing.
Ticks ticksOf(const QImage &image, QRgb colour) {
    Ticks ticks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                ticks.columns.insert(x);
                ticks.rows.insert(y);
            }
    return ticks;
}

// Whether the columns are one for each tick position (in twips), each within the pixel that holds it:
// how a fractional pixel position is rounded is the painter's choice.
bool oneColumnPerTick(const std::set<int> &columns, int spacing, bool skipMajors, bool skipOrigin = false) {
    // A tick at 200 twips stands at 200 / 15 = 13.33 pixels, so column 13 or 14 passes and column
    // 12 does not.
    std::vector<double> positions;
    // 8055 twips are the 537 pixels of the track. A spacing of 200 therefore ends at 8000 and
    // gives 41 positions, or 40 without the origin.
    for (int x = skipOrigin ? spacing : 0; x <= 8055; x += spacing)
        if (!skipMajors || x % 1000 != 0)
            positions.push_back(x / 15.0);
    // The sizes must agree before the loop below, which steps the column iterator once for each
    // position and would run past the end of a shorter set.
    if (columns.size() != positions.size())
        return false;
    auto column = columns.begin();
    for (double position : positions)
        if (std::abs(*column++ - position) >= 1.0)
            return false;
    return true;
}

} // namespace

class TestForm3Sliders : public QObject {
    Q_OBJECT
private slots:
    void tracksDrawnOnceAtLoad();
    void knobDragMovesKnobFramesAndReadOut_data();
    void knobDragMovesKnobFramesAndReadOut();
    void stepSizeStops();
    void releaseOfAnotherKnobPutsStepSizeBack();
    void trackHoverFramesTheTrack();
    void hoverWithoutButtonChangesNoValue();
    void otherButtonsMoveNothing_data();
    void otherButtonsMoveNothing();
    void stepSizeReadOutCappedAt30();
};

namespace {

const QColor White(255, 255, 255);
const QColor Dark(64, 64, 64);
const QColor Normal(192, 192, 192);
// The centre of a knob 9 pixels wide and 25 high.
const QPoint KnobGrab(4, 12);

// The odd label of the slider's pair holds the number, so slider 3 reads Label2[7].
QString readOut(ExtractorFixture &f, int k) {
    return f.form->Label2[2 * k + 1]->Caption();
}

// The frame of each knob covers the pixels one outside it on every side.
bool framesLaid(ExtractorFixture &f) {
    // A knob at 48,0 sized 9 x 25 needs a frame at 47,-1 sized 11 x 27.
    for (int k = 0; k < 7; ++k)
        if (f.form->Shape2[k]->geometry() != f.form->Label1[k]->geometry().adjusted(-1, -1, 1, 1))
            return false;
    return true;
}

// The cache key of a QImage changes when the image is altered or replaced, so equal lists before
// and after a drag show that no track was painted again.
QList<qint64> trackImages(ExtractorFixture &f) {
    QList<qint64> keys;
    for (int k = 0; k < 7; ++k)
        keys << f.form->Picture2[k]->image().cacheKey();
    return keys;
}

} // namespace

void TestForm3Sliders::tracksDrawnOnceAtLoad() {
    ExtractorFixture f;
    const QRgb midline = qRgb(70, 70, 70), minor = qRgb(200, 200, 200), major = qRgb(230, 230, 230);
    for (int k = 0; k < 7; ++k) {
        forms::PictureBox *track = f.form->Picture2[k];
        QCOMPARE(track->geometry(), QRect(208, 240 + 32 * k, 537, 25));
        QCOMPARE(track->scaleFactor(), 15);
        const QImage image = track->image().copy(0, 0, 537, 25);
        // The midline at 187.5 twips (12.5 px) runs the whole width, broken only by the ticks.
        const Ticks line = ticksOf(image, midline);
        QCOMPARE(line.rows.size(), size_t(1));
        QVERIFY(*line.rows.begin() == 12 || *line.rows.begin() == 13);
        // A tick hides the midline in its own column, which leaves 537 - 41 = 496 columns in the
        // midline's colour.
        QCOMPARE(line.columns.size(), size_t(537 - 41));
        // 41 minor ticks every 200 twips, 9 major every 1000. Pass j draws the minor at 200j after the
        // major at 1000j, so minors lie over the majors' middles except at 0, where the major is last.
        const Ticks minors = ticksOf(image, minor);
        QCOMPARE(minors.columns.size(), size_t(41 - 1));
        QVERIFY(oneColumnPerTick(minors.columns, 200, false, true));
        const Ticks majors = ticksOf(image, major);
        QCOMPARE(majors.columns.size(), size_t(9));
        QVERIFY(oneColumnPerTick(majors.columns, 1000, false));
        // Minor 60 twips long (4 px), major 120 twips (8 px), both centred on the midline.
        QVERIFY(minors.rows.size() >= 4 && minors.rows.size() <= 5);
        QVERIFY(majors.rows.size() >= 8 && majors.rows.size() <= 9);
        // Around 187.5 twips a minor tick spans 157.5 to 217.5 and a major one 127.5 to 247.5. The
        // majors must stick out at both ends, or the minors drawn over them would hide them.
        QVERIFY(*majors.rows.begin() < *minors.rows.begin());
        QVERIFY(*majors.rows.rbegin() > *minors.rows.rbegin());
        QVERIFY(*minors.rows.begin() < *line.rows.begin() && *line.rows.begin() < *minors.rows.rbegin());
        // Knobs 135 twips wide at 720, framed.
        QCOMPARE(f.form->Label1[k]->geometry(), QRect(48, 0, 9, 25));
        QCOMPARE(f.form->knobLeft(k), 720.0);
    }
    QVERIFY(framesLaid(f));
    QVERIFY(f.form->Shape1->isHidden());
}

// The rows give the pointer's way in pixels and the resulting place in twips: 720 + 15 * 10 = 870.
// Past the ends the knob is held at 0 or at 7920, the track's 8055 less the knob's own 135.
void TestForm3Sliders::knobDragMovesKnobFramesAndReadOut_data() {
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("dx");
    QTest::addColumn<double>("left");
    QTest::addColumn<QString>("text");
    QTest::newRow("step size right") << 0 << 10 << 870.0 << "03";
    QTest::newRow("shakiness right") << 1 << 10 << 870.0 << "03";
    QTest::newRow("accuracy right") << 2 << 30 << 1170.0 << "05";
    QTest::newRow("smoothing past the end") << 4 << 600 << 7920.0 << "32";
    QTest::newRow("unsharp lx past the start") << 5 << -100 << 0.0 << "00";
    QTest::newRow("unsharp ly left") << 6 << -20 << 420.0 << "02";
    QTest::newRow("zoom right") << 3 << 2 << 750.0 << "009";
    QTest::newRow("zoom past the start") << 3 << -100 << 0.0 << "001";
    QTest::newRow("zoom past the end") << 3 << 600 << 7920.0 << "100";
}

void TestForm3Sliders::knobDragMovesKnobFramesAndReadOut() {
    QFETCH(int, slider);
    QFETCH(int, dx);
    QFETCH(double, left);
    QFETCH(QString, text);
    ExtractorFixture f;
    QVERIFY(f.show());
    const QList<qint64> images = trackImages(f);
    forms::Label *knob = f.form->Label1[slider];
    // Taken in window coordinates and before the drag, because the knob moves with the pointer and
    // a point relative to it would show no distance.
    const int grabbedAt = extractordrag::inWindow(knob, KnobGrab).x();
    // These checks run during the drag, since a wrong place between two moves could be gone by the
    // release. Slider 0 is left out of the first one because it has a stop of its own.
    extractordrag::drag(knob, KnobGrab, dx, {Qt::LeftButton}, 12, [&](QPoint at) {
        // The grab point stays under the pointer as far as the track reaches.
        if (slider != 0)
            QCOMPARE(f.form->knobLeft(slider), std::clamp(720.0 + 15 * (at.x() - grabbedAt), 0.0, 7920.0));
        if (slider == 3) {
            const int zoom = readOut(f, 3).toInt();
            QVERIFY2(zoom >= 1 && zoom <= 100, qPrintable(readOut(f, 3)));
        }
        QVERIFY(framesLaid(f));
    });
    QCOMPARE(f.form->knobLeft(slider), left);
    QCOMPARE(readOut(f, slider), text);
    QCOMPARE(knob->BackColor(), White);
    QCOMPARE(f.form->Label3[slider]->ForeColor(), White);
    QCOMPARE(f.form->Label2[2 * slider]->ForeColor(), White);
    QVERIFY(framesLaid(f));
    // Only the dragged slider's read-out changed.
    const QStringList design = {"04", "03", "05", "010", "025", "06", "06"};
    // Slider 0 shows 04 at 720 after loading, yet 03 at 870 after a drag. Working out an untouched
    // read-out anew could therefore change its text, and this loop would notice.
    for (int k = 0; k < 7; ++k) {
        if (k != slider) {
            QCOMPARE(readOut(f, k), design[k]);
            QCOMPARE(f.form->knobLeft(k), 720.0);
            QCOMPARE(f.form->Label1[k]->BackColor(), Dark);
        }
    }
    QCOMPARE(trackImages(f), images);
}

// Slider 0 differs from the others at both ends: its number stops at 30, where slider 4 reaches 32
// at the same place, and its knob stops at 135, where sliders 3 and 5 go on to 0.
void TestForm3Sliders::stepSizeStops() {
    ExtractorFixture f;
    QVERIFY(f.show());
    forms::Label *knob = f.form->Label1[0];
    QStringList shown;
    // Collects the captions reported while the knob moves, which a look at the final text alone
    // would miss.
    connect(f.form->Label2[1], &forms::Label::Change, [&] { shown << f.form->Label2[1]->Caption(); });
    extractordrag::drag(knob, KnobGrab, 600, {Qt::LeftButton}, 12,
                        [&](QPoint) { QVERIFY2(readOut(f, 0).toInt() <= 30, qPrintable(readOut(f, 0))); });
    QCOMPARE(f.form->knobLeft(0), 7920.0);
    QCOMPARE(readOut(f, 0), QStringLiteral("30"));
    QVERIFY(shown.contains(QStringLiteral("30")));

    extractordrag::drag(knob, KnobGrab, -600, {Qt::LeftButton}, 12,
                        [&](QPoint) { QVERIFY(f.form->knobLeft(0) >= 135.0); });
    QCOMPARE(f.form->knobLeft(0), 135.0);
    QCOMPARE(readOut(f, 0), QStringLiteral("1"));
    // Just right of the stop the read-out has two digits again.
    extractordrag::drag(knob, KnobGrab, 1);
    QCOMPARE(f.form->knobLeft(0), 150.0);
    QCOMPARE(readOut(f, 0), QStringLiteral("01"));
}

void TestForm3Sliders::releaseOfAnotherKnobPutsStepSizeBack() {
    ExtractorFixture f;
    QVERIFY(f.show());
    // Between two moves of its own drag the Step Size knob may stand past the track's end.
    f.form->setKnobLeft(0, 8100);
    // A right click moves no knob by itself, so the return of knob 0 to 7920 must come from the
    // handling of the click on knob 2.
    extractordrag::click(f.form->Label1[2], KnobGrab, Qt::RightButton);
    QCOMPARE(f.form->knobLeft(0), 7920.0);
    QCOMPARE(readOut(f, 0), QStringLiteral("30"));
    QCOMPARE(f.form->knobLeft(2), 720.0);
    QCOMPARE(readOut(f, 2), QStringLiteral("05"));
}

void TestForm3Sliders::trackHoverFramesTheTrack() {
    ExtractorFixture f;
    QVERIFY(f.show());
    // The knob is lit first, so that finding it dark later proves that moving on to the track puts
    // it out.
    QTest::mouseMove(f.window(), ExtractorFixture::at(f.form->Label1[2], QPoint(2, 12)));
    QTest::mouseMove(f.window(), ExtractorFixture::at(f.form->Label1[2], QPoint(6, 12)));
    QCOMPARE(f.form->Label1[2]->BackColor(), White);
    QTest::mouseMove(f.window(), ExtractorFixture::at(f.form->Picture2[2], QPoint(300, 12)));
    QVERIFY(!f.form->Shape1->isHidden());
    // Track 2 lies at 208,304 and measures 537 x 25. The frame is one pixel larger on every side.
    QCOMPARE(f.form->Shape1->geometry(), QRect(207, 239 + 64, 539, 27));
    for (int k = 0; k < 7; ++k)
        QCOMPARE(f.form->Label1[k]->BackColor(), Dark);
    QCOMPARE(f.form->Label3[2]->ForeColor(), White);
    QVERIFY(framesLaid(f));
    QCOMPARE(readOut(f, 0), QStringLiteral("04"));
}

void TestForm3Sliders::hoverWithoutButtonChangesNoValue() {
    ExtractorFixture f;
    QVERIFY(f.show());
    forms::Label *knob = f.form->Label1[1];
    QTest::mouseMove(f.window(), ExtractorFixture::at(knob, QPoint(2, 12)));
    QTest::mouseMove(f.window(), ExtractorFixture::at(knob, QPoint(7, 12)));
    QCOMPARE(knob->BackColor(), White);
    QCOMPARE(f.form->Label3[1]->ForeColor(), White);
    QCOMPARE(f.form->knobLeft(1), 720.0);
    QCOMPARE(readOut(f, 1), QStringLiteral("03"));
    // Both labels of each pair stay in the normal colour, since hovering lights only the knob and
    // Label3.
    for (int i = 0; i < 14; ++i)
        QCOMPARE(f.form->Label2[i]->ForeColor(), Normal);
}

void TestForm3Sliders::otherButtonsMoveNothing_data() {
    QTest::addColumn<bool>("withLeft");
    QTest::newRow("right") << false;
    QTest::newRow("left and right") << true;
}

// With left and right held together nothing may move either, so it is not enough for a handler to
// find the left button among those held. An 80 pixel move would otherwise put the knob at 1920.
void TestForm3Sliders::otherButtonsMoveNothing() {
    QFETCH(bool, withLeft);
    ExtractorFixture f;
    QVERIFY(f.show());
    for (int k : {0, 3}) {
        forms::Label *knob = f.form->Label1[k];
        if (withLeft)
            extractordrag::drag(knob, KnobGrab, 80, {Qt::LeftButton, Qt::RightButton});
        else
            extractordrag::drag(knob, KnobGrab, 80, {Qt::RightButton});
        QCOMPARE(f.form->knobLeft(k), 720.0);
        QCOMPARE(f.form->Label2[2 * k]->ForeColor(), Normal);
    }
    QCOMPARE(readOut(f, 0), QStringLiteral("04"));
    QCOMPARE(readOut(f, 3), QStringLiteral("010"));
}

void TestForm3Sliders::stepSizeReadOutCappedAt30() {
    ExtractorFixture f;
    // The caption is set directly, without a drag, so the cap has to act on the label's text
    // whatever sets it.
    f.form->Label2[1]->setCaption(QStringLiteral("45"));
    QCOMPARE(readOut(f, 0), QStringLiteral("30"));
    f.form->Label2[1]->setCaption(QStringLiteral("29"));
    QCOMPARE(readOut(f, 0), QStringLiteral("29"));
    // The other read-outs have no cap.
    f.form->Label2[3]->setCaption(QStringLiteral("45"));
    QCOMPARE(readOut(f, 1), QStringLiteral("45"));
}

QTEST_MAIN(TestForm3Sliders)
#include "test_form3_sliders.moc"
