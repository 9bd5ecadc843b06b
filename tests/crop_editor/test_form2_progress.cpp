/*
 * Checks how ffmpeg's output text turns into a time, a percentage, bar positions and captions. The
 * two text functions are tested alone from tables. Then chunks go straight into the output handler
 * of a window whose timer is off, which makes each result depend on the fed text alone. A last
 * test runs a real job and compares the movements of both bars. The video's duration has to be in
 * the state before the window is made, since the bars take their range from it.
 */
#include "crop_editor/crop_progress.h"
#include "fixtures/crop_job_fixture.h"
#include "fixtures/media.h"

#include <QDir>
#include <QtTest>

using testmedia::VideoSpec;

namespace {

const char *const CroppingVideo = "% Complete: Status: Cropping Video";

// Takes the number without its percent sign: "50.00" gives "Progress: 50.00% Complete: Status:
// Cropping Video".
QString progressStatus(const QString &percent) {
    return QStringLiteral("Progress: ") + percent + QLatin1String(CroppingVideo);
}

} // namespace

class Form2ProgressTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;

    // A window that runs no job: its handler is fed by the test.
    std::unique_ptr<CropJob> idleWindow(MainWindowFixture &f, const QString &duration) {
        f.state.VideoDurationText = duration;
        auto job = std::make_unique<CropJob>(f, false);
        // A tick would otherwise start a job, whose statuses would mix with the fed chunks.
        job->window->Timer1->setEnabled(false);
        return job;
    }
    // Gives the handler a local copy, so the test's chunk stays as it is whatever the handler does
    // with its argument.
    static void feed(Form2 &w, const QString &chunk) {
        QString text = chunk;
        w.objDOS_ReceiveOutputs(text);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
    }

    // The rows fix the rule: find the first "time" in capitals or small letters, skip one more
    // character and take up to eight. The result is not checked for being a time; the handler has
    // to cope with that.
    void timeTextOfAChunk_data() {
        QTest::addColumn<QString>("chunk");
        QTest::addColumn<QString>("expected");
        QTest::newRow("progress line")
            << "frame=  156 fps=0.0 q=28.0 size=       0kB time=00:01:23.45 bitrate=   0.1kbits/s\r"
            << "00:01:23";
        QTest::newRow("capitals") << "TIME=00:00:07.00"
                                  << "00:00:07";
        QTest::newRow("first of two") << "time=00:00:01.00 time=00:00:09.00"
                                      << "00:00:01";
        // The key is found inside "creation_time". Of the three blanks after it one is skipped,
        // and the next eight characters are two blanks, the colon, a blank and 2024.
        QTest::newRow("inside creation_time")
            << "    creation_time   : 2024-01-02T03:04:05.000000Z\n  Duration: 00:00:10.00"
            << "  : 2024";
        QTest::newRow("cut short by the chunk's end") << "speed=1x time=00:0"
                                                      << "00:0";
        // Gives the same empty text as a chunk without the key.
        QTest::newRow("nothing after the key") << "bitrate=1 time="
                                               << "";
        QTest::newRow("no key") << "Stream #0:0 -> #0:0 (h264 (native) -> h264 (libx264))\n"
                                << "";
        QTest::newRow("end of stream") << ""
                                       << "";
    }
    void timeTextOfAChunk() {
        QFETCH(QString, chunk);
        QFETCH(QString, expected);
        QCOMPARE(ProgressTimeText(chunk), expected);
    }

    // The percentage is 100 * position / maximum with two decimals and at least two digits before
    // the point: 36 of 3600 is 1, written "01.00".
    void percentageText_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing yet") << 0 << 100 << "00.00";
        QTest::newRow("36 of an hour") << 36 << 3600 << "01.00";
        QTest::newRow("half of 100 s") << 50 << 100 << "50.00";
        QTest::newRow("a fraction") << 11 << 200 << "05.50";
        QTest::newRow("a third") << 1 << 3 << "33.33";
        // 66.666... becomes 66.67, so the value is rounded and not cut off.
        QTest::newRow("two thirds") << 2 << 3 << "66.67";
        QTest::newRow("all") << 10 << 10 << "100.00";
    }
    void percentageText() {
        QFETCH(int, position);
        QFETCH(int, maximum);
        QFETCH(QString, expected);
        QCOMPARE(ProgressPercentText(position, maximum), expected);
    }

    // Chunks fed one after the other into a window whose bar ranges over the video's seconds.
    void handlerMovesBothBarsAndRewritesTheStatus_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("status");
        // The text the window shows before a chunk with the key arrives; it must remain when no
        // such chunk comes.
        const QString design = QStringLiteral("Progress: 00.00 % Complete: Status: Getting Crop Regions");
        // 00:01:40 makes a range of 100, so seconds and percent are the same number in the rows
        // with this duration.
        QTest::newRow("100 s, half way") << "00:01:40" << QStringList{"frame= 9 time=00:00:50.00 bitrate=1"}
                                         << 50 << progressStatus("50.00");
        QTest::newRow("an hour, 36 s")
            << "01:00:00" << QStringList{"time=00:00:36.00"} << 36 << progressStatus("01.00");
        // The text found in the header is no time, so the bars stay at 0, but finding the key is
        // enough to rewrite the status.
        QTest::newRow("header with creation_time: no move, status rewritten")
            << "00:01:40" << QStringList{"    creation_time   : 2024-01-02T03:04:05.000000Z\n"} << 0
            << progressStatus("00.00");
        QTest::newRow("creation_time after progress keeps the position")
            << "00:01:40" << QStringList{"time=00:00:20.00", "  creation_time : 2024-01-02"} << 20
            << progressStatus("20.00");
        // 00:02:00 is 120 s, more than the range of 100, so the position from the chunk before,
        // 30, is kept.
        QTest::newRow("beyond the maximum: no move")
            << "00:01:40" << QStringList{"time=00:00:30.00", "time=00:02:00.00"} << 30
            << progressStatus("30.00");
        QTest::newRow("cut short: no move")
            << "00:01:40" << QStringList{"time=00:00:40.00", "time=00:0"} << 40 << progressStatus("40.00");
        QTest::newRow("no time key changes nothing")
            << "00:01:40" << QStringList{"Stream mapping:\n", ""} << 0 << design;
        // Without a duration the bar keeps its range of 100, and 00:01:15 gives 75.
        QTest::newRow("no duration: design range 0 to 100")
            << "" << QStringList{"time=00:01:15.00"} << 75 << progressStatus("75.00");
        // A smaller time is accepted: the handler does not hold the bar at the highest position
        // reached.
        QTest::newRow("moving back with a shorter time")
            << "00:01:40" << QStringList{"time=00:00:40.00", "time=00:00:10.00"} << 10
            << progressStatus("10.00");
    }
    void handlerMovesBothBarsAndRewritesTheStatus() {
        QFETCH(QString, duration);
        QFETCH(QStringList, chunks);
        QFETCH(int, position);
        QFETCH(QString, status);
        MainWindowFixture f(m_tools);
        auto job = idleWindow(f, duration);
        Form2 &w = *job->window;
        for (const QString &chunk : chunks)
            feed(w, chunk);
        QCOMPARE(w.pbar->Value(), position);
        QCOMPARE(f.form->pbar->Value(), position);
        // Equal positions show equal progress just when both bars have the same range.
        QCOMPARE(f.form->pbar->Max(), w.pbar->Max());
        QCOMPARE(w.Label1[2]->Caption(), status);
    }

    void mainCaptionFollowsTheMinimizedFlag() {
        MainWindowFixture f(m_tools);
        auto job = idleWindow(f, QStringLiteral("00:00:40"));
        Form2 &w = *job->window;
        f.state.MainWindowMinimized = true;
        feed(w, QStringLiteral("time=00:00:17.00"));
        // 17 of 40 seconds is 42.5 percent.
        QCOMPARE(f.form->Caption(), QStringLiteral("Crop: 42.50%"));
        // A chunk without the key leaves the caption.
        feed(w, QStringLiteral("Stream mapping:\n"));
        QCOMPARE(f.form->Caption(), QStringLiteral("Crop: 42.50%"));
        // The header's creation_time rewrites it with the unchanged percentage.
        f.form->setCaption(QStringLiteral("something else"));
        // The key is there but no time follows it, so the position stays at 17 and the same
        // percentage is written over the other text.
        feed(w, QStringLiteral("creation_time : 2024"));
        QCOMPARE(f.form->Caption(), QStringLiteral("Crop: 42.50%"));
        f.state.MainWindowMinimized = false;
        feed(w, QStringLiteral("time=00:00:20.00"));
        // The name comes back with the next chunk that has the key, not at the moment the flag is
        // cleared.
        QCOMPARE(f.form->Caption(), QStringLiteral("Quorvel"));
        f.state.MainWindowMinimized = true;
        feed(w, QStringLiteral("time=00:00:40.00"));
        QCOMPARE(f.form->Caption(), QStringLiteral("Crop: 100.00%"));
        // The percentage caption stays after the end of the stream.
        feed(w, QString());
        QCOMPARE(f.form->Caption(), QStringLiteral("Crop: 100.00%"));
    }

    void realJobMovesBothBarsUpToTheMaximum() {
        // Large frames so that ffmpeg reports progress more than once.
        const QString video =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("ten.mp4"), VideoSpec{1920, 1080, 10, true});
        QVERIFY(!video.isEmpty());
        MainWindowFixture f(m_tools);
        f.load(video);
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:10"));
        f.state.OutputFilePath = QDir(m_dir.path()).filePath(QStringLiteral("ten-cropped.mp4"));
        f.state.CropFilterArgs = QStringLiteral("1915:1075:0:0");
        // A position left from before, so that the check for 0 shows that making the job window
        // resets the main bar.
        f.form->pbar->setValue(7);
        CropJob job(f);
        Form2 &w = *job.window;
        QCOMPARE(w.pbar->Max(), 10);
        QCOMPARE(f.form->pbar->Max(), 10);
        QCOMPARE(f.form->pbar->Value(), 0);
        QList<int> window, main;
        // Connected after the window is made, so the reset to 0 is not in the lists. The signal
        // comes just when the value changes, so repeated times add no entry.
        connect(w.pbar, &QProgressBar::valueChanged, this, [&](int v) { window << v; });
        connect(f.form->pbar, &QProgressBar::valueChanged, this, [&](int v) { main << v; });
        QVERIFY(job.waitForEnd());
        QCOMPARE(job.status(), QStringLiteral("Progress: 100 % Complete: Status: Cropping Successful"));
        // With fewer than two positions the check for rising values below would compare nothing.
        QVERIFY2(window.size() >= 2, qPrintable(job.statuses.join(QLatin1Char('\n'))));
        for (qsizetype i = 1; i < window.size(); ++i)
            QVERIFY2(window[i] > window[i - 1], qPrintable(job.statuses.join(QLatin1Char('\n'))));
        QCOMPARE(window.constLast(), 10);
        // The main bar must have gone through the same positions in the same order, not merely
        // have ended at the same one.
        QCOMPARE(main, window);
        // The last progress status comes right before the final one and already shows the full
        // percentage.
        QCOMPARE(job.statuses[job.statuses.size() - 2], progressStatus("100.00"));
        // Both bars keep their last positions after the job.
        QCOMPARE(w.pbar->Value(), 10);
        QCOMPARE(f.form->pbar->Value(), 10);
        // The minimized flag was not set here, so the job must leave the program's name in the
        // caption.
        QCOMPARE(f.form->Caption(), QStringLiteral("Quorvel"));
    }
};

QTEST_MAIN(Form2ProgressTest)
#include "test_form2_progress.moc"
