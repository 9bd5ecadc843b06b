/*
 * Checks the slider arithmetic: the number text for a knob position, the cap on the step size
 * text, the stops at both ends of the track, and the pixels that a knob and its frame cover.
 * Positions are in twips, 15 to a pixel. RightStop and LeftStop give an optional correction, with
 * no value when the position may stay, whereas KeepOnTrack returns the clamped position directly.
 */
#include "extractor/slider_rules.h"

#include <QtTest>

using namespace slider_rules;

class TestSliderRules : public QObject {
    Q_OBJECT
private slots:
    void readOut_data();
    void readOut();
    void stepSizeCap_data();
    void stepSizeCap();
    void endStops_data();
    void endStops();
    void keepOnTrack_data();
    void keepOnTrack();
    void knobFrameInPixels();
};

// In the rows for sliders other than 3 the position is divided by 250, halves are rounded away
// from zero, and the text is padded to two digits. So 625 / 250 = 2.5 reads 03, while 624 / 250 =
// 2.496 reads 02.
void TestSliderRules::readOut_data() {
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("left");
    QTest::addColumn<QString>("text");
    QTest::newRow("start of track") << 1 << 0.0 << "00";
    QTest::newRow("design position") << 1 << 720.0 << "03";
    QTest::newRow("half rounds up") << 2 << 625.0 << "03";
    QTest::newRow("just below half") << 2 << 624.0 << "02";
    QTest::newRow("end of track") << 6 << 7920.0 << "32";
    QTest::newRow("step size below its cap") << 0 << 7245.0 << "29";
    QTest::newRow("three digits") << 4 << 25000.0 << "100";
    // The sign stands outside the padding: -1500 / 250 = -6 reads -06, three characters long.
    QTest::newRow("negative keeps sign") << 5 << -1500.0 << "-06";
    QTest::newRow("negative half away from zero") << 5 << -625.0 << "-03";
    // Slider 3 divides by 79, pads to three digits and holds the number within 1 to 100: 720 / 79
    // = 9.11 reads 009, and 8100 / 79 = 102.5 is cut to 100.
    QTest::newRow("zoom design position") << 3 << 720.0 << "009";
    QTest::newRow("zoom zero kept at 001") << 3 << 0.0 << "001";
    QTest::newRow("zoom negative kept at 001") << 3 << -900.0 << "001";
    QTest::newRow("zoom one") << 3 << 79.0 << "001";
    QTest::newRow("zoom 100.25 rounds to 100") << 3 << 7920.0 << "100";
    QTest::newRow("zoom past 100 kept at 100") << 3 << 8100.0 << "100";
    QTest::newRow("zoom mid") << 3 << 3950.0 << "050";
}

void TestSliderRules::readOut() {
    QFETCH(int, slider);
    QFETCH(double, left);
    QFETCH(QString, text);
    QCOMPARE(ReadOut(slider, left), text);
}

void TestSliderRules::stepSizeCap_data() {
    QTest::addColumn<QString>("readOut");
    QTest::addColumn<QString>("capped"); // empty: left as it is
    QTest::newRow("at cap") << "30"
                            << "";
    QTest::newRow("above cap") << "31"
                               << "30";
    QTest::newRow("far above") << "120"
                               << "30";
    QTest::newRow("below") << "04"
                           << "";
    QTest::newRow("left stop text") << "1"
                                    << "";
}

void TestSliderRules::stepSizeCap() {
    QFETCH(QString, readOut);
    QFETCH(QString, capped);
    // CappedStepSize has a value just for numbers above 30; otherwise the caller keeps the text it
    // has. value_or turns the missing value into the table's empty text.
    QCOMPARE(CappedStepSize(readOut).value_or(QString()), capped);
}

void TestSliderRules::endStops_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right"); // -1: the stop does not apply
    QTest::addColumn<double>("leftStop");
    QTest::newRow("inside") << 720.0 << -1.0 << -1.0;
    QTest::newRow("right end exactly") << 7920.0 << -1.0 << -1.0;
    QTest::newRow("past right end") << 7935.0 << 7920.0 << -1.0;
    QTest::newRow("at own width") << 135.0 << -1.0 << -1.0;
    // Below the knob's own width the stop is 135 and not 0, so 120 is pushed right to 135. Both
    // limits are themselves allowed: 135 and 7920 need no correction.
    QTest::newRow("just below own width") << 120.0 << -1.0 << 135.0;
    QTest::newRow("before track") << -300.0 << -1.0 << 135.0;
}

void TestSliderRules::endStops() {
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, leftStop);
    // -1 can mark a missing stop because the real stops, 7920 and 135, are positive.
    QCOMPARE(RightStop(left).value_or(-1.0), right);
    QCOMPARE(LeftStop(left).value_or(-1.0), leftStop);
}

void TestSliderRules::keepOnTrack_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("kept");
    QTest::newRow("inside") << 720.0 << 720.0;
    // The lower end of this clamp is 0, so a knob at 0 stays here although LeftStop would send it
    // to 135.
    QTest::newRow("start") << 0.0 << 0.0;
    QTest::newRow("before start") << -15.0 << 0.0;
    QTest::newRow("end") << 7920.0 << 7920.0;
    QTest::newRow("past end") << 9000.0 << 7920.0;
}

void TestSliderRules::keepOnTrack() {
    QFETCH(double, left);
    QFETCH(double, kept);
    QCOMPARE(KeepOnTrack(left), kept);
}

void TestSliderRules::knobFrameInPixels() {
    // A design knob (720, 0; 135 x 375 twips) gets a frame of 137 x 377 twips, which covers the
    // pixels one outside the knob's 48..56 x 0..24.
    const QRectF frame = KnobFrame(QRectF(KnobStartLeft, 0, KnobWidth, TrackHeight));
    QCOMPARE(frame, QRectF(719, -1, 137, 377));
    // Pixels are rounded outward: the left edge 719 / 15 = 47.9 starts in pixel 47, and the right
    // edge 856 / 15 = 57.07 reaches into pixel 57, which makes 11 pixels. The bare knob ends at
    // 855 / 15 = 57 exactly, so 56 is its last pixel and it is 9 wide.
    QCOMPARE(TwipsToPixels(frame), QRect(47, -1, 11, 27));
    QCOMPARE(TwipsToPixels(QRectF(KnobStartLeft, 0, KnobWidth, TrackHeight)), QRect(48, 0, 9, 25));
}

QTEST_APPLESS_MAIN(TestSliderRules)
#include "test_slider_rules.moc"
