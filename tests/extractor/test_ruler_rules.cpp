/*
 * Checks the ruler arithmetic without opening a window: label and tick places, scroll steps, thumb
 * snapping, and two text helpers that read a number and trim blanks. The tick tests first derive a
 * step from 4825 and hand it to LabelText or TickAt, so an error in the step shows up in both.
 * Scrolling works on a left position that is 0 at the start and grows more negative toward the
 * end.
 */
#include "extractor/ruler_rules.h"
#include "extractor/text_rules.h"
#include "shared/trim_blanks.h"

#include <QtTest>

class RulerRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The step for 4825 is 4825 / 75 = 64.33. Label i stands at i x step, and the minor tick of
    // the same index at an eighth of that. Row 2 gives 128.67, which reads as 129 s or 00:02:09,
    // with its minor tick at 16.08.
    void labelsRoundToTheNearestSecond_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("major");
        QTest::addColumn<float>("minor");
        QTest::newRow("origin") << 0 << "00:00:00" << 0.0f << 0.0f;
        QTest::newRow("64.33 rounds down") << 1 << "00:01:04" << 64.333336f << 8.041667f;
        QTest::newRow("128.67 rounds up") << 2 << "00:02:09" << 128.66667f << 16.083334f;
        QTest::newRow("900.67") << 14 << "00:15:01" << 900.6667f << 112.58334f;
        QTest::newRow("last label, cut by the edge") << 28 << "00:30:01" << 1801.3334f << 225.16667f;
        QTest::newRow("past an hour") << 75 << "01:20:25" << 4825.0f << 603.125f;
    }
    void labelsRoundToTheNearestSecond() {
        QFETCH(int, i);
        QFETCH(QString, text);
        QFETCH(float, major);
        QFETCH(float, minor);
        const double step = ruler_rules::LabelStep(4825);
        QCOMPARE(ruler_rules::LabelText(i, step), text);
        const ruler_rules::TickPlace at = ruler_rules::TickAt(i, step);
        // QCOMPARE allows floats a small relative error, so the literals need not match to the
        // last bit. The zeros of the origin row get no such margin.
        QCOMPARE(at.Major, major);
        QCOMPARE(at.Minor, minor);
    }

    // Minor ticks lie 8.04 apart: pass 226 lands at 1817.4 and pass 227 at 1825.46, just beyond
    // 1825. Major ticks run out much sooner, with pass 28 at 1801.33 and pass 29 at 1865.67, so
    // the two kinds need separate limits.
    void lastMinorTickOnTheRulerIsPass226() {
        const double step = ruler_rules::LabelStep(4825);
        QVERIFY(ruler_rules::TickAt(226, step).Minor <= 1825);
        QVERIFY(ruler_rules::TickAt(227, step).Minor > 1825);
        QVERIFY(ruler_rules::TickAt(28, step).Major <= 1825);
        QVERIFY(ruler_rules::TickAt(29, step).Major > 1825);
    }

    void rulerHeights() {
        QCOMPARE(ruler_rules::BaselineY(41), 26.0);
        QCOMPARE(ruler_rules::SectionLineY(41), 30.5);
    }

    // One step of either label, from a left position; W 1825 and V 881 as in the window.
    void scrollSteps_data() {
        QTest::addColumn<bool>("towardStart");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("expected");
        QTest::newRow("< at 0 stays") << true << 20 << 0 << 0;
        QTest::newRow("< from -100") << true << 20 << -100 << -80;
        // Toward the start the sum is clamped: -10 + 20 would be 10, so 0 comes back.
        QTest::newRow("< clamps a partial step") << true << 20 << -10 << 0;
        QTest::newRow("< double step") << true << 200 << -600 << -400;
        QTest::newRow("< double step clamped") << true << 200 << -60 << 0;
        QTest::newRow("> from 0") << false << 20 << 0 << -20;
        QTest::newRow("> at -940 still moves") << false << 20 << -940 << -960;
        // The limit is 881 - 1825 = -944, and it is compared with the position before the step,
        // not after it. So -944 still moves on to -964, past the limit, whereas -945 stays put.
        QTest::newRow("> at -944 still moves") << false << 20 << -944 << -964;
        QTest::newRow("> stops at -960") << false << 20 << -960 << -960;
        QTest::newRow("> stops past the end") << false << 20 << -945 << -945;
    }
    void scrollSteps() {
        QFETCH(bool, towardStart);
        QFETCH(int, step);
        QFETCH(int, left);
        QFETCH(int, expected);
        // ScrollTowardEnd takes no step and moves by 20 itself, so the step column has an effect
        // only in the rows toward the start.
        const int moved = towardStart ? ruler_rules::ScrollTowardStart(left, step)
                                      : ruler_rules::ScrollTowardEnd(left, 1825, 881);
        QCOMPARE(moved, expected);
    }

    // The snap places are fractions of 881: a quarter is 220.25 and a half is 440.5. A thumb
    // exactly on the quarter mark still goes to 0, while one exactly on the half mark already gets
    // the half. Thumbs outside the strip get the first or the last place. The -700 passed as third
    // argument is the result of none of these rows.
    void thumbSnap_data() {
        QTest::addColumn<double>("thumb");
        QTest::addColumn<double>("expected");
        QTest::newRow("near the start") << 100.0 << 0.0;
        QTest::newRow("quarter mark goes to the start") << 220.25 << 0.0;
        QTest::newRow("past a quarter") << 221.0 << -220.25;
        QTest::newRow("half mark") << 440.5 << -440.5;
        QTest::newRow("beyond the strip") << 2000.0 << -440.5;
        QTest::newRow("before the strip") << -50.0 << 0.0;
    }
    void thumbSnap() {
        QFETCH(double, thumb);
        QFETCH(double, expected);
        QCOMPARE(ruler_rules::ThumbSnap(thumb, 881, -700), expected);
    }

    // Reading stops at the first character that cannot continue the number, so 4,825 yields 4.
    // Text without a number yields 0, which a caller cannot tell from a real zero.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("plain") << "4825" << 4825.0;
        QTest::newRow("leading blanks") << "  1825" << 1825.0;
        QTest::newRow("trailing text") << "12ab" << 12.0;
        QTest::newRow("fraction") << "-2.5x" << -2.5;
        QTest::newRow("no number") << "ab" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("grouped stops at the separator") << "4,825" << 4.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(LeadingNumber(text), number);
    }

    void trimBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("both ends") << "  /videos/a b.mp4 "
                                   << "/videos/a b.mp4";
        QTest::newRow("only blanks") << "   "
                                     << "";
        // QString::trimmed() would strip the tab and the line break too, so it cannot stand in for
        // TrimBlanks.
        QTest::newRow("tabs and line breaks stay") << "\t/a.mp4\n"
                                                   << "\t/a.mp4\n";
        QTest::newRow("nothing to trim") << "/a.mp4"
                                         << "/a.mp4";
    }
    void trimBlanks() {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimBlanks(text), trimmed);
    }
};

QTEST_APPLESS_MAIN(RulerRulesTest)
#include "test_ruler_rules.moc"
