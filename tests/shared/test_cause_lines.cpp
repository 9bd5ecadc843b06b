/*
 * Compares the lines that CauseLines picks from ffmpeg output with exact lists, so the choice, the
 * order and the wording all count. ffmpegFailures feeds it whole captured outputs with an explicit
 * line count, to show that the rules hold on real text. rulesOnShortOutputs feeds it small made-up
 * outputs with the default count, so that a failing row points to a single rule.
 */
#include "shared/captured_ffmpeg_output.h"
#include "shared/cause_lines.h"

#include <QTest>

class TestCauseLines : public QObject {
    Q_OBJECT

private slots:
    void ffmpegFailures_data();
    void ffmpegFailures();
    void rulesOnShortOutputs_data();
    void rulesOnShortOutputs();
};

// The real tool's output in each failure a crop or a join meets: the box names the cause.
void TestCauseLines::ffmpegFailures_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    // Puts the captured banner before the output, so these rows also check that no banner line is
    // taken for a cause.
    const auto real = [](const char *rest) { return QString::fromUtf8(captured::Banner) + rest; };
    QTest::newRow("crop, full disk: no statistics")
        << real(captured::FullDiskCrop) << 4
        << QStringList{"av_interleaved_write_frame(): No space left on device",
                       "Error writing trailer of full/out.mp4: No space left on device",
                       "Error closing file full/out.mp4: No space left on device", "Conversion failed!"};
    QTest::newRow("crop, disk full before the header")
        << real(captured::FullDiskBeforeTheHeader) << 4
        << QStringList{"Could not write header for output file #0 (incorrect codec parameters ?): No space "
                       "left on device",
                       "Error initializing output stream 0:0 --", "Conversion failed!"};
    // The count is an upper limit: four lines are allowed, but one is expected, and nothing from
    // the rest of the output may fill the list.
    QTest::newRow("crop stopped by SIGTERM: no side data")
        << real(captured::StoppedCrop) << 4 << QStringList{"Exiting normally, received signal 15."};
    QTest::newRow("crop to an existing output: no stream metadata")
        << real(captured::ExistingOutput) << 4
        << QStringList{"File 'exists.mp4' already exists. Overwrite? [y/N] Not overwriting - exiting"};
    // The address in brackets is part of the captured text and is compared as it stands, so a new
    // capture of this failure needs new expected lines.
    QTest::newRow("crossed bars: the cause stays, and how it ended")
        << real(captured::CrossedBars) << 4
        << QStringList{
               "[Parsed_crop_0 @ 0x556a11d5d880] Invalid too big or non positive size for width '-14' "
               "or height '100'",
               "[Parsed_crop_0 @ 0x556a11d5d880] Failed to configure input pad on Parsed_crop_0",
               "Error reinitializing filters!", "Conversion failed!"};
    // Passed without the banner, and the only row with a count of 1, where a single line has to
    // carry the cause.
    QTest::newRow("probe of a text file, one line: the last")
        << QString::fromUtf8(captured::TextProbe) << 1
        << QStringList{"text.mp4: Invalid data found when processing input"};
    QTest::newRow("join stopped by SIGTERM: no progress line")
        << real(captured::StoppedJoin) << 4 << QStringList{"Exiting normally, received signal 15."};
    QTest::newRow("join, full disk")
        << real(captured::FullDiskJoin) << 4
        << QStringList{"av_interleaved_write_frame(): No space left on device",
                       "Error writing trailer of full/joined.mp4: No space left on device",
                       "Error closing file full/joined.mp4: No space left on device", "Conversion failed!"};
    QTest::newRow("remux of a text file")
        << real(captured::RemuxOfAText) << 4
        << QStringList{"notes.txt: Invalid data found when processing input"};
}

void TestCauseLines::ffmpegFailures() {
    QFETCH(QString, output);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QCOMPARE(CauseLines(output, count), expected);
}

void TestCauseLines::rulesOnShortOutputs_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("expected");
    // Progress lines end in a bare carriage return, others in a newline or in both. The error
    // follows directly after a carriage return, so splitting at newlines alone would join it to
    // the progress text before it.
    QTest::newRow("full disk: the cause before the summary")
        << "frame=  41 fps=0.0 q=29.0 size=  256kB time=00:00:01.56 bitrate=1343.8kbits/s\r"
           "[out#0/mp4 @ 0x1] Error writing trailer: No space left on device\n"
           "frame=  50 fps=0.0 q=-1.0 Lsize=  300kB time=00:00:02.00\r\nConversion failed!\n"
        << QStringList{"[out#0/mp4 @ 0x1] Error writing trailer: No space left on device",
                       "Conversion failed!"};
    // Three of the six lines state an error and come first, in their own order. One of the four
    // places is left, and it goes to "c", the last of the other lines, although it was printed
    // before the errors.
    QTest::newRow("errors before the other lines, at most four")
        << "a\nb\nc\nError while filtering\nFailed to inject frame\nConversion failed!\n"
        << QStringList{"Error while filtering", "Failed to inject frame", "Conversion failed!", "c"};
    // Five errors compete for four places: the first three stay, the last one takes the fourth,
    // and "Error again" between them is dropped. The start tells the cause and the end tells how
    // the run finished.
    QTest::newRow("the first errors and the last")
        << "Error reinitializing filters!\nx: Invalid argument\nError while processing\nError again\n"
           "Conversion failed!\n"
        << QStringList{"Error reinitializing filters!", "x: Invalid argument", "Error while processing",
                       "Conversion failed!"};
    // The statistics carry the same kind of bracketed prefix as the cause, so the prefix alone
    // cannot decide whether a line is kept.
    QTest::newRow("encoder statistics after the cause")
        << "[Parsed_crop_0 @ 0x55e2] Invalid too big or non positive size\n"
           "[aac @ 0x55e2] Qavg: 101.068\n[aac @ 0x55e2] 2 frames left in the queue on closing\n"
           "Conversion failed!\n"
        << QStringList{"[Parsed_crop_0 @ 0x55e2] Invalid too big or non positive size", "Conversion failed!"};
    QTest::newRow("prompt and answer on one line, after the stream report")
        << "  Stream #0:0\nFile 'a.mp4' already exists. Overwrite? [y/N] Not overwriting - exiting\n"
        << QStringList{"File 'a.mp4' already exists. Overwrite? [y/N] Not overwriting - exiting"};
    // The repeat notice is dropped too, so the list holds the message alone and not how often it
    // came.
    QTest::newRow("a repeated message is said once")
        << "av_interleaved_write_frame(): No space left on device\n    Last message repeated 23 times\n"
        << QStringList{"av_interleaved_write_frame(): No space left on device"};
    // Lines known to be no cause are not used as a fallback either: with nothing else in the
    // output, the list is empty.
    QTest::newRow("the stream report, the key hint and progress are no cause")
        << "Stream mapping:\nPress [q] to stop, [?] for help\nframe= 250 time=00:00:10.00 speed=11x    \r"
           "size=  12kB time=00:00:01.00\r"
        << QStringList{};
    // With no error to prefer, the last four of the five lines are given in their original order,
    // which also shows that the default count is four.
    QTest::newRow("no error stated: the last lines") << "one\ntwo\nthree\nfour\nfive\n"
                                                     << QStringList{"two", "three", "four", "five"};
    // Lines that are empty or hold only blanks are skipped and take up no place, so the message
    // before them is still found.
    QTest::newRow("blank lines after it") << "x: Not a directory\n  \n\r\n"
                                          << QStringList{"x: Not a directory"};
    QTest::newRow("no output") << "" << QStringList{};
}

void TestCauseLines::rulesOnShortOutputs() {
    QFETCH(QString, output);
    QFETCH(QStringList, expected);
    // Called without a count, so these rows depend on the default; changing it would change the
    // rows that fill all four places.
    QCOMPARE(CauseLines(output), expected);
}

// Only text is handled here, so the test runs without a GUI application and needs no display.
QTEST_GUILESS_MAIN(TestCauseLines)
#include "test_cause_lines.moc"
