// The tool windows under a real window manager (openbox on a display of the test's own), where the
// manager decides what becomes of a request: offscreen cannot show a minimised window restored, an
// active window or a task-bar hint.
#include "extractor/form3.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/desktop.h"
#include "fixtures/media.h"
#include "joiner/form4.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>

namespace {

constexpr int Deadline = 30000;

} // namespace

class ToolWindowsDisplayTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;

    // The tool window that the main window's hidden menu item opens, shown and active.
    static QPointer<forms::Form> open(MainWindowFixture &main, QAction *item) {
        item->trigger();
        QPointer<forms::Form> window = item == main.form->mnu_Extract
                                           ? static_cast<forms::Form *>(main.state.extractorWindow)
                                           : static_cast<forms::Form *>(main.state.joinerWindow);
        if (!window || !QTest::qWaitForWindowExposed(window, Deadline) ||
            !QTest::qWaitFor([&] { return desktop::shownAndActive(*window); }, Deadline))
            return nullptr;
        return window;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
    }

    void minimisedWindowChosenAgainIsRestoredAndActive_data() {
        QTest::addColumn<bool>("extractor");
        QTest::newRow("joiner") << false;
        QTest::newRow("extractor") << true;
    }
    void minimisedWindowChosenAgainIsRestoredAndActive() {
        QFETCH(bool, extractor);
        MainWindowFixture main(m_tools);
        main.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.form.get(), Deadline));
        QAction *item = extractor ? main.form->mnu_Extract : main.form->mnu_JoinMultiple;
        const QPointer<forms::Form> window = open(main, item);
        QVERIFY(window);

        // Asked again should the manager pass over a request (seen once on a loaded machine).
        const auto minimised = [&] { return desktop::iconic(*window) && window->isMinimized(); };
        const QDeadlineTimer deadline(Deadline);
        while (!minimised() && !deadline.hasExpired()) {
            QVERIFY(desktop::minimise(*window));
            if (QTest::qWaitFor(minimised, 5000))
                break;
        }
        QVERIFY(minimised());

        item->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(desktop::shownAndActive(*window), Deadline);
        QVERIFY(!window->isMinimized());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window.data(), Deadline);
        // Still the one window, not made again.
        QCOMPARE(extractor ? static_cast<forms::Form *>(main.state.extractorWindow)
                           : static_cast<forms::Form *>(main.state.joinerWindow),
                 window.data());
        delete window.data();
    }

    void onlyTheExtractorAsksForNoTaskBarButton() {
        MainWindowFixture main(m_tools);
        main.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.form.get(), Deadline));
        const QPointer<forms::Form> extractor = open(main, main.form->mnu_Extract);
        QVERIFY(extractor);
        const QPointer<forms::Form> joiner = open(main, main.form->mnu_JoinMultiple);
        QVERIFY(joiner);
        QVERIFY2(desktop::netWmState(*extractor).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")),
                 qPrintable(desktop::netWmState(*extractor).join(QLatin1Char(' '))));
        QVERIFY(!desktop::netWmState(*joiner).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")));
        QVERIFY(!desktop::netWmState(*main.form).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")));

        // Made again after closing, it asks again.
        extractor->close();
        QTRY_VERIFY(extractor.isNull());
        const QPointer<forms::Form> again = open(main, main.form->mnu_Extract);
        QVERIFY(again);
        QVERIFY(desktop::netWmState(*again).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")));
        delete again.data();
        delete joiner.data();
    }
};

QUORVEL_TEST_MAIN_WITH_WINDOW_MANAGER(ToolWindowsDisplayTest)
#include "test_tool_windows_display.moc"
