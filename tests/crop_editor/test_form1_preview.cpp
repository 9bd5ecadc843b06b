#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

using testmedia::VideoSpec;
using testmouse::clickOn;

namespace {

constexpr int Preview = 4;

QStringList commandLineOf(const QString &pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList argv = QString::fromLocal8Bit(file.readAll()).split(QChar(0));
    if (!argv.isEmpty() && argv.last().isEmpty())
        argv.removeLast();
    return argv;
}

// The process running `program` with `argument` among its arguments, or 0.
pid_t findProcess(const QString &program, const QString &argument) {
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        const QStringList argv = commandLineOf(entry);
        if (!argv.isEmpty() && argv[0] == program && argv.contains(argument))
            return pid;
    }
    return 0;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QString m_recording; // a fake ffplay that records its arguments
    QString m_argsFile;
    QString m_nested; // a fake ffplay that writes, waits, writes

    QString folder(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    QStringList recordedArguments() const {
        QFile file(m_argsFile);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        QStringList argv = QString::fromUtf8(file.readAll()).split(QChar(0));
        argv.removeLast(); // after the last terminator
        return argv;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Real ffplay runs without a display or sound device.
        qputenv("SDL_VIDEODRIVER", "dummy");
        qputenv("SDL_AUDIODRIVER", "dummy");
        m_tools = testmedia::makeToolFolder(folder(QStringLiteral("tools")));
        m_recording = folder(QStringLiteral("recording"));
        m_argsFile = QDir(m_recording).filePath(QStringLiteral("args"));
        testmedia::writeScript(m_recording, QStringLiteral("ffplay"),
                               QStringLiteral("printf '%s\\0' \"$@\" > '%1'\n"
                                              "echo 'preview says hello'")
                                   .arg(m_argsFile));
        m_nested = folder(QStringLiteral("nested"));
        testmedia::writeScript(m_nested, QStringLiteral("ffplay"),
                               QStringLiteral("echo \"start $4\"\nsleep 0.5\necho \"end $4\""));
    }

    void init() { QFile::remove(m_argsFile); }

    void commandLineReachesFfplayAsArguments_data() {
        QTest::addColumn<QString>("pathBox");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("crop"); // width, height, left, top
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("filter");
        const QString odd = folder(QStringLiteral("my \"odd\" $clip; it's (1).mp4"));
        QTest::newRow("empty path box, nothing read out yet")
            << QString() << "none" << QList<int>() << QString() << "crop=0:0:0:0";
        QTest::newRow("blanks, quotes, apostrophe, dollar, semicolon")
            << odd << "none" << QList<int>() << odd << "crop=0:0:0:0";
        // Blanks are part of a name: the path is used exactly as it stands.
        const QString blanked = QStringLiteral("  ") + odd + QStringLiteral(" ");
        QTest::newRow("surrounding blanks kept")
            << blanked << "none" << QList<int>() << blanked << "crop=0:0:0:0";
        QTest::newRow("crossed bars: negative numbers passed on")
            << odd << "state" << QList<int>{-12, 40, 300, 10} << odd << "crop=-12:40:300:10";
        QTest::newRow("large numbers are never grouped")
            << odd << "state" << QList<int>{1915, 1075, 1000, 2000} << odd << "crop=1915:1075:1000:2000";
        QTest::newRow("read-out of the design canvas")
            << odd << "read-out" << QList<int>() << odd << "crop=412:244:0:0";
    }
    void commandLineReachesFfplayAsArguments() {
        QFETCH(QString, pathBox);
        QFETCH(QString, setup);
        QFETCH(QList<int>, crop);
        QFETCH(QString, input);
        QFETCH(QString, filter);
        MainWindowFixture f(m_recording);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Text1[1]->setText(pathBox);
        if (setup == QLatin1String("state")) {
            f.state.CropWidth = crop[0];
            f.state.CropHeight = crop[1];
            f.state.CropLeft = crop[2];
            f.state.CropTop = crop[3];
        } else if (setup == QLatin1String("read-out")) {
            w.mnu_openVideo->trigger(); // cancelled: only starts the read-out
            QTRY_COMPARE(f.state.CropWidth, 412);
        }
        clickOn(w.Label14[Preview]);
        QCOMPARE(recordedArguments(),
                 (QStringList{QStringLiteral("-i"), input, QStringLiteral("-vf"), filter}));
        QCOMPARE(QStringLiteral("crop=") + f.state.CropFilterArgs, filter);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A chosen name that ends in a blank is another file than the one without it: the preview shows
    // the file that was chosen and probed.
    void aChosenNameEndingInABlankIsPreviewedAsItIs() {
        // ffmpeg makes a file only under a name whose extension it knows.
        const QString source =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("chosen.mp4"), VideoSpec{160, 120, 1, false});
        const QString other =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("clip.mp4"), VideoSpec{96, 72, 1, false});
        QVERIFY(!source.isEmpty() && !other.isEmpty());
        const QString chosen = other + QLatin1Char(' ');
        QVERIFY(QFile::copy(source, chosen));
        // The real ffprobe beside the recording ffplay.
        const QString tools = folder(QStringLiteral("probe and record"));
        testmedia::writeScript(tools, QStringLiteral("ffplay"),
                               QStringLiteral("printf '%s\\0' \"$@\" > '%1'\n").arg(m_argsFile));
        QVERIFY(QFile::link(QStringLiteral(QUORVEL_SYSTEM_FFPROBE),
                            QDir(tools).filePath(QStringLiteral("ffprobe"))));
        MainWindowFixture f(tools);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.load(chosen);
        QCOMPARE(f.caption(1), QStringLiteral("0,160"));
        QCOMPARE(w.Text1[1]->Text(), chosen);
        clickOn(w.Label14[Preview]);
        QCOMPARE(recordedArguments(), (QStringList{QStringLiteral("-i"), chosen, QStringLiteral("-vf"),
                                                   QStringLiteral("crop=") + f.state.CropFilterArgs}));
    }

    void outputReachesTheWindowAndTheRunnerStays() {
        MainWindowFixture f(m_recording);
        Form1 &w = *f.form;
        // As after a probe: preview output is collected with the probe's.
        f.state.ProbeStage = -1;
        w.Text2->setText(QStringLiteral("probe output\n"));
        w.Command1[Preview]->click();
        QCOMPARE(w.Text2->Text(), QStringLiteral("probe output\npreview says hello\n"));
        QVERIFY(w.objDOS);
        QCOMPARE(w.objDOS->Outputs(), QStringLiteral("preview says hello\n"));
        QCOMPARE(w.objDOS->ExitCode(), std::optional<int>(0));
    }

    void secondPreviewFromInsideTheFirstReplacesTheRunner() {
        MainWindowFixture f(m_nested);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.state.ProbeStage = -1;
        std::shared_ptr<DOSOutputs> first;
        // Runs at the first chunk of the first preview, when its output handler lets messages run.
        QTimer::singleShot(0, &w, [&] {
            first = w.objDOS->shared_from_this();
            f.state.CropLeft = 7;
            clickOn(w.Label14[Preview]);
        });
        // The hidden button: its click runs no events before the preview starts.
        w.Command1[Preview]->click();
        QVERIFY(first);
        // The handler lets messages run before it collects its chunk, so the first chunk lands after the
        // whole nested run; the first run's later output never arrives.
        QCOMPARE(w.Text2->Text(),
                 QStringLiteral("start crop=0:0:7:0\nend crop=0:0:7:0\nstart crop=0:0:0:0\n"));
        QVERIFY(w.objDOS.get() != first.get());
        QCOMPARE(w.objDOS->Outputs(), QStringLiteral("start crop=0:0:7:0\nend crop=0:0:7:0\n"));
        // The first run was still read to its end, unheard by the window.
        QCOMPARE(first->Outputs(), QStringLiteral("start crop=0:0:0:0\nend crop=0:0:0:0\n"));
        QCOMPARE(first->ExitCode(), std::optional<int>(0));
    }

    void realFfplayStartsWithTheCropFilter() {
        const QString video = testmedia::makeVideo(m_dir.path(), QStringLiteral("real preview.mp4"),
                                                   VideoSpec{160, 120, 30, true});
        QVERIFY(!video.isEmpty());
        MainWindowFixture f(m_tools);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.load(video);
        QTRY_COMPARE(f.state.CropWidth, 155);

        // Ends the preview from outside once it has told what it plays, as closing its window would.
        const QString ffplay = f.state.toolPath(QStringLiteral("ffplay"));
        QStringList seen;
        std::atomic<bool> done{false};
        std::atomic<bool> toldWhatItPlays{false};
        const qsizetype before = w.Text2->Text().size();
        connect(w.Text2, &forms::TextBox::Change, this, [&] {
            if (w.Text2->Text().mid(before).contains(QStringLiteral("160x120")))
                toldWhatItPlays = true;
        });
        std::thread closer([&] {
            for (int tries = 0; tries < 600 && !done; ++tries) {
                if (const pid_t pid = findProcess(ffplay, video)) {
                    for (int waits = 0; waits < 600 && !toldWhatItPlays; ++waits)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    seen = commandLineOf(QString::number(pid));
                    ::kill(pid, SIGTERM);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        clickOn(w.Label14[Preview]);
        done = true;
        closer.join();
        QCOMPARE(seen, (QStringList{ffplay, QStringLiteral("-i"), video, QStringLiteral("-vf"),
                                    QStringLiteral("crop=155:115:0:0")}));
        QVERIFY(w.objDOS);
        const QString output = w.objDOS->Outputs();
        QVERIFY2(output.contains(QStringLiteral("Input #0")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("160x120")), qPrintable(output));
        // Ended by the signal, not by itself.
        QVERIFY(w.objDOS->ExitCode().has_value());
        QVERIFY(*w.objDOS->ExitCode() != 0);
        QVERIFY(w.Text2->Text().endsWith(output));
    }
};

QTEST_MAIN(PreviewTest)
#include "test_form1_preview.moc"
