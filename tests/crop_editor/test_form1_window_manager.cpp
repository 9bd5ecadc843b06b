// The main window under a real window manager (openbox on an Xvfb of the test's own), where the
// manager decides the maximised size and state.
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/window_manager.h"
#include "fixtures/xvfb_display.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs a tool on the test's display and returns its standard output.
QString runOnDisplay(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("<%1 did not answer>").arg(program);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString hexId(const QWidget &w) {
    return QStringLiteral("0x%1").arg(quint64(w.winId()), 0, 16);
}

// What the maximise button of the title bar does: ask the manager for the maximised state, both ways.
void askToMaximise(const QWidget &w, bool maximise) {
    runOnDisplay(QStringLiteral("wmctrl"),
                 {QStringLiteral("-i"), QStringLiteral("-r"), hexId(w), QStringLiteral("-b"),
                  (maximise ? QStringLiteral("add") : QStringLiteral("remove")) +
                      QStringLiteral(",maximized_vert,maximized_horz")});
}

// The state the manager has recorded on the window.
QString managerState(const QWidget &w) {
    return runOnDisplay(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), hexId(w), QStringLiteral("_NET_WM_STATE")});
}

// The window's size with the frame the manager has put around it now (the toolkit's own idea of the
// frame can lag behind when a maximise takes the borders away).
QSize outerSize(const QWidget &w) {
    const QString extents = runOnDisplay(
        QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(w), QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList parts = extents.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    return w.size() + QSize(parts[0].trimmed().toInt() + parts[1].trimmed().toInt(),
                            parts[2].trimmed().toInt() + parts[3].trimmed().toInt());
}

bool maximisedByTheManager(const QWidget &w) {
    const QString state = managerState(w);
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Maximised, the window fills the screen, stays in that state and is laid out for it; restored,
    // it has its size from before. Several times over, as a user toggles it.
    void maximiseAndRestoreAreTheManagers() {
        MainWindowFixture f(m_dir.path());
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        // The manager has framed the window and the outer height asked for at load holds.
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().height() > w.height(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(w.outerHeightTwips(), 11265, 20000);
        const QRect normal = w.geometry();
        const QRect screen = w.screen()->availableGeometry();
        for (int round = 1; round <= 3; ++round) {
            askToMaximise(w, true);
            QTRY_VERIFY2_WITH_TIMEOUT(w.isMaximized() && outerSize(w) == screen.size(),
                                      qPrintable(QStringLiteral("round %1: %2 at %3x%4")
                                                     .arg(round)
                                                     .arg(managerState(w).trimmed())
                                                     .arg(outerSize(w).width())
                                                     .arg(outerSize(w).height())),
                                      20000);
            // Whatever the window answered to the new size and frame has reached the manager by the
            // time a later client is served: the state holds.
            QVERIFY2(maximisedByTheManager(w), qPrintable(managerState(w)));
            QCoreApplication::processEvents();
            QVERIFY(w.isMaximized());
            QCOMPARE(outerSize(w), screen.size());
            QVERIFY(!f.state.MainWindowMinimized);
            const int sw = w.ScaleWidth(), sh = w.ScaleHeight();
            QCOMPARE(w.VideoFrame()->geometry(), QRect(20, 152, sw - 40, sh - 292));
            QCOMPARE(w.Shape6->geometry(), QRect(2, 2, sw - 4, sh - 4));

            askToMaximise(w, false);
            QTRY_VERIFY2_WITH_TIMEOUT(
                !w.isMaximized() && w.geometry().size() == normal.size(),
                qPrintable(
                    QStringLiteral("round %1: restored to %2x%3").arg(round).arg(w.width()).arg(w.height())),
                20000);
            QVERIFY2(!maximisedByTheManager(w), qPrintable(managerState(w)));
            QCoreApplication::processEvents();
            QCOMPARE(w.geometry().size(), normal.size());
            QCOMPARE(w.VideoFrame()->Width(), w.ScaleWidth() - 40);
        }
    }
};

// The test needs a display server and a window manager of its own, both started before the
// application connects.
int main(int argc, char **argv) {
    int result = 1;
    {
        const XvfbDisplay display;
        if (!display.makeCurrent())
            return 1;
        // Managing the display before the application connects.
        const WindowManager manager(display.name());
        if (!manager.isRunning())
            return 1;
        QApplication app(argc, argv);
        WindowManagerTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "test_form1_window_manager.moc"
