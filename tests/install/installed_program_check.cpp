// Run by install_test.cmake from an installed tree: copied beside the installed program and started
// through a link in another folder, so its program folder is found as the program finds its own.
// It checks that the installed program starts through its link in bin/, and that the program's
// code, started as the program entry starts it, finds the tools and the player module of that tree.
// QUORVEL_INSTALLED_PROGRAM is the installed executable, QUORVEL_INSTALLED_LAUNCHER its link in
// bin/, QUORVEL_INSTALLED_MODULE the installed player module.
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "fixtures/window_manager.h"
#include "fixtures/xvfb_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

QString installed(const char *name) {
    return QFileInfo(qEnvironmentVariable(name)).canonicalFilePath();
}

// The files of the player module this process has mapped.
QStringList mappedPlayerModules() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        const QString file = at < 0 ? QString() : QString::fromLocal8Bit(line.mid(at));
        if (file.contains(QStringLiteral("libquorvel_player")) && !files.contains(file))
            files << file;
    }
    return files;
}

// Runs an X tool on the display to its end; its standard output.
QString onDisplay(const QString &display, const QString &tool, const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

class InstalledProgramCheck : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!installed("QUORVEL_INSTALLED_PROGRAM").isEmpty(), "QUORVEL_INSTALLED_PROGRAM not found");
        QVERIFY2(!installed("QUORVEL_INSTALLED_MODULE").isEmpty(), "QUORVEL_INSTALLED_MODULE not found");
    }

    // Started through a link elsewhere, the program folder is still the real executable's folder.
    void programFolderIsTheInstalledFolder() {
        QVERIFY(QFileInfo(QCoreApplication::arguments().constFirst()).isSymLink());
        QCOMPARE(QCoreApplication::applicationDirPath(),
                 QFileInfo(installed("QUORVEL_INSTALLED_PROGRAM")).path());
    }

    // The main window on a state made as the program entry makes it: loading a video runs the
    // ffprobe of the installed folder, playing it loads the installed module and no other.
    void mainWindowLoadsAndPlaysWithTheInstalledToolsAndModule() {
        const QString video = testmedia::makeVideo(m_dir.path(), QStringLiteral("small.mp4"),
                                                   testmedia::VideoSpec{320, 240, 2, false});
        QVERIFY(!video.isEmpty());
        QVERIFY(mappedPlayerModules().isEmpty());
        MainWindowFixture f(QCoreApplication::applicationDirPath());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.load(video);
        QCOMPARE(f.dialogs.messages.size(), 0);
        QCOMPARE(f.caption(1), QStringLiteral("0,320"));
        QCOMPARE(f.caption(3), QStringLiteral("0,240"));
        QCOMPARE(f.state.VideoDurationText, QStringLiteral("00:00:02"));

        testmouse::clickOn(f.form->Label14[1]); // "Run Video"
        QTRY_VERIFY_WITH_TIMEOUT(!f.form->wmp->frameSize().isEmpty(), 30000);
        QCOMPARE(mappedPlayerModules(), QStringList{installed("QUORVEL_INSTALLED_MODULE")});
        f.form->wmp->stop();
    }

    // The installed program itself, started through its link in bin/, shows its main window on an
    // X display and ends when that window is closed.
    void installedProgramStartsThroughItsLinkInBin() {
        XvfbDisplay display;
        QVERIFY(!display.name().isEmpty());
        WindowManager manager(display.name());
        QVERIFY(manager.isRunning());

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(qEnvironmentVariable("QUORVEL_INSTALLED_LAUNCHER"), {});
        QVERIFY(program.waitForStarted(30000));
        const QString pid = QString::number(program.processId());
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath(),
                 installed("QUORVEL_INSTALLED_PROGRAM"));

        // The main window, once it is mapped: its id.
        const auto mainWindow = [&] {
            return onDisplay(display.name(), QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--pid"), pid, QStringLiteral("--name"),
                              QStringLiteral("^Quorvel$")})
                .section(u'\n', 0, 0);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow().isEmpty(), 60000);
        // Closed as the user closes it, through the window manager.
        onDisplay(display.name(), QStringLiteral("wmctrl"),
                  {QStringLiteral("-i"), QStringLiteral("-c"), mainWindow()});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(InstalledProgramCheck)
#include "installed_program_check.moc"
