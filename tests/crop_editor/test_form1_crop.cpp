/*
 * Drives the main window's Crop command with simulated mouse clicks and checks what it leaves
 * behind: the player's state, the file dialog request, the values in the shared state and the job
 * window. A 160 x 120 clip is made once for the whole run, and playing() gives a test its own
 * window with that clip loaded, running and read out. The fixture answers the dialogs, so an
 * answer has to be queued before the click that asks for it. Accepted crops run real jobs, and two
 * of the saved files are probed for their width.
 */
#include "crop_editor/form2.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QtTest>

using testmedia::VideoSpec;
using testmouse::clickOn;

namespace {

// Indexes into Label14, the clickable captions along the bottom of the window.
constexpr int Run = 1;
constexpr int Crop = 5;

} // namespace

class CropCommandTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    // Path of the clip shared by the tests; they only read it.
    QString m_video;

    QString output(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // A window with the video loaded and playing, and the crop read-out done.
    std::unique_ptr<MainWindowFixture> playing() {
        // QVERIFY returns without a value, so it cannot be used in a function that has a result. A
        // failure comes back as null instead, and the caller verifies the pointer.
        auto f = std::make_unique<MainWindowFixture>(m_tools);
        f->form->show();
        if (!QTest::qWaitForWindowExposed(f->form.get()))
            return nullptr;
        f->load(m_video);
        clickOn(f->form->Label14[Run]);
        // Both conditions are needed: the position shows that playback really runs, and 155 is the
        // width read out for untouched bars, 160 less the 5 pixels of the right one.
        if (!QTest::qWaitFor(
                [&] { return f->form->wmp->positionSeconds() > 0.2 && f->state.CropWidth == 155; }, 20000))
            return nullptr;
        return f;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
        m_video =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("clip.mp4"), VideoSpec{160, 120, 30, true});
        // An empty path means that the clip could not be made. A failure here keeps Qt Test from
        // running the test functions at all.
        QVERIFY(!m_video.isEmpty());
    }

    void acceptedNameOpensTheJobWindowOnce() {
        auto f = playing();
        QVERIFY(f);
        Form1 &w = *f->form;
        const QString first = output(QStringLiteral("cropped copy.mp4"));
        QFile::remove(first);
        f->dialogs.answerFile(first);
        clickOn(w.Label14[Crop]);

        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->isPaused(), 5000);
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Pause"));
        // The last request, because loading the video went through a file dialog too. The
        // reference is used up before another dialog can add to the list.
        const forms::FileDialogRequest &asked = f->dialogs.fileRequests.last();
        QCOMPARE(asked.kind, forms::FileDialogKind::Save);
        QCOMPARE(asked.title, QStringLiteral("Save Cropped Video As"));
        QVERIFY(asked.fileName.isEmpty());
        QCOMPARE(asked.filter,
                 QStringLiteral("MP4 Files (*.mp4)|*.mp4|AVI Files (*.avi)|*.avi|All Files (*.*)|*.*"));
        QCOMPARE(asked.filterIndex, 1);
        // No folder of its own: the dialog keeps the one the open dialog was given.
        QCOMPARE(asked.initialFolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        QCOMPARE(f->state.OutputFilePath, first);
        QCOMPARE(f->state.CropFilterArgs, QStringLiteral("155:115:0:0"));

        // A QPointer turns null when its window is destroyed, which is how the replacement is
        // noticed further down.
        QPointer<Form2> job = f->state.cropJobWindow;
        QVERIFY(job);
        QVERIFY(job->isVisible());
        QVERIFY(job->isWindow());
        QCOMPARE(job->parentWidget(), &w);
        QCOMPARE(job->Caption(), QStringLiteral("Saving Video"));

        // While its job runs, Crop says so, asks for no name and brings the window to the front.
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        const qsizetype asks = f->dialogs.fileRequests.size();
        clickOn(w.Label14[Crop]);
        QCOMPARE(f->dialogs.fileRequests.size(), asks);
        QCOMPARE(f->dialogs.messageTexts(), QStringList{QStringLiteral("A crop is already running.")});
        QCOMPARE(f->state.OutputFilePath, first);
        QCOMPARE(f->state.cropJobWindow.data(), job.data());
        QCOMPARE(w.findChildren<Form2 *>().size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), job.data());

        // Once its job has ended, Crop closes the finished window and starts a new job.
        QTRY_VERIFY_WITH_TIMEOUT(job->Label1[2]->Caption().endsWith(QLatin1String("Cropping Successful")),
                                 30000);
        // Moving the left bar to 10 gives the second job figures of its own: the width falls from
        // 155 to 145 and the left offset becomes 10.
        w.LeftMarker()->setLeft(10);
        QTRY_COMPARE(f->state.CropLeft, 10);
        const QString second = output(QStringLiteral("second.avi"));
        QFile::remove(second);
        f->dialogs.answerFile(second);
        clickOn(w.Label14[Crop]);
        QCOMPARE(f->state.OutputFilePath, second);
        QCOMPARE(f->state.CropFilterArgs, QStringLiteral("145:115:10:0"));
        // The old window may be destroyed only after the click has returned, so this waits for it.
        QTRY_VERIFY(!job);
        QPointer<Form2> next = f->state.cropJobWindow;
        QVERIFY(next);
        QVERIFY(next->isVisible());
        QCOMPARE(next->Label1[1]->Caption(), second);
        QTRY_VERIFY_WITH_TIMEOUT(next->Label1[2]->Caption().endsWith(QLatin1String("Cropping Successful")),
                                 30000);
        // The filters asked for 145 and 155 pixels; the saved widths are even, one pixel less in
        // both cases.
        QCOMPARE(testmedia::probe(second).width, 144);
        QCOMPARE(testmedia::probe(first).width, 154);

        // Closed, the next accepted Crop makes a new one as well.
        QVERIFY(next->close());
        QTRY_VERIFY(!next);
        QVERIFY(!f->state.cropJobWindow);
        QFile::remove(first);
        f->dialogs.answerFile(first);
        clickOn(w.Label14[Crop]);
        QVERIFY(f->state.cropJobWindow);
        QVERIFY(f->state.cropJobWindow->isVisible());
        QCOMPARE(w.findChildren<Form2 *>().size(), 1);
    }

    void noPictureNoCrop() {
        // Nothing loaded, as after start-up or Start Fresh: the sizes are 0.
        MainWindowFixture f(m_tools);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        clickOn(f.form->Label14[Crop]);
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList{QStringLiteral("There is no picture to crop: load a video first.")});
        QVERIFY(f.dialogs.fileRequests.isEmpty());
        QVERIFY(!f.state.cropJobWindow);
        QVERIFY(f.form->findChildren<Form2 *>().isEmpty());
    }

    void cancelledDialogLeavesThePlayerPausedAndTheValues() {
        auto f = playing();
        QVERIFY(f);
        Form1 &w = *f->form;
        // Recognisable values, so that a write by the cancelled command would show.
        f->state.OutputFilePath = QStringLiteral("kept.mp4");
        f->state.CropFilterArgs = QStringLiteral("1:2:3:4");
        // No answer is queued, so the dialog counts as cancelled.
        clickOn(w.Label14[Crop]);
        QCOMPARE(f->dialogs.fileRequests.last().title, QStringLiteral("Save Cropped Video As"));
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->isPaused(), 5000);
        // Two ticks of the position read-out later, it still is.
        QSignalSpy readOuts(w.Timer3, &forms::Timer::Tick);
        QTRY_VERIFY_WITH_TIMEOUT(readOuts.count() >= 2, 10000);
        QVERIFY(w.wmp->isPaused());
        QCOMPARE(f->state.OutputFilePath, QStringLiteral("kept.mp4"));
        QCOMPARE(f->state.CropFilterArgs, QStringLiteral("1:2:3:4"));
        QVERIFY(!f->state.cropJobWindow);
        QVERIFY(w.findChildren<Form2 *>().isEmpty());
        QVERIFY(f->dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(CropCommandTest)
#include "test_form1_crop.moc"
