/*
 * Checks the functions of joiner_rules against fixed values: bar widths, section times, the ruler,
 * captions, the saved list, the duration collector and the layout. The operators and toString
 * overloads at the top let QCOMPARE and QTEST compare and print Box and Ends. Most tests are a
 * single call on plain values; the collector and the layout keep state between calls, so their
 * tests feed them a sequence. No application object is created, so nothing here may need an event
 * loop.
 */
#include "joiner/joiner_rules.h"

#include <QFile>
#include <QtTest>

using joiner_rules::Box;
using joiner_rules::Ends;

// Needed for Box and Ends to travel through the data tables, which store every cell as a QVariant.
Q_DECLARE_METATYPE(joiner_rules::Box)
Q_DECLARE_METATYPE(joiner_rules::Ends)

namespace joiner_rules {

// Lives in the namespace of its type so that argument-dependent lookup finds it from inside Qt
// Test's templates. The comparison is exact; the halves in the tables, such as 372.5, have an
// exact binary form.
bool operator==(const Box &a, const Box &b) {
    return a.L == b.L && a.T == b.T && a.W == b.W && a.H == b.H;
}
bool operator==(const Ends &a, const Ends &b) {
    return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

} // namespace joiner_rules

namespace QTest {
// Qt Test releases the returned text with delete[], so it has to be a qstrdup copy.
template <> char *toString(const Box &b) {
    return qstrdup(QByteArray::number(b.L) + ", " + QByteArray::number(b.T) + ", " + QByteArray::number(b.W) +
                   " x " + QByteArray::number(b.H));
}
template <> char *toString(const Ends &e) {
    return qstrdup(QByteArray::number(e.X1) + "," + QByteArray::number(e.Y1) + " - " +
                   QByteArray::number(e.X2) + "," + QByteArray::number(e.Y2));
}
} // namespace QTest

class JoinerRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Seconds divided by ten, rounded to the nearest pixel with halves going to the even one: 15 s
    // is 1.5 and gives 2, 25 s is 2.5 and also gives 2, 125 s is 12.5 and gives 12, while 126 s is
    // 12.6 and gives 13.
    void barWidthIsTenSecondsAPixelHalvesToEven_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("width");
        QTest::newRow("5 s") << 5 << 0;
        QTest::newRow("15 s") << 15 << 2;
        QTest::newRow("25 s") << 25 << 2;
        QTest::newRow("125 s") << 125 << 12;
        QTest::newRow("126 s") << 126 << 13;
        QTest::newRow("0 s") << 0 << 0;
        QTest::newRow("24 h") << 86400 << 8640;
        QTest::newRow("99:59:59") << 359999 << 36000;
    }
    void barWidthIsTenSecondsAPixelHalvesToEven() {
        QFETCH(int, seconds);
        QFETCH(int, width);
        QCOMPARE(joiner_rules::BarWidth(seconds), width);
    }

    void sectionSeconds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds"); // -1: no section
        QTest::newRow("seconds") << "00:00:05" << 5;
        // 1 * 3600 + 2 * 60 + 3 = 3723. Hours have no upper limit of 24, as the next two rows
        // show, but 60 minutes are refused.
        QTest::newRow("hours") << "01:02:03" << 3723;
        QTest::newRow("a whole day counts in full") << "24:00:00" << 86400;
        QTest::newRow("more than a day") << "25:00:00" << 90000;
        // The eight characters that the collector returns for a reply without a time; see the N/A
        // row of durationFoundOnceWhateverTheChunks.
        QTest::newRow("not available") << "N/A, sta" << -1;
        QTest::newRow("cut short") << "00:0" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("minutes out of range") << "00:60:00" << -1;
        QTest::newRow("signed") << "-0:00:05" << -1;
    }
    void sectionSeconds() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        const std::optional<std::int32_t> got = joiner_rules::SectionSeconds(text);
        QCOMPARE(got.has_value(), seconds >= 0);
        // The rows without a section leave the optional empty, and reading it then would be
        // undefined.
        if (got)
            QCOMPARE(*got, seconds);
    }

    // One pass for every ten units of width: 665 gives 66, so a part of a step adds no pass.
    void rulerPassesEndAtTheRightEdge() {
        QCOMPARE(joiner_rules::RulerLastVisiblePass(7000), 700);
        QCOMPARE(joiner_rules::RulerLastVisiblePass(665), 66);
        QCOMPARE(joiner_rules::RulerLastVisiblePass(0), 0);
    }

    // The index is padded to two digits but not cut to them, and an empty title leaves its
    // surrounding blanks in place.
    void dataCaption() {
        QCOMPARE(joiner_rules::SectionDataCaption(1, QStringLiteral("a b.mp4")),
                 QStringLiteral("   Video Index: 01 Title: a b.mp4   "));
        QCOMPARE(joiner_rules::SectionDataCaption(123, QString()),
                 QStringLiteral("   Video Index: 123 Title:    "));
    }

    // Every entry ends with CR LF, the last one too, and a deleted section keeps its line. Names
    // are written in the file system's encoding, and an empty list gives no bytes at all.
    void savedListIsTheFileSystemsBytesWithCrLf() {
        const QString accented = QStringLiteral("/v/caf\u00e9 'x'.mp4");
        const QByteArray bytes = joiner_rules::SectionListBytes(
            {QStringLiteral("/v/a.mp4"), QStringLiteral(" Deleted Section "), accented});
        QCOMPARE(bytes,
                 QByteArray("/v/a.mp4\r\n Deleted Section \r\n") + QFile::encodeName(accented) + "\r\n");
        QVERIFY(joiner_rules::SectionListBytes({}).isEmpty());
    }

    // Every way of cutting a real reply into chunks finds the duration once, whole.
    void durationFoundOnceWhateverTheChunks_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        const QString head =
            QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/tmp/a rather long folder "
                           "name/and a file.mp4':\n  Metadata:\n    major_brand     : isom\n");
        QTest::newRow("time") << head + "  Duration: 00:02:05.00, start: 0.000000, bitrate: 19 kb/s\n"
                              << "00:02:05";
        QTest::newRow("N/A") << head + "  Duration: N/A, start: 0.000000, bitrate: N/A\n"
                             << "N/A, sta";
        QTest::newRow("two lines: the first") << head + "  Duration: 00:00:05.00,\n  Duration: 00:09:09.00,\n"
                                              << "00:00:05";
        // Too short for the eight characters of a time. The null QString stands for no find, as
        // opposed to an empty text found.
        QTest::newRow("output ends short of a time") << head + "  Duration: 00:0" << QString();
    }
    void durationFoundOnceWhateverTheChunks() {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        for (int cut = 1; cut < reply.size(); ++cut) {
            // The first cut visits every position inside the reply; the second starts at the
            // first, which makes the middle chunk empty, and moves on in steps of 7.
            for (int second = cut; second <= reply.size(); second += 7) {
                // The collector remembers earlier chunks, so each split needs a new one.
                joiner_rules::DurationCollector collector;
                QStringList found;
                for (const QString &chunk :
                     {reply.left(cut), reply.mid(cut, second - cut), reply.mid(second), QString()}) {
                    // Collecting every find, not just the first, is what shows a duration reported
                    // twice, even by the closing null chunk.
                    if (const auto text = collector.add(chunk))
                        found << *text;
                }
                QCOMPARE(found, expected.isNull() ? QStringList() : QStringList{expected});
            }
        }
    }

    void noDurationFindsNothing() {
        joiner_rules::DurationCollector collector;
        QVERIFY(!collector.add(QStringLiteral("/tmp/x: Invalid data found when processing input\n")));
        QVERIFY(!collector.add(QString()));
    }

    void layout_data() {
        QTest::addColumn<double>("SW");
        QTest::addColumn<double>("SH");
        QTest::addColumn<Box>("panel");
        QTest::addColumn<Box>("frame");
        QTest::addColumn<Box>("listView");
        QTest::addColumn<Box>("list");
        QTest::addColumn<Box>("viewport");
        QTest::addColumn<Box>("outline");
        QTest::addColumn<Ends>("line2");
        QTest::addColumn<Ends>("line3");
        QTest::addColumn<double>("statusLeft");
        // Right and bottom edges follow the window: the panel's top is 845 - 93 = 752 and its
        // width 1519 - 50 = 1469, the list view's left is 1519 - 333 = 1186, and its height is 845
        // / 2 - 50 = 372.5. The same sums give the other rows their tops and lefts, for example
        // 142 - 93 = 49.
        QTest::newRow("1519 x 845, the size at creation")
            << 1519.0 << 845.0 << Box{30, 752, 1469, 73} << Box{30, 40, 1146, 702}
            << Box{1186, 40, 313, 372.5} << Box{1186, 422.5, 313, 324.5} << Box{0, 0, 1128, 684}
            << Box{20, 30, 1489, 800} << Ends{1181, 30, 1181, 751} << Ends{20, 751, 1509, 751} << 1250.0;
        // The frame would be -1 high: it keeps the height of the first layout, and what follows
        // from it (scroll bars, viewport) stays too.
        QTest::newRow("inner height 142 after 1519 x 845")
            << 1519.0 << 142.0 << Box{30, 49, 1469, 73} << Box{30, 40, 1146, 702} << Box{1186, 40, 313, 21}
            << Box{1186, 71, 313, 324.5} << Box{0, 0, 1128, 684} << Box{20, 30, 1489, 97}
            << Ends{1181, 30, 1181, 48} << Ends{20, 48, 1509, 48} << 1250.0;
        // Minimised: an empty client area. Lefts and tops move, negative sizes are skipped.
        QTest::newRow("minimised after 1519 x 845")
            << 0.0 << 0.0 << Box{30, -93, 1469, 73} << Box{30, 40, 1146, 702} << Box{-333, 40, 313, 372.5}
            << Box{-333, 0, 313, 324.5} << Box{0, 0, 1128, 684} << Box{20, 30, 1489, 800}
            << Ends{-338, 30, -338, -94} << Ends{20, -94, 1509, -94} << 1250.0;
    }
    // The layout is changed in place, so a size that would turn negative keeps its earlier value.
    // Laying out at 1519 x 845 first gives the later rows known values to keep; the first row
    // shows that repeating a size changes nothing.
    void layout() {
        QFETCH(double, SW);
        QFETCH(double, SH);
        joiner_rules::JoinerLayout g = joiner_rules::DesignLayout();
        joiner_rules::LayOut(g, 1519, 845);
        joiner_rules::LayOut(g, SW, SH);
        QTEST(g.panel, "panel");
        QTEST(g.frame, "frame");
        QTEST(g.listView, "listView");
        QTEST(g.list, "list");
        QTEST(g.viewport, "viewport");
        QTEST(g.outline, "outline");
        QTEST(g.line2, "line2");
        QTEST(g.line3, "line3");
        QTEST(g.statusLeft, "statusLeft");
        // The same in all rows because the frame stays 1146 x 702: 1146 - 17 = 1129 and 702 - 17 =
        // 685. The extra parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(g.vScroll, (Box{1129, 0, 17, 685}));
        QCOMPARE(g.hScroll, (Box{0, 685, 1129, 17}));
    }

    // Unlike BarWidth, a half goes up and not to the even number: 372.5 gives 373, and -0.5 gives
    // 0.
    void pixelsRoundHalvesUp() {
        QCOMPARE(joiner_rules::Pixel(372.5), 373);
        QCOMPARE(joiner_rules::Pixel(422.5), 423);
        QCOMPARE(joiner_rules::Pixel(-0.5), 0);
        QCOMPARE(joiner_rules::Pixel(-93), -93);
    }
};

QTEST_APPLESS_MAIN(JoinerRulesTest)
#include "test_joiner_rules.moc"
