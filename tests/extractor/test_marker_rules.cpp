/*
 * Checks the marker rules as plain functions: seconds to clock text, a mouse position to a place
 * on the ruler, a left edge held on the ruler, and the length between two clock texts. Each _data
 * slot fills a table, and Qt Test then runs the slot of the same name once per row, with QFETCH
 * picking the columns by name and type. No state passes from row to row, so their order does not
 * matter.
 */
#include "extractor/marker_rules.h"

#include <QtTest>

using namespace marker_rules;

class TestMarkerRules : public QObject {
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void rulerMouseX_data();
    void rulerMouseX();
    void keepOnRuler_data();
    void keepOnRuler();
    void lengthText_data();
    void lengthText();
};

void TestMarkerRules::timeText_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("origin") << 0.0 << "00:00:00";
    QTest::newRow("754") << 754.0 << "00:12:34";
    QTest::newRow("ruler end") << 1825.0 << "00:30:25";
    QTest::newRow("an hour") << 3600.0 << "01:00:00";
    // The sign is dropped, not shown: -203 becomes 203 s, which is 3 x 60 + 23.
    QTest::newRow("negative by magnitude") << -203.0 << "00:03:23";
}

void TestMarkerRules::timeText() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(TimeText(seconds), text);
}

void TestMarkerRules::rulerMouseX_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("fromViewport");
    QTest::addColumn<int>("rulerLeft");
    QTest::addColumn<int>("rulerX");
    QTest::newRow("ruler, not scrolled") << 100.0 << false << 0 << 100;
    QTest::newRow("ruler, scrolled") << 100.0 << false << -240 << 100;
    QTest::newRow("viewport, not scrolled") << 870.0 << true << 0 << 870;
    // A viewport x has the scroll offset taken off: 870 - (-960) = 1830. The ruler rows ignore
    // rulerLeft. The result may lie past the ruler's end at 1825, since clamping is left to
    // KeepOnRuler.
    QTest::newRow("viewport, scrolled") << 870.0 << true << -960 << 1830;
}

void TestMarkerRules::rulerMouseX() {
    QFETCH(double, x);
    QFETCH(bool, fromViewport);
    QFETCH(int, rulerLeft);
    QFETCH(int, rulerX);
    QCOMPARE(RulerMouseX(x, fromViewport, rulerLeft), rulerX);
}

void TestMarkerRules::keepOnRuler_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<int>("kept");
    QTest::newRow("inside") << 136.0 << 136;
    QTest::newRow("origin") << 0.0 << 0;
    QTest::newRow("before origin") << -7.0 << 0;
    QTest::newRow("last place") << 1820.0 << 1820;
    // The last place is 1820, five short of the 1825 the test passes in, so 1830 comes back as
    // 1820 and not as 1825.
    QTest::newRow("past end") << 1830.0 << 1820;
}

void TestMarkerRules::keepOnRuler() {
    QFETCH(double, left);
    QFETCH(int, kept);
    QCOMPARE(KeepOnRuler(left, 1825), kept);
}

void TestMarkerRules::lengthText_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("length");
    QTest::newRow("from the texts") << "00:01:40"
                                    << "00:05:03"
                                    << "00:03:23";
    QTest::newRow("equal") << "00:00:00"
                           << "00:00:00"
                           << "00:00:00";
    QTest::newRow("end before start by magnitude") << "00:05:00"
                                                   << "00:01:00"
                                                   << "00:04:00";
    // The texts are compared as seconds, not field by field: 3610 - 3570 = 40.
    QTest::newRow("across an hour") << "00:59:30"
                                    << "01:00:10"
                                    << "00:00:40";
}

void TestMarkerRules::lengthText() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, length);
    QCOMPARE(LengthText(start, end), length);
}

QTEST_APPLESS_MAIN(TestMarkerRules)
#include "test_marker_rules.moc"
