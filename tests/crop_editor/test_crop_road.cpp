/*
 * Drives the main window with synthetic mouse events, from loading a video to probing the cropped
 * file. Each test generates its own source, queues a file dialog answer before the click that
 * needs it, drags two bars, and follows the crop numbers through the shared state into the filter
 * text and the finished output. Both tests share one temporary folder, so their media files carry
 * different names.
 */
#include "crop_editor/form2.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The road of one crop, driven only through what a user touches: toolbar labels, bar drags and the
// file dialogs.
class CropRoadTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Presses and releases at the control's centre. The events go to the native window in window
    // coordinates, so windowHandle() must exist: show the window and wait for its exposure first.
    static void release(QWidget *control, Qt::MouseButton button = Qt::LeftButton) {
        QWindow *window = control->window()->windowHandle();
        const QPoint at = control->mapTo(control->window(), control->rect().center());
        QTest::mouseMove(window, at);
        QTest::mousePress(window, button, Qt::NoModifier, at);
        QTest::mouseRelease(window, button, Qt::NoModifier, at);
    }
    // grab is in the bar's own coordinates, delta in pixels. The start is mapped once, before the
    // bar can move with the pointer. Five moves imitate a real drag: a delta of 100 passes 20, 40,
    // 60 and 80 before reaching 100.
    static void drag(QWidget *bar, QPoint grab, QPoint delta) {
        QWindow *window = bar->window()->windowHandle();
        const QPoint start = bar->mapTo(bar->window(), grab);
        QTest::mouseMove(window, start);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(window, start + delta * step / 5);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + delta);
    }

private slots:
    void loadFrameCropAndCheckTheOutput() {
        const QString tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
        const QString source = testmedia::makeVideo(m_dir.path(), QStringLiteral("source video.mp4"),
                                                    testmedia::VideoSpec{640, 360, 3, true});
        QVERIFY(!source.isEmpty());
        const QString output = QDir(m_dir.path()).filePath(QStringLiteral("cropped copy.mp4"));

        MainWindowFixture f(tools);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        f.dialogs.answerFile(source);
        release(w.Label14[0]); // "Load Video"
        // Compared without waiting, so loading has to be complete when the click returns. The
        // comma also depends on the default locale's group separator.
        QCOMPARE(f.caption(1), QStringLiteral("0,640"));
        QCOMPARE(w.MarkerCanvas()->size(), QSize(640, 360));

        drag(w.LeftMarker(), {2, 150}, {100, 0});
        drag(w.TopMarker(), {300, 2}, {0, 50});
        QTRY_COMPARE(f.state.CropLeft, 100);
        QTRY_COMPARE(f.state.CropTop, 50);
        // The untouched far bars take 5 pixels off each side: 640 - 100 - 5 = 535 and 360 - 50 - 5
        // = 305.
        QCOMPARE(f.state.CropWidth, 535);
        QCOMPARE(f.state.CropHeight, 305);

        f.dialogs.answerFile(output);
        release(w.Label14[5]); // "Crop Video"
        QCOMPARE(f.dialogs.fileRequests.last().title, QStringLiteral("Save Cropped Video As"));
        // The filter text keeps the odd sizes; they become even only in the encoded file.
        QCOMPARE(f.state.CropFilterArgs, QStringLiteral("535:305:100:50"));
        QVERIFY(f.state.cropJobWindow);
        forms::Label *status = f.state.cropJobWindow->Label1[2];
        // The crop runs as a separate process, so the test polls the caption for up to two minutes
        // while events are handled.
        QTRY_VERIFY_WITH_TIMEOUT(status->Caption().contains(QStringLiteral("Cropping Successful")), 120000);
        QCOMPARE(status->Caption(), QStringLiteral("Progress: 100 % Complete: Status: Cropping Successful"));
        QVERIFY(f.dialogs.messages.isEmpty());

        const testmedia::ProbeResult in = testmedia::probe(source);
        const testmedia::ProbeResult out = testmedia::probe(output);
        // The encoder needs even dimensions: odd ones are rounded down.
        QCOMPARE(out.width, 534);
        QCOMPARE(out.height, 304);
        // The tolerance is 0.04 s, one frame at 25 frames a second.
        QVERIFY2(std::abs(out.duration - in.duration) <= 1.0 / 25, qPrintable(QString::number(out.duration)));
        QVERIFY(out.hasAudio);
        QCOMPARE(w.pbar->Value(), w.pbar->Max());
    }

    // A phone video: a 640 x 360 picture with a quarter-turn display matrix is seen 360 x 640, and
    // the probe, the canvas, the player and the crop all go by what is seen.
    void rotatedVideoEndToEnd() {
        const QString tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
        const QString plain = testmedia::makeVideo(m_dir.path(), QStringLiteral("landscape.mp4"),
                                                   testmedia::VideoSpec{640, 360, 2, true});
        QVERIFY(!plain.isEmpty());
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("phone.mp4"));
        int rc = -1;
        // Stream copy leaves the coded picture at 640 x 360 and adds only the rotation. rc starts
        // at -1, so a value never written cannot pass as success.
        testmedia::runTool(QStringLiteral(QUORVEL_SYSTEM_FFMPEG),
                           {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), plain,
                            QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-metadata:s:v"),
                            QStringLiteral("rotate=90"), QStringLiteral("-y"), source},
                           true, &rc);
        QCOMPARE(rc, 0);
        const QString output = QDir(m_dir.path()).filePath(QStringLiteral("phone cropped.mp4"));
        QFile::remove(output);

        MainWindowFixture f(tools);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.dialogs.answerFile(source);
        release(w.Label14[0]); // "Load Video"
        QCOMPARE(f.caption(1), QStringLiteral("0,360"));
        QCOMPARE(f.caption(3), QStringLiteral("0,640"));
        QCOMPARE(w.MarkerCanvas()->size(), QSize(360, 640));
        QCOMPARE(w.wmp->size(), QSize(360, 640));
        // The 5 pixel bar lies inside the canvas, its left edge at 360 - 5 = 355.
        QCOMPARE(w.RightMarker()->geometry(), QRect(355, 0, 5, 640));

        // The player paints the turned picture, filling the canvas.
        release(w.Label14[1]); // "Run Video"
        // The frame size stays empty until a picture has arrived, hence the wait before comparing
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!w.wmp->frameSize().isEmpty(), 20000);
        QCOMPARE(w.wmp->frameSize(), QSize(360, 640));
        release(w.Label14[3]); // "Stop Video"

        drag(w.LeftMarker(), {2, 300}, {20, 0});
        drag(w.TopMarker(), {200, 2}, {0, 40});
        QTRY_COMPARE(f.state.CropLeft, 20);
        QTRY_COMPARE(f.state.CropTop, 40);
        f.dialogs.answerFile(output);
        release(w.Label14[5]); // "Crop Video"
        // Worked out on the turned picture: 360 - 20 - 5 = 335 and 640 - 40 - 5 = 595. A height of
        // 595 would not fit the coded 360 lines, so a crop that ignored the rotation could not
        // match.
        QCOMPARE(f.state.CropFilterArgs, QStringLiteral("335:595:20:40"));
        forms::Label *status = f.state.cropJobWindow->Label1[2];
        QTRY_VERIFY_WITH_TIMEOUT(status->Caption().contains(QStringLiteral("Cropping Successful")), 120000);
        QVERIFY(f.dialogs.messages.isEmpty());
        const testmedia::ProbeResult out = testmedia::probe(output);
        QCOMPARE(out.width, 334);
        QCOMPARE(out.height, 594);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output must be included here after
// the definition.
QTEST_MAIN(CropRoadTest)
#include "test_crop_road.moc"
