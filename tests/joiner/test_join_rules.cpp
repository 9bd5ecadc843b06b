/*
 * Pins down the text rules behind a join: names of intermediate files, the list ffmpeg's concat
 * input reads, the command lines, and the judgement on a finished run. Paths and run results are
 * plain values made up in the tests, so no media or window is needed. Qt Test calls each _data
 * slot before the slot of the same name, which then runs once per row and fetches its columns by
 * name. Expected texts are compared exactly, down to blanks and line endings.
 */
#include "joiner/join_rules.h"
#include "runner/command_line.h"

#include <QTest>

using namespace join_rules;

// Test columns travel through Qt's metatype system, so the type has to be known there before
// verdict can hold an exit code that may be absent.
Q_DECLARE_METATYPE(std::optional<int>)

class TestJoinRules : public QObject {
    Q_OBJECT

private slots:
    void intermediatePath_data();
    void intermediatePath();
    void list2Names();
    void concatListText_data();
    void concatListText();
    void concatListRefusesLineBreaks();
    void planConcat();
    void commandLinesReachFfmpegWhole_data();
    void commandLinesReachFfmpegWhole();
    void verdict_data();
    void verdict();
};

void TestJoinRules::intermediatePath_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "/v/a.mp4" << 0 << "/v/intermediate01.ts";
    QTest::newRow("third") << "/v/c.mp4" << 2 << "/v/intermediate03.ts";
    // The index counts from 0 and the number in the name from 1, padded to two digits: 2 gives 03,
    // 99 gives 100 with nothing cut off.
    QTest::newRow("hundredth") << "/v/c.mp4" << 99 << "/v/intermediate100.ts";
    QTest::newRow("folder with blanks") << "/my videos/x y.mp4" << 9 << "/my videos/intermediate10.ts";
    // The marker of a removed entry and a name without a folder both give an empty path, whatever
    // the index.
    QTest::newRow("removed") << " Deleted Section " << 1 << "";
    QTest::newRow("no folder") << "a.mp4" << 0 << "";
}

void TestJoinRules::intermediatePath() {
    QFETCH(QString, section);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(IntermediatePath(section, index), expected);
}

void TestJoinRules::list2Names() {
    // Numbered over the entries not removed, so after a removal they differ from the files' numbers.
    const QStringList entries{"/v/a.mp4", " Deleted Section ", "/w/c.mp4", "nofolder.mp4", "/v/e.mp4"};
    // The removed entry takes no number, so c.mp4 at index 2 gets 02. nofolder.mp4 does use up 03
    // although it yields no name, which leaves 04 for e.mp4.
    QCOMPARE(List2Names(entries),
             QStringList({"/v/intermediate01.ts", "/w/intermediate02.ts", "/v/intermediate04.ts"}));
    QVERIFY(List2Names({}).isEmpty());
}

void TestJoinRules::concatListText_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QByteArray>("expected");
    // No paths is a valid, empty text, distinct from the missing value that signals a refusal.
    QTest::newRow("empty") << QStringList() << QByteArray();
    QTest::newRow("two") << QStringList{"/v/a.mp4", "/v/c.mp4"}
                         << QByteArray("file '/v/a.mp4'\r\nfile '/v/c.mp4'\r\n");
    // Inside single quotes a backslash stands for itself, but an apostrophe would end the name. It
    // becomes four characters: close the quote, an escaped apostrophe, open the quote again.
    QTest::newRow("blank apostrophe backslash")
        << QStringList{"/my v/it's a\\b.mp4"} << QByteArray("file '/my v/it'\\''s a\\b.mp4'\r\n");
    QTest::newRow("two apostrophes") << QStringList{"/v/''.mp4"}
                                     << QByteArray("file '/v/'\\'''\\''.mp4'\r\n");
    // The file system's bytes: UTF-8 here, as the locale of the tests is.
    QTest::newRow("non-ASCII") << QStringList{QStringLiteral("/v/caf\u00e9.mp4")}
                               << QByteArray("file '/v/caf\xc3\xa9.mp4'\r\n");
}

void TestJoinRules::concatListText() {
    QFETCH(QStringList, paths);
    QFETCH(QByteArray, expected);
    const auto text = ConcatListText(paths);
    QVERIFY(text);
    QCOMPARE(*text, expected);
}

void TestJoinRules::concatListRefusesLineBreaks() {
    // One path with a line break refuses the whole list, even when the others are fine, since each
    // entry has to stay on its own line. A tab does no such harm.
    QVERIFY(!ConcatListText({"/v/a.mp4", "/v/b\nc.mp4"}));
    QVERIFY(!ConcatListText({"/v/b\rc.mp4"}));
    QVERIFY(ConcatListCanCarry("/v/tab\there.mp4"));
}

void TestJoinRules::planConcat() {
    // A blank, a tab or a line break is part of a file name: every path is taken as it reads.
    const QList<JoinEntry> entries{{"/v/a.mp4 ", true},
                                   {" Deleted Section ", true},
                                   {"/v/nodur.mp4", false},
                                   {"/v/c.mp4\t", true},
                                   {" /v/d.mp4", true}};
    // The flag sorts entries: true goes to paths, false to leftOut, both in list order. The
    // removed marker lands in neither despite its true flag. SectionPaths ignores the flag, so
    // nodur.mp4 stays in its result.
    const ConcatPlan plan = PlanConcat(entries);
    QCOMPARE(plan.paths, QStringList({"/v/a.mp4 ", "/v/c.mp4\t", " /v/d.mp4"}));
    QCOMPARE(plan.leftOut, QStringList({"/v/nodur.mp4"}));
    QCOMPARE(SectionPaths(entries), QStringList({"/v/a.mp4 ", "/v/nodur.mp4", "/v/c.mp4\t", " /v/d.mp4"}));
}

void TestJoinRules::commandLinesReachFfmpegWhole_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/v/a.mp4";
    QTest::newRow("blank quote backslash") << "/my v/say \"hi\" \\ it's.mp4";
    QTest::newRow("dollar semicolon") << "/v/$HOME;rm x.mp4";
}

void TestJoinRules::commandLinesReachFfmpegWhole() {
    QFETCH(QString, path);
    // Splitting the built line must give the path back as exactly one argument, with quotes,
    // backslashes and dollar signs unchanged.
    QCOMPARE(SplitCommandLine(ConcatCommandLine("/p q/ffmpeg", "/p q/files.txt", path)),
             QStringList({"/p q/ffmpeg", "-f", "concat", "-safe", "0", "-i", "/p q/files.txt", "-c", "copy",
                          "-y", path}));
    QCOMPARE(SplitCommandLine(RemuxCommandLine("/p q/ffmpeg", path, "/v/intermediate01.ts")),
             QStringList({"/p q/ffmpeg", "-i", path, "-c", "copy", "-bsf:v", "h264_mp4toannexb", "-f",
                          "mpegts", "-y", "/v/intermediate01.ts"}));
    // A round trip would still pass if quoting and splitting changed together, so the literal text
    // is fixed here too.
    QCOMPARE(ConcatCommandLine("/p/ffmpeg", "/p/files.txt", "/o.mp4"),
             QString("\"/p/ffmpeg\" -f concat -safe 0 -i \"/p/files.txt\" -c copy -y \"/o.mp4\""));
}

void TestJoinRules::verdict_data() {
    QTest::addColumn<std::optional<int>>("exitCode");
    QTest::addColumn<QString>("outputs");
    // -1 means there is no file, 0 an empty one.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("written"); // the file differs from what stood there before the run
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("cause");
    QTest::newRow("good") << std::optional<int>(0) << "" << qint64(100) << true << true << "";
    QTest::newRow("not started: the tool's path") << std::optional<int>() << "" << qint64(-1) << false
                                                  << false << "ffmpeg could not be started: /p q/ffmpeg";
    // A nonzero status fails the run even with a written file of 100 bytes. The output breaks at
    // \r\n, \n and a lone \r; frame=1 and the blank lines drop out, the error line c moves to the
    // front, and a and b keep their order.
    QTest::newRow("status 1: errors first, no progress line")
        << std::optional<int>(1) << "a\r\nb\nframe=1\rc: No such file\n\n"
        << qint64(100) << true << false << "ffmpeg ended with status 1.\nc: No such file\na\nb";
    QTest::newRow("killed") << std::optional<int>(137) << "" << qint64(-1) << false << false
                            << "ffmpeg ended with status 137.";
    QTest::newRow("no file") << std::optional<int>(0) << "" << qint64(-1) << false << false
                             << "ffmpeg wrote no file.";
    // Status 0 and a size of 100 are not enough: the file may be an earlier one, which is why
    // written is a separate input.
    QTest::newRow("existing file left as it was")
        << std::optional<int>(0) << "" << qint64(100) << false << false
        << "ffmpeg wrote nothing: the existing file is as it was.";
    QTest::newRow("empty file") << std::optional<int>(0) << "" << qint64(0) << true << false
                                << "ffmpeg wrote an empty file.";
}

void TestJoinRules::verdict() {
    QFETCH(std::optional<int>, exitCode);
    QFETCH(QString, outputs);
    QFETCH(qint64, size);
    QFETCH(bool, written);
    QFETCH(bool, succeeded);
    QFETCH(QString, cause);
    const ToolRun run{exitCode, outputs, size, written};
    QCOMPARE(RunSucceeded(run), succeeded);
    // Asked for successful runs as well, where the cause must be empty. The tool's path shows up
    // in the text just for the run that never started.
    QCOMPARE(FailureCause(run, QStringLiteral("/p q/ffmpeg")), cause);
}

QTEST_GUILESS_MAIN(TestJoinRules)
#include "test_join_rules.moc"
