/*
 * Runs crop jobs through a Form2 window, some with the real ffmpeg and some with small fake
 * scripts, and checks statuses, message box, output file and both windows afterwards. A test first
 * puts CropFilterArgs and OutputFilePath into the fixture's state and then builds a CropJob from
 * it; the job itself starts later, from Timer1's ticks, while the test turns the event loop. Tests
 * that interrupt a job watch Label1[2] for its first progress status and queue the interruption
 * with a zero timer, so that it runs inside the job's own event handling. The source videos are
 * made once and shared by the tests.
 */
#include "fixtures/crop_job_fixture.h"
#include "fixtures/media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using testmedia::VideoSpec;

namespace {

// Compared as a whole, blanks included: this text has a blank before the percent sign, while the
// progress and failed statuses matched below have none.
const QString Starting = QStringLiteral("Progress: 000 % Complete: Status: Starting...");
const QString Cropping = QStringLiteral("Progress: 00.00 % Complete: Status: Cropping...");
const QString Successful = QStringLiteral("Progress: 100 % Complete: Status: Cropping Successful");
const QString ErrorText = QStringLiteral("An Error Occurred trying to crop the Video.");

// The percentage reached before a failure differs from run to run, so the pattern accepts two or
// three digits before the point: both 00.00% and 100.00% match.
bool isFailedStatus(const QString &status) {
    static const QRegularExpression failed(
        QStringLiteral("^Progress: [0-9]{2,3}\\.[0-9]{2}% Complete: Status: Cropping Failed$"));
    return failed.match(status).hasMatch();
}

// Does not match the two opening statuses, so the tests that interrupt a job can take the first
// match as the sign that ffmpeg's output is being handled.
bool isProgressStatus(const QString &status) {
    static const QRegularExpression progress(
        QStringLiteral("^Progress: [0-9]{2,3}\\.[0-9]{2}% Complete: Status: Cropping Video$"));
    return progress.match(status).hasMatch();
}

// A file that can't be opened gives the same empty result as an empty file.
QByteArray contents(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class Form2JobTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    // Exists but stays empty, so looking for ffmpeg in it fails at the start of the program and
    // not at the folder.
    QString m_noTools;
    QString m_short; // 640 x 360, 2 s, with sound
    QString m_long;  // 1920 x 1080, 10 s: reports progress several times
    // 1920 x 1080, 160 s: ffmpeg takes half a minute or more for the whole, a stopped job well under 5 s
    QString m_longer;

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Removes what an earlier test or row may have left under this name. ffmpeg refuses to write
    // over an existing output, and the checks that no file remains would otherwise see the old
    // one.
    QString fresh(const QString &name) const {
        QFile::remove(path(name));
        return path(name);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(path(QStringLiteral("tools")));
        m_noTools = path(QStringLiteral("no tools"));
        QDir().mkpath(m_noTools);
        m_short =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("short.mp4"), VideoSpec{640, 360, 2, true});
        m_long =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("long.mp4"), VideoSpec{1920, 1080, 10, true});
        // Needs m_long to be made first: 16 times its 10 s gives the 160 s.
        m_longer = testmedia::repeatVideo(m_dir.path(), QStringLiteral("longer.mp4"), m_long, 16);
        // An empty name means that a video could not be made. A failure here makes Qt Test skip
        // the test functions, which could not run without the videos.
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty() && !m_longer.isEmpty());
    }

    void cropsTheFramedRectangleWithStatusesInOrder() {
        MainWindowFixture f(m_tools);
        f.load(m_short);
        // The left bar 100 pixels right and the top bar 50 down, as the Crop command builds it.
        f.state.CropFilterArgs = QStringLiteral("535:305:100:50");
        // The rectangle is width:height:x:y, so it reaches from x 100 to 635 and from y 50 to 355,
        // inside the 640 x 360 frame. The blank in the output name must survive on the way to
        // ffmpeg.
        f.state.OutputFilePath = fresh(QStringLiteral("framed copy.mp4"));
        CropJob job(f);
        Form2 &w = *job.window;
        // Stays empty if the cropping status never appears or no event is handled during the run,
        // and then the comparison with the wait cursor fails.
        std::optional<Qt::CursorShape> cursorWhileRunning;
        connect(w.Label1[2], &forms::Label::Change, this, [&] {
            // Read at the first look at pending events during the run.
            if (w.Label1[2]->Caption() == Cropping)
                QTimer::singleShot(0, this, [&] { cursorWhileRunning = w.cursor().shape(); });
        });
        QVERIFY(job.waitForEnd());

        // Guards the indexing that follows: a successful job has at least the starting, cropping
        // and final statuses. With exactly three, the loop over the progress statuses has nothing
        // to check.
        QVERIFY2(job.statuses.size() >= 3, qPrintable(job.statuses.join(QLatin1Char('\n'))));
        QCOMPARE(job.statuses[0], Starting);
        QCOMPARE(job.statuses[1], Cropping);
        QCOMPARE(job.statuses.constLast(), Successful);
        for (qsizetype i = 2; i < job.statuses.size() - 1; ++i)
            QVERIFY2(isProgressStatus(job.statuses[i]), qPrintable(job.statuses[i]));
        QCOMPARE(cursorWhileRunning, std::optional<Qt::CursorShape>(Qt::WaitCursor));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        // After the end the run object is released and the timer is off, so no further tick can
        // start the job again.
        QVERIFY(!w.objDOS);
        QVERIFY(!w.Timer1->Enabled());
        QVERIFY(w.isVisible());
        QVERIFY(f.dialogs.messages.isEmpty());

        // Odd sizes come out one smaller: the encoder's picture format needs even ones.
        const testmedia::ProbeResult source = testmedia::probe(m_short);
        const testmedia::ProbeResult out = testmedia::probe(f.state.OutputFilePath);
        QCOMPARE(out.width, 534);
        QCOMPARE(out.height, 304);
        // Allows 0.04 s, the length of one frame at 25 frames per second, because the cut
        // re-encodes the video.
        QVERIFY2(std::abs(out.duration - source.duration) <= 1.0 / 25,
                 qPrintable(QStringLiteral("%1 vs %2").arg(out.duration).arg(source.duration)));
        QVERIFY(out.hasAudio);
    }

    void commandLineIsWhatWasConfirmedWithTheName() {
        // A fake ffmpeg that records its arguments, one per line, and writes the output file.
        const QString folder = path(QStringLiteral("recording"));
        const QString log = QDir(folder).filePath(QStringLiteral("args.log"));
        // The script appends to the log, so arguments of an earlier run would show up in front of
        // this run's.
        QFile::remove(log);
        // After the loop, $last holds the last argument, which is the output file. Something must
        // be written there: status 0 with a missing or empty file counts as a failed job.
        testmedia::writeScript(
            folder, QStringLiteral("ffmpeg"),
            QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; last=$a; done\n"
                           "echo frame > \"$last\"\n")
                .arg(log));
        MainWindowFixture f(m_tools);
        f.load(m_short);
        // Switched after the video is loaded with the usual tools, so the fake ffmpeg is there for
        // the crop job.
        f.state.setProgramFolder(folder);
        // A negative width must reach ffmpeg unchanged. The script does not interpret it, so the
        // job still succeeds here, while the real ffmpeg rejects such a width.
        f.state.CropFilterArgs = QStringLiteral("-12:40:300:10");
        // Quotes, a backslash and a semicolon would split or change the name if the command passed
        // through a shell or were cut apart at blanks.
        const QString output = fresh(QStringLiteral("out with 'blanks' \\ and ; more.mp4"));
        f.state.OutputFilePath = output;
        CropJob job(f);
        // Changed after load, before the second tick: the job keeps what was confirmed.
        f.form->Text1[1]->setText(path(QStringLiteral("in \"put\" $1.mp4")));
        f.state.CropFilterArgs = QStringLiteral("1:2:3:4");
        f.state.OutputFilePath = fresh(QStringLiteral("other.mp4"));
        QVERIFY(job.waitForEnd());
        QCOMPARE(job.status(), Successful);
        // Each argument ends with a line break, so the split leaves an empty part at the end,
        // which is dropped.
        const QStringList args =
            QString::fromUtf8(contents(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The list must match exactly. It holds no -y, which is why ffmpeg stops at an output file
        // that already exists.
        QCOMPARE(args, (QStringList{"-i", m_short, "-vf", "crop=-12:40:300:10", output}));
        // The window names the file that was written.
        QCOMPARE(job.window->Label1[1]->Caption(), output);
    }

    // The words "real", "none", "existing" and "under a file" are turned into folders and paths by
    // the test function; other text in the tools column becomes the body of a fake ffmpeg, and
    // other output names are made fresh.
    void failureIsReportedNotCalledSuccess_data() {
        QTest::addColumn<QString>("tools"); // "real", "none" or a fake ffmpeg's script
        QTest::addColumn<QString>("cropArgs");
        QTest::addColumn<QString>("output");    // "existing", "under a file" or a new name
        QTest::addColumn<QStringList>("cause"); // the box's lines after its first, in order
        // The expected text stops after the colon because the program's path follows it; the test
        // function checks that path separately.
        QTest::newRow("ffmpeg missing") << "none"
                                        << "100:100:0:0"
                                        << "missing.mp4" << QStringList{"ffmpeg could not be started: "};
        QTest::newRow("output exists") << "real"
                                       << "100:100:0:0"
                                       << "existing" << QStringList{"Not overwriting - exiting"};
        // A width of -20 is what results when one bar is dragged past the other. Both lines must
        // be in the box, the reason before ffmpeg's closing line.
        QTest::newRow("crossed bars")
            << "real"
            << "-20:100:0:0"
            << "crossed.mp4"
            << QStringList{"Invalid too big or non positive size for width '-20'", "Conversion failed!"};
        QTest::newRow("zero rectangle after Start Fresh") << "real"
                                                          << "0"
                                                          << "zero.mp4" << QStringList{"Conversion failed!"};
        QTest::newRow("folder is a file") << "real"
                                          << "100:100:0:0"
                                          << "under a file" << QStringList{"Not a directory"};
        // Progress lines end in a carriage return, so the cause follows on the same line as far as
        // line breaks go. The box must separate them and keep the cause without the progress text.
        // The 50000 bytes already written must be gone afterwards.
        QTest::newRow("full disk: half a file, then the cause")
            << "for a; do last=$a; done; head -c 50000 /dev/zero > \"$last\"\n"
               "printf 'frame=  41 fps=0.0 q=29.0 size=  256kB time=00:00:01.56 bitrate=1343.8kbits/s\\r'\n"
               "echo '[out#0/mp4 @ 0x5581] Error writing trailer: No space left on device'\n"
               "printf 'frame=  50 fps=0.0 q=-1.0 Lsize=  300kB time=00:00:02.00 bitrate=1\\r\\n'\n"
               "echo 'Conversion failed!'; exit 1"
            << "100:100:0:0"
            << "full.mp4" << QStringList{"No space left on device", "Conversion failed!"};
        // The shell kills itself, so there is no exit status and no closing message from ffmpeg.
        // The expected line has to come from the program, and the unfinished progress line must
        // not be shown as the cause.
        QTest::newRow("killed mid-job")
            << "for a; do last=$a; done; echo data > \"$last\"\n"
               "printf 'frame=  41 fps=0.0 time=00:00:01.56 bitrate=1\\r'; kill -9 $$"
            << "100:100:0:0"
            << "killed.mp4" << QStringList{"ffmpeg was ended by signal 9."};
        // Status 0 alone does not make a success: without an output file the job has failed, and
        // the box shows what ffmpeg printed.
        QTest::newRow("status 0, nothing written") << "echo 'said nothing wrong'"
                                                   << "100:100:0:0"
                                                   << "silent.mp4" << QStringList{"said nothing wrong"};
        // The colon command creates a file of 0 bytes. It counts as no output and must be removed
        // like a partial file.
        QTest::newRow("status 0, empty file") << "for a; do last=$a; done; : > \"$last\"; echo 'empty output'"
                                              << "100:100:0:0"
                                              << "empty.mp4" << QStringList{"empty output"};
        // The opposite case: the file has content, but status 1 makes the job a failure and the
        // file has to go.
        QTest::newRow("file written, status 1")
            << "for a; do last=$a; done; echo x > \"$last\"; echo bad; exit 1"
            << "100:100:0:0"
            << "half.mp4" << QStringList{"bad"};
    }
    void failureIsReportedNotCalledSuccess() {
        QFETCH(QString, tools);
        QFETCH(QString, cropArgs);
        QFETCH(QString, output);
        QFETCH(QStringList, cause);
        MainWindowFixture f(m_tools);
        f.load(m_short);
        if (tools == QLatin1String("none")) {
            f.state.setProgramFolder(m_noTools);
        } else if (tools != QLatin1String("real")) {
            // Named after the row, so that each script gets a folder of its own.
            const QString folder = path(QStringLiteral("fake ") + QTest::currentDataTag());
            testmedia::writeScript(folder, QStringLiteral("ffmpeg"), tools);
            f.state.setProgramFolder(folder);
        }
        // Filled just for the "existing" row. Its content decides at the end whether the output
        // must be unchanged or must not exist.
        QByteArray before;
        if (output == QLatin1String("existing")) {
            output = path(QStringLiteral("existing.mp4"));
            QFile existing(output);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("an earlier crop\n");
            existing.close();
            before = contents(output);
        } else if (output == QLatin1String("under a file")) {
            const QString file = path(QStringLiteral("file.txt"));
            // Opening for writing creates a plain file, and the temporary object closes it at
            // once. A path below it can't be created, which gives "Not a directory".
            QFile(file).open(QIODevice::WriteOnly);
            output = QDir(file).filePath(QStringLiteral("out.mp4"));
        } else {
            output = fresh(output);
        }
        f.state.CropFilterArgs = cropArgs;
        f.state.OutputFilePath = output;
        CropJob job(f);
        QVERIFY(job.waitForEnd());

        QVERIFY2(isFailedStatus(job.status()), qPrintable(job.status()));
        QVERIFY(!job.statuses.contains(Successful));
        QCOMPARE(f.dialogs.messages.size(), 1);
        const forms::MessageRequest &box = f.dialogs.messages[0];
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        QCOMPARE(lines[0], ErrorText);
        // At most a few lines, none of them a progress line; the expected ones in their order.
        QVERIFY2(lines.size() >= 2 && lines.size() <= 5, qPrintable(box.text));
        // Starts after the fixed first line. The position stays on a matched line, so the next
        // expected text is looked for there or further down but not above, which keeps the order.
        qsizetype at = 1;
        for (const QString &expected : cause) {
            while (at < lines.size() && !lines[at].contains(expected))
                ++at;
            QVERIFY2(at < lines.size(), qPrintable(expected + QStringLiteral(" in:\n") + box.text));
        }
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QLatin1String("time=")), qPrintable(line));
        // Completes the check of the "could not be started" line: it must end in the full path
        // that was tried.
        if (tools == QLatin1String("none"))
            QVERIFY(lines[1].endsWith(f.state.toolPath(QStringLiteral("ffmpeg"))));
        QCOMPARE(box.buttons, forms::MsgButtons::OK);
        QCOMPARE(box.icon, forms::MsgIcon::None);
        QVERIFY(box.title.isEmpty());
        QCOMPARE(job.window->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!job.window->objDOS);
        QVERIFY(!job.window->Timer1->Enabled());
        QVERIFY(job.window->isVisible());
        // A failure must not leave the two bars at different positions.
        QCOMPARE(f.form->pbar->Value(), job.window->pbar->Value());
        if (!before.isEmpty())
            QCOMPARE(contents(output), before); // an earlier file is never touched
        else
            QVERIFY2(!QFileInfo::exists(output), "the failed job's partial file is gone");
    }

    // Cancel, the title-bar close and Start Fresh all close the window; each ends the job.
    void cancelDuringTheJobStopsFfmpegAndLeavesNoFile() {
        MainWindowFixture f(m_tools);
        f.load(m_longer);
        f.state.CropFilterArgs = QStringLiteral("1915:1075:0:0");
        f.state.OutputFilePath = fresh(QStringLiteral("cancelled.mp4"));
        CropJob job(f);
        // Turns null when the window deletes itself, which is the sign the wait below looks for.
        QPointer<Form2> w = job.window;
        int mainBarAtClose = -1;
        QString captionAtClose;
        bool hiddenAfterClose = false;
        QList<int> mainBarAfterClose;
        QElapsedTimer sinceClose;
        std::shared_ptr<DOSOutputs> runner;
        // The elapsed timer doubles as a flag: it becomes valid at the first progress status, so
        // later ones don't queue a second click.
        connect(w->Label1[2], &forms::Label::Change, this, [&] {
            if (sinceClose.isValid() || !isProgressStatus(w->Label1[2]->Caption()))
                return;
            sinceClose.start();
            // Shares ownership of the run object, so its state and exit code can still be read
            // after the window that held it is gone.
            runner = w->objDOS->shared_from_this();
            // Runs at the handler's next look at pending events, as a click would.
            QTimer::singleShot(0, this, [&] {
                const QPoint at = w->Label2->mapTo(w, w->Label2->rect().center());
                QTest::mouseMove(w->windowHandle(), at);
                QTest::mousePress(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                // At this point the window must be hidden but still there, because the run it
                // started has not returned yet. The null check comes first in case it is already
                // deleted.
                hiddenAfterClose = !w.isNull() && !w->isVisible();
                mainBarAtClose = f.form->pbar->Value();
                captionAtClose = f.form->Caption();
                // Connected after the click, so the list collects just the changes that a
                // cancelled run would still make to the main window's bar.
                connect(f.form->pbar, &QProgressBar::valueChanged, this,
                        [&](int v) { mainBarAfterClose << v; });
            });
        });
        // With this flag set, a handled progress chunk writes the percentage into the main
        // window's caption, so an update after the click would show in the caption comparison.
        f.state.MainWindowMinimized = true;
        // The window deletes itself once the run has read ffmpeg's output to the end.
        QVERIFY(QTest::qWaitFor([&] { return w.isNull(); }, 180000));
        QVERIFY(sinceClose.isValid());
        QVERIFY(hiddenAfterClose);
        // ffmpeg ended well before its 160 s of 1080p, and no process is left.
        QVERIFY2(sinceClose.elapsed() < 5000, qPrintable(QString::number(sinceClose.elapsed())));
        QVERIFY(!runner->IsRunning());
        // Passes for a non-zero code and also for no code at all, as a stopped process may have
        // none. Just a regular end with 0 would mean that ffmpeg was not stopped.
        QVERIFY(runner->ExitCode() != std::optional<int>(0));
        QVERIFY(f.state.cropJobWindow.isNull());
        // The bar counts seconds of video, so the click came within the first 10 of 160.
        QVERIFY(mainBarAtClose < 10);
        QVERIFY(mainBarAfterClose.isEmpty());
        QCOMPARE(f.form->Caption(), captionAtClose);
        QVERIFY2(job.status().endsWith(QLatin1String("% Complete: Status: Cropping Cancelled")),
                 qPrintable(job.status()));
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(f.state.OutputFilePath));
    }

    void mainWindowDestroyedDuringTheJobEndsIt() {
        // Held by pointer so that the main window can be destroyed on its own while the fixture's
        // state and dialogs remain for the checks at the end.
        auto f = std::make_unique<MainWindowFixture>(m_tools);
        f->load(m_long);
        f->state.CropFilterArgs = QStringLiteral("1915:1075:0:0");
        f->state.OutputFilePath = fresh(QStringLiteral("orphaned.mp4"));
        auto job = std::make_unique<CropJob>(*f);
        QPointer<Form2> w = job->window;
        bool destroyed = false;
        std::shared_ptr<DOSOutputs> runner;
        connect(w->Label1[2], &forms::Label::Change, this, [&] {
            if (destroyed || !isProgressStatus(w->Label1[2]->Caption()))
                return;
            // Taken before the window is destroyed, since the window's own reference goes with it.
            runner = w->objDOS->shared_from_this();
            QTimer::singleShot(0, this, [&] {
                f->form.reset(); // takes the crop-job window with it
                destroyed = true;
            });
        });
        // Seen only once the run has returned: it blocks this loop.
        QVERIFY(QTest::qWaitFor([&] { return destroyed; }, 180000));
        QVERIFY(w.isNull());
        QVERIFY(!runner->IsRunning());
        QVERIFY(f->dialogs.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(f->state.OutputFilePath));
    }

    // Closing a window during its run does not end that run's call at once, so a new job can start
    // and finish within it. The test records the order of events and checks that the earlier run,
    // when it finally returns, leaves the later job's window, bar and state alone.
    void newJobAfterCancelRunsNestedInsideTheEarlierRun() {
        MainWindowFixture f(m_tools);
        f.load(m_long);
        f.state.CropFilterArgs = QStringLiteral("1915:1075:0:0");
        const QString first = fresh(QStringLiteral("earlier.mp4"));
        const QString second = fresh(QStringLiteral("later.mp4"));
        f.state.OutputFilePath = first;
        CropJob earlier(f);
        QPointer<Form2> a = earlier.window;
        std::unique_ptr<CropJob> later;
        QStringList events;
        connect(a, &QObject::destroyed, this, [&] { events << QStringLiteral("earlier window gone"); });
        connect(a->Label1[2], &forms::Label::Change, this, [&] {
            // The pointer serves as a flag too: once the later job exists, further progress of the
            // earlier one queues nothing.
            if (later || !isProgressStatus(a->Label1[2]->Caption()))
                return;
            QTimer::singleShot(0, this, [&] {
                // The state's window pointer must be cleared by the close itself, while the closed
                // window still exists. If that check fails, it leaves just this lambda, so no
                // later job is made and the check after the wait fails as well.
                a->close();
                // What an accepted Crop does once the window is gone.
                QVERIFY(f.state.cropJobWindow.isNull());
                f.state.OutputFilePath = second;
                f.state.CropFilterArgs = QStringLiteral("640:360:0:0");
                later = std::make_unique<CropJob>(f);
                connect(later->window->Label1[2], &forms::Label::Change, this, [&] {
                    if (later->window->Label1[2]->Caption() == Successful)
                        events << QStringLiteral("later job done");
                });
                // Its two ticks, as they come while the earlier run lets events through: the later
                // job runs here, inside the earlier run's wait.
                later->window->Timer1_Timer();
                // The second tick runs the job and returns when it has ended, so the entry after
                // it must follow "later job done".
                later->window->Timer1_Timer();
                events << QStringLiteral("later run returned");
            });
        });
        QVERIFY(QTest::qWaitFor([&] { return a.isNull(); }, 180000));
        QVERIFY(later);
        // The earlier window comes last because it can't be deleted before the nested calls have
        // returned to its run.
        QCOMPARE(events, (QStringList{"later job done", "later run returned", "earlier window gone"}));
        // The earlier run's end changed nothing on screen.
        QCOMPARE(later->status(), Successful);
        QVERIFY(later->window->isVisible());
        // The end of the earlier run must not clear or replace the pointer, which now belongs to
        // the later job.
        QCOMPARE(f.state.cropJobWindow, later->window);
        // The later job's full length, 10 s, must still be shown; a reset by the earlier run would
        // change it.
        QCOMPARE(f.form->pbar->Value(), 10);
        QVERIFY(f.dialogs.messages.isEmpty());
        // The earlier job was stopped by its Cancel and left no file.
        QVERIFY(!QFileInfo::exists(first));
        QCOMPARE(testmedia::probe(second).width, 640);
    }
};

QTEST_MAIN(Form2JobTest)
#include "test_form2_job.moc"
