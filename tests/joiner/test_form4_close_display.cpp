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

// File dialogs answer from the script; message boxes are real modal boxes. Each is answered once
// it is on screen and, when `answerAfter` names a file, that file exists; `shown` names a file
// made when the box is on screen.
class RealBoxes : public ScriptedDialogs {
public:
    QString shown;
    QString answerAfter;

    forms::MsgResult message(QWidget *owner, const forms::MessageRequest &request) override {
        messages.append(request);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            QFile(shown).open(QIODevice::WriteOnly);
            if (answerAfter.isEmpty() || QFileInfo::exists(answerAfter))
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

    // A close from the title bar while ffmpeg runs (the window takes no events then) or while the
    // join's result box is open: the join goes on to its box, and once the join has returned the
    // window is gone.
    void closedFromTheTitleBarDuringAJoinIsGoneAfterTheJoin_data() {
        QTest::addColumn<bool>("duringTheBox");
        QTest::newRow("while ffmpeg joins") << false;
        QTest::newRow("while the result box is open") << true;
    }
    void closedFromTheTitleBarDuringAJoinIsGoneAfterTheJoin() {
        QFETCH(bool, duringTheBox);
        const QDir dir(m_dir.path());
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString program = testmedia::makeToolFolder(dir.filePath(tag));
        const QString started = dir.filePath(tag + QStringLiteral(".started"));
        const QString release = dir.filePath(tag + QStringLiteral(".release"));
        const QString answer = dir.filePath(tag + QStringLiteral(".answer"));
        RealBoxes dialogs;
        dialogs.shown = dir.filePath(tag + QStringLiteral(".shown"));
        if (duringTheBox)
            dialogs.answerAfter = answer;
        // Writes its output (the last argument) once released, as a join that succeeds.
        testmedia::writeScript(program, QStringLiteral("ffmpeg"),
                               QStringLiteral("touch '%1'\n"
                                              "while [ ! -e '%2' ]; do sleep 0.05; done\n"
                                              "for last; do :; done\n"
                                              "echo joined > \"$last\"")
                                   .arg(started, release));
        ProgramState state(dialogs, program);
        const QPointer<Form4> window = new Form4(state);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, Deadline));
        QTRY_VERIFY_WITH_TIMEOUT(desktop::shownAndActive(*window), Deadline);
        dialogs.answerFile(dir.filePath(tag + QStringLiteral(".mp4")));

        // The close from the title bar, then a second request to the manager, whose effect shows
        // that the manager has passed the close on to the window; then ffmpeg may end, or the box
        // be answered.
        const QString id = QString::number(window->winId());
        bool asked = false;
        const auto closeWindow = [&] {
            asked =
                desktop::run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id})
                    .has_value() &&
                desktop::run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id,
                                                        QStringLiteral("-b"), QStringLiteral("add,above")})
                    .has_value();
            const QDeadlineTimer deadline(Deadline);
            while (asked && !deadline.hasExpired() && !aboveOthers(id))
                QThread::msleep(20);
        };
        std::thread helper([&] {
            if (waitForFile(started)) {
                if (!duringTheBox)
                    closeWindow();
                touch(release);
                if (duringTheBox && waitForFile(dialogs.shown))
                    closeWindow();
            }
            touch(release);
            touch(answer);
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
