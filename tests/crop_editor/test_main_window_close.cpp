#include "crop_editor/form1.h"
#include "crop_editor/form2.h"
#include "crop_editor/main_window_run.h"
#include "fixtures/media.h"
#include "fixtures/scripted_dialogs.h"
#include "shared/program_state.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

using testmedia::VideoSpec;

namespace {

// The process ids of this process's children, from /proc.
QList<int> childProcesses() {
    QList<int> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...: the name may hold blanks, so read after its closing bracket.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == int(getpid()))
            children << pid;
    }
    return children;
}

} // namespace

// The main window made and run as the program entry does it, closed by the user while one of its
// tool runs lets events through.
class MainWindowCloseTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QString m_video;
    QString m_long;

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // The real tools, with the named one replaced by a script that writes its reply, a line half a
    // second later and another when it has made the end file half a second after that.
    QString waitingTool(const QString &tool, const QString &reply, const QString &end) {
        const QString folder = path(QStringLiteral("waiting ") + tool);
        testmedia::makeToolFolder(folder);
        QFile::remove(QDir(folder).filePath(tool));
        testmedia::writeScript(
            folder, tool,
            QStringLiteral("%1\nsleep 0.5\necho running\nsleep 0.5\n: > '%2'\necho ended").arg(reply, end));
        return folder;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(path(QStringLiteral("tools")));
        m_video =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("clip.mp4"), VideoSpec{160, 120, 2, true});
        // 160 s of 1080p: ffmpeg takes half a minute or more for the whole, a stopped job well under 5 s.
        m_long = testmedia::repeatVideo(
            m_dir.path(), QStringLiteral("long.mp4"),
            testmedia::makeVideo(m_dir.path(), QStringLiteral("part.mp4"), VideoSpec{1920, 1080, 10, true}),
            16);
        QVERIFY(!m_video.isEmpty() && !m_long.isEmpty());
    }

    void closedDuringAToolRunIsDestroyedOnlyAfterTheLoop_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("preview") << "ffplay";
        QTest::newRow("probe") << "ffprobe";
    }
    void closedDuringAToolRunIsDestroyedOnlyAfterTheLoop() {
        QFETCH(QString, tool);
        const QString end = path(QStringLiteral("end of ") + tool);
        QFile::remove(end);
        // The probe's script answers both queries, then waits in the duration query.
        const QString reply =
            tool == QLatin1String("ffprobe")
                ? QStringLiteral("case \"$1\" in -v) printf 'width=160\\nheight=120\\n'; exit;; esac\n"
                                 "echo 'Duration: 00:00:02.00, start: 0.000000' >&2")
                : QStringLiteral("echo started");
        const QString folder = waitingTool(tool, reply, end);
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_tools);
        QPointer<Form1> window;
        bool destroyedDuringTheRun = false;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            window = state.mainWindow;
            QVERIFY(window);
            connect(window, &QObject::destroyed, [&] { destroyedDuringTheRun = !QFile::exists(end); });
            if (tool == QLatin1String("ffplay")) {
                dialogs.answerFile(m_video);
                window->mnu_openVideo->trigger();
            }
            state.setProgramFolder(folder);
            // At the run's first look at pending events the user closes the window; the tool ends
            // a second later.
            QTimer::singleShot(0, [&] { closed = window->close(); });
            if (tool == QLatin1String("ffplay")) {
                window->Command1[4]->click();
            } else {
                dialogs.answerFile(m_video);
                window->mnu_openVideo->trigger();
            }
        });
        // Returns when the loop has ended, which the close asks for once the tool run is over.
        RunMainWindow(state);
        QVERIFY(closed);
        QVERIFY(window.isNull());
        QVERIFY(QFile::exists(end));
        QVERIFY(!destroyedDuringTheRun);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(childProcesses().isEmpty());
    }

    void closedDuringACropJobEndsTheJob() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_tools);
        const QString output = path(QStringLiteral("left behind.mp4"));
        QFile::remove(output);
        QPointer<Form2> job;
        QList<int> childrenWhileRunning;
        QElapsedTimer sinceClose;
        QTimer::singleShot(0, [&] {
            Form1 *window = state.mainWindow;
            dialogs.answerFile(m_long);
            window->mnu_openVideo->trigger();
            window->Timer2_Timer();
            dialogs.answerFile(output);
            window->Command1[5]->click();
            job = state.cropJobWindow;
            QVERIFY(job);
            connect(job->Label1[2], &forms::Label::Change, job, [&, window] {
                if (sinceClose.isValid() ||
                    !job->Label1[2]->Caption().contains(QLatin1String("Cropping Video")))
                    return;
                sinceClose.start();
                QTimer::singleShot(0, window, [&, window] {
                    childrenWhileRunning = childProcesses();
                    window->close();
                });
            });
        });
        RunMainWindow(state);
        QVERIFY(sinceClose.isValid());
        // Well before ffmpeg would have finished the 160 s of 1080p.
        QVERIFY2(sinceClose.elapsed() < 5000, qPrintable(QString::number(sinceClose.elapsed())));
        QCOMPARE(childrenWhileRunning.size(), 1);
        QVERIFY(childProcesses().isEmpty());
        QVERIFY(job.isNull());
        QVERIFY(!QFile::exists(output));
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(MainWindowCloseTest)
#include "test_main_window_close.moc"
