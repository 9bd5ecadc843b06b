// Closing the joiner from its title bar while a join's tool runs, under a real window manager
// (openbox on a display of the test's own) and with real message boxes: while a box is open the
// window system's close of the window it blocks is dropped, which offscreen cannot show.
#include "fixtures/desktop.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "fixtures/scripted_dialogs.h"
#include "forms/qt_dialogs.h"
#include "joiner/form4.h"
#include "shared/program_state.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <thread>

namespace {

constexpr int Deadline = 30000;

// File dialogs answer from the script; message boxes are real modal boxes, answered once they
// are on screen.
class RealBoxes : public ScriptedDialogs {
public:
    forms::MsgResult message(QWidget *owner, const forms::MessageRequest &request) override {
        messages.append(request);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->windowHandle() && box->windowHandle()->isExposed())
                box->done(QMessageBox::Ok);
        });
        answer.start(50);
        return m_boxes.message(owner, request);
    }

private:
    forms::QtDialogs m_boxes;
};

bool waitForFile(const QString &path) {
    const QDeadlineTimer deadline(Deadline);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFileInfo::exists(path);
}

bool aboveOthers(const QString &id) {
    return desktop::run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")})
        .value_or(QString())
        .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

bool touch(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class Form4CloseDisplayTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The title bar's close reaches the window while ffmpeg runs and the window takes no events;
    // the join goes on to its result box, and once the join has returned the window is gone.
    void closedFromTheTitleBarWhileFfmpegJoinsIsGoneAfterTheJoin() {
        const QString program = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("p")));
        const QString started = QDir(m_dir.path()).filePath(QStringLiteral("started"));
        const QString release = QDir(m_dir.path()).filePath(QStringLiteral("release"));
        // Writes its output (the last argument) once released, as a join that succeeds.
        testmedia::writeScript(program, QStringLiteral("ffmpeg"),
                               QStringLiteral("touch '%1'\n"
                                              "while [ ! -e '%2' ]; do sleep 0.05; done\n"
                                              "for last; do :; done\n"
                                              "echo joined > \"$last\"")
                                   .arg(started, release));
        RealBoxes dialogs;
        ProgramState state(dialogs, program);
        const QPointer<Form4> window = new Form4(state);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, Deadline));
        QTRY_VERIFY_WITH_TIMEOUT(desktop::shownAndActive(*window), Deadline);
        dialogs.answerFile(QDir(m_dir.path()).filePath(QStringLiteral("joined.mp4")));

        // While ffmpeg runs: the close from the title bar, then a second request to the manager,
        // whose effect shows that the manager has passed the close on to the window; then ffmpeg
        // may end.
        const QString id = QString::number(window->winId());
        bool asked = false;
        std::thread helper([&] {
            if (waitForFile(started)) {
                asked =
                    desktop::run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id})
                        .has_value() &&
                    desktop::run(QStringLiteral("wmctrl"),
                                 {QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
                                  QStringLiteral("add,above")})
                        .has_value();
                const QDeadlineTimer deadline(Deadline);
                while (asked && !deadline.hasExpired() && !aboveOthers(id))
                    QThread::msleep(20);
            }
            touch(release);
        });
        // Returns once the join has returned.
        testmouse::clickOn(window->Label1[1]);
        helper.join();
        QVERIFY(asked);
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Your Videos have been joined successfully.")});
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), Deadline);
        QVERIFY(state.joinerWindow.isNull());
    }
};

QUORVEL_TEST_MAIN_WITH_WINDOW_MANAGER(Form4CloseDisplayTest)
#include "test_form4_close_display.moc"
