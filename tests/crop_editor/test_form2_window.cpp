/*
 * Checks the crop-job window from its load to its closing, against a main window made by a
 * fixture. Where program state matters, a test sets it before making the CropJob, because the
 * window reads it while loading. The job starts on the second tick of Timer1, so several tests
 * that need an idle window disable that timer before they let the event loop run. Mouse events
 * enter through the native window, and colours are read from properties as well as from drawn
 * pixels.
 */
#include "fixtures/crop_job_fixture.h"
#include "fixtures/media.h"
#include "shared/colours.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QtTest>

namespace {

// The window's own point of a control's point, for events that enter through the window.
QPoint inWindow(QWidget *control, QPoint at) {
    return control->mapTo(control->window(), at);
}

// The event goes to the native window, so Qt itself picks the widget under the point. Stacking
// order and mouse tracking therefore count, which an event sent straight to the control would
// bypass.
void moveOver(QWidget *control, QPoint at) {
    QTest::mouseMove(control->window()->windowHandle(), inWindow(control, at));
}

// The grab draws the control and its children but nothing that lies over it. The point is in
// widget coordinates, which match image pixels only at a device pixel ratio of 1.
QColor pixel(QWidget *control, QPoint at) {
    return control->grab().toImage().pixelColor(at);
}

} // namespace

class Form2WindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;

private slots:
    // A failed check here makes Qt Test skip the remaining tests, so they can rely on the folder
    // and the tools.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
    }

    void loadShowsTheDesignAndTheOutputName() {
        MainWindowFixture f(m_tools);
        f.state.OutputFilePath = QStringLiteral("/videos/my cropped.mp4");
        // 1 x 60 + 40 gives 100 seconds, the maximum expected of both bars below.
        f.state.VideoDurationText = QStringLiteral("00:01:40");
        // A value other than 0, so that the 0 read after the load proves a reset.
        f.form->pbar->setValue(4);
        CropJob job(f, false);
        Form2 &w = *job.window;
        QCOMPARE(w.Caption(), QStringLiteral("Saving Video"));
        QCOMPARE(w.Label1[0]->Caption(), QStringLiteral("Saving As"));
        QCOMPARE(w.Label1[1]->Caption(), f.state.OutputFilePath);
        QCOMPARE(w.Label1[2]->Caption(),
                 QStringLiteral("Progress: 00.00 % Complete: Status: Getting Crop Regions"));
        QCOMPARE(w.Label2->Caption(), QStringLiteral("Cancel"));
        QVERIFY(w.Label3->Caption().isEmpty());
        for (forms::Label *l : {w.Label1[0], w.Label1[1], w.Label1[2], w.Label2})
            QCOMPARE(l->ForeColor(), colours::Text());
        QCOMPARE(w.Label3->BackColor(), colours::Background());
        QCOMPARE(w.Shape1->BorderColor(), colours::Frame());
        QCOMPARE(w.Line1->BorderColor(), colours::Frame());
        QCOMPARE(w.font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.font().pixelSize(), 11);
        QCOMPARE(w.pbar->Min(), 0);
        QCOMPARE(w.pbar->Max(), 100);
        QCOMPARE(w.pbar->Value(), 0);
        QCOMPARE(f.form->pbar->Max(), 100);
        QCOMPARE(f.form->pbar->Value(), 0);
        // QCOMPARE needs the same type on both sides, hence the cast of the literal.
        QCOMPARE(w.TimerTicks, std::int16_t(0));
        QVERIFY(w.Timer1->Enabled());
        QCOMPARE(w.Timer1->Interval(), 1000);
        QVERIFY(w.objDOS);
        // The main window's icon, no icon of its own.
        QCOMPARE(w.windowIcon().pixmap(16, 16).toImage(), f.form->windowIcon().pixmap(16, 16).toImage());
        // Two empty icons would pass the comparison above, so the icon must also exist.
        QVERIFY(!w.windowIcon().isNull());
    }

    // Every status text is read whole on one line, inside the panel, in the label's own font.
    void statusTextsReadWholeOnOneLine_data() {
        // The status itself is the row name, so a failure report shows which text did not fit.
        QTest::addColumn<QString>("status");
        for (const char *text : {"Progress: 00.00 % Complete: Status: Getting Crop Regions",
                                 "Progress: 000 % Complete: Status: Starting...",
                                 "Progress: 00.00 % Complete: Status: Cropping...",
                                 "Progress: 100.00% Complete: Status: Cropping Video",
                                 "Progress: 100 % Complete: Status: Cropping Successful",
                                 "Progress: 100.00% Complete: Status: Cropping Failed",
                                 "Progress: 100.00% Complete: Status: Cropping Cancelled"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void statusTextsReadWholeOnOneLine() {
        QFETCH(QString, status);
        MainWindowFixture f(m_tools);
        CropJob job(f);
        Form2 &w = *job.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        forms::Label *label = w.Label1[2];
        // Nothing after this line runs the event loop, so a tick of the still enabled timer cannot
        // replace the caption before it is measured and drawn.
        label->setCaption(status);
        const QFontMetrics metrics(label->font());
        QVERIFY2(
            metrics.horizontalAdvance(status) <= label->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(metrics.horizontalAdvance(status)).arg(label->width())));
        // Word wrap is allowed here on purpose: a text too wide for the label would break into a
        // second line and show up as extra height.
        const QRect laid = metrics.boundingRect(label->rect(), Qt::AlignHCenter | Qt::TextWordWrap, status);
        QVERIFY2(laid.height() < 2 * metrics.lineSpacing(), qPrintable(QString::number(laid.height())));
        // QRect::right() is left + width - 1, the last column inside. Being less than the panel's
        // width therefore means that the label does not stick out.
        QVERIFY(label->geometry().right() < w.Picture1->width());
        QVERIFY(w.Picture1->geometry().right() < w.ScaleWidth());
        // The text as drawn: nothing of it lies below its first line.
        const QImage drawn = label->grab().toImage();
        // Every pixel under the first line must be plain background, which also catches a wrapped
        // word that the font metrics did not predict.
        for (int y = metrics.lineSpacing() + 1; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(drawn.pixelColor(x, y), colours::Background());
    }

    void fixedDialogOwnedByTheMainWindowCentredOnTheScreen() {
        MainWindowFixture f(m_tools);
        CropJob job(f);
        Form2 &w = *job.window;
        // Waiting for exposure runs the event loop, in which ticks could arrive and start the job,
        // so the timer goes off first.
        w.Timer1->setEnabled(false);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.parentWidget(), f.form.get());
        // The parent only owns the dialog. It is still a top-level window, not a control drawn
        // inside the main window.
        QVERIFY(w.isWindow());
        QCOMPARE(w.windowType(), Qt::Dialog);
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // At 96 dpi a pixel is 15 twips, so 2400 / 15 gives the 160 pixels checked next.
        QCOMPARE(w.outerHeightTwips(), 2400);
        QCOMPARE(w.outerHeight(), 160);
        QCOMPARE(w.ScaleWidth(), 466);
        // The available geometry leaves out task bars and panels. QRect::center() rounds to whole
        // pixels, so a distance of one pixel is accepted.
        const QPoint screenCentre = w.screen()->availableGeometry().center();
        QVERIFY2((w.frameGeometry().center() - screenCentre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(w.frameGeometry().x()).arg(w.frameGeometry().y())));
        // Picture2, which holds the timer, lies below the visible client area.
        QVERIFY(w.Picture2->y() >= w.ScaleHeight());
    }

    // Crop while the job window is open brings it to the front, and a minimised one is restored.
    void cropWhileOpenRestoresAMinimisedJobWindow() {
        MainWindowFixture f(m_tools);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        CropJob job(f);
        Form2 &w = *job.window;
        // Its job waiting for its start, as in the first two seconds.
        w.Timer1->setEnabled(false);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        // The main window must be active first; otherwise the last check could pass without the
        // command having activated anything.
        f.form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), f.form.get());

        f.form->CropCommand();
        QCOMPARE(f.dialogs.messageTexts(), QStringList{QStringLiteral("A crop is already running.")});
        // The same window is still registered, so the second command did not replace it with a new
        // one.
        QCOMPARE(f.state.cropJobWindow.data(), &w);
        QVERIFY(!w.isMinimized());
        QVERIFY(w.isVisible());
        // Activation goes through the window system and may arrive later, so this check is retried
        // while events run.
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }

    void stackingPutsCancelInFrontOfItsBoxAndTheBarInFront() {
        MainWindowFixture f(m_tools);
        CropJob job(f);
        Form2 &w = *job.window;
        w.Timer1->setEnabled(false);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *surface = w.surface();
        // childAt() returns the topmost child at a point. The label and its box overlap here, so
        // getting the label proves that it lies in front.
        QCOMPARE(surface->childAt(w.Label2->geometry().center()), w.Label2);
        // Two pixels below the box's top edge the text label no longer covers it, so the box
        // itself must be found.
        QCOMPARE(surface->childAt(w.Label3->geometry().topLeft() + QPoint(w.Label3->width() / 2, 2)),
                 w.Label3);
        QCOMPARE(w.Picture1->childAt(w.pbar->geometry().center()), w.pbar);
        QCOMPARE(w.Picture1->childAt(w.Label1[2]->geometry().center()), w.Label1[2]);
        // The bar is grey on dark slate.
        QCOMPARE(pixel(w.pbar, w.pbar->rect().center()), QColor(61, 70, 76));
        // On a range of 0 to 100, a value of 60 fills the bar well past a quarter of its width, so
        // the point sampled next lies in the filled part. The centre sampled before was still
        // empty at value 0.
        w.pbar->setValue(60);
        QCOMPARE(pixel(w.pbar, QPoint(w.pbar->width() / 4, w.pbar->height() / 2)), QColor(128, 128, 128));
    }

    void barRangeFromTheDuration_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("maximum");
        QTest::newRow("100 s") << "00:01:40" << 100;
        QTest::newRow("an hour") << "01:00:00" << 3600;
        QTest::newRow("ten seconds") << "00:00:10" << 10;
        QTest::newRow("empty: design range") << "" << 100;
        QTest::newRow("zero seconds: design range") << "00:00:00" << 100;
        // This text has the eight characters of an hh:mm:ss duration but holds no time.
        QTest::newRow("not available: design range") << "N/A, sta" << 100;
        // One second past 23:59:59, the last time of day, so it falls back to the design range
        // instead of giving 86400.
        QTest::newRow("24 hours: design range") << "24:00:00" << 100;
    }
    void barRangeFromTheDuration() {
        QFETCH(QString, duration);
        QFETCH(int, maximum);
        MainWindowFixture f(m_tools);
        f.state.VideoDurationText = duration;
        // The range is set during the load, so the duration has to be in the state before this
        // line.
        CropJob job(f, false);
        QCOMPARE(job.window->pbar->Max(), maximum);
        QCOMPARE(job.window->pbar->Min(), 0);
        QCOMPARE(f.form->pbar->Max(), maximum);
        QCOMPARE(f.form->pbar->Min(), 0);
    }

    void cancelBoxTurnsBlackUntilTheBareSurface() {
        MainWindowFixture f(m_tools);
        CropJob job(f);
        Form2 &w = *job.window;
        w.Timer1->setEnabled(false);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint border(w.Label3->width() / 2, 1); // on the box, above "Cancel"
        // Starting on the bare surface gives the pointer a known place, so the next move really
        // enters the label.
        moveOver(w.surface(), QPoint(200, 4));
        moveOver(w.Label2, w.Label2->rect().center());
        QCOMPARE(w.Label3->BackColor(), QColor(Qt::black));
        QCOMPARE(pixel(w.Label3, QPoint(3, 3)), QColor(Qt::black));
        // Over the box's border, the labels and the progress panel it stays black.
        moveOver(w.Label3, border);
        QCOMPARE(w.Label3->BackColor(), QColor(Qt::black));
        moveOver(w.Label1[1], QPoint(5, 5));
        QCOMPARE(w.Label3->BackColor(), QColor(Qt::black));
        moveOver(w.Picture1, QPoint(3, 3));
        moveOver(w.pbar, w.pbar->rect().center());
        QCOMPARE(w.Label3->BackColor(), QColor(Qt::black));
        // Only reaching the bare surface restores the colour. Leaving the box for another control,
        // as above, does not.
        moveOver(w.surface(), QPoint(200, 4));
        QCOMPARE(w.Label3->BackColor(), colours::Background());
        QCOMPARE(pixel(w.Label3, QPoint(3, 3)), colours::Background());
        QVERIFY(w.isVisible());
    }

    void releasingAnyButtonOnCancelClosesBeforeAnyJob_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void releasingAnyButtonOnCancelClosesBeforeAnyJob() {
        QFETCH(Qt::MouseButton, button);
        // A fake ffmpeg that would leave a trace if the job started.
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("trace"));
        const QString trace = QDir(folder).filePath(QStringLiteral("ran"));
        testmedia::writeScript(folder, QStringLiteral("ffmpeg"), QStringLiteral("touch '%1'").arg(trace));
        // Each row uses the same trace file, so one left by an earlier run must not count for this
        // one.
        QFile::remove(trace);
        MainWindowFixture f(folder);
        CropJob job(f);
        // A QPointer turns null when the window is deleted, so the test can still ask about it
        // after the close.
        QPointer<Form2> w = job.window;
        // The job would start on the window's second tick; its timer goes with the window.
        int ticks = 0;
        connect(w->Timer1, &forms::Timer::Tick, this, [&] { ++ticks; });
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(f.state.cropJobWindow, w);
        const QPoint at = inWindow(w->Label2, w->Label2->rect().center());
        QWindow *handle = w->windowHandle();
        QTest::mouseMove(handle, at);
        QTest::mousePress(handle, button, Qt::NoModifier, at);
        // Pressing alone must not close the window; only the release below does.
        QVERIFY(w->isVisible());
        QTest::mouseRelease(handle, button, Qt::NoModifier, at);
        // The window may be gone already or only hidden until its deferred deletion, and both are
        // accepted.
        QVERIFY(!w || !w->isVisible());
        QVERIFY(f.state.cropJobWindow.isNull());
        // The state forgets the window at once, but the deletion may need the event loop, so this
        // check waits.
        QTRY_VERIFY(w.isNull());
        // One tick may pass while the test waits for the window. A second one would have started
        // the job.
        QVERIFY(ticks < 2);
        QVERIFY(!QFileInfo::exists(trace));
        QVERIFY(job.statuses.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void titleBarCloseWorksTheSameWay() {
        MainWindowFixture f(m_tools);
        CropJob job(f);
        QPointer<Form2> w = job.window;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // close() returns true only if the window accepted the close event.
        QVERIFY(w->close());
        QVERIFY(f.state.cropJobWindow.isNull());
        QTRY_VERIFY(w.isNull());
        // The next Crop makes a new window, whose load runs again.
        f.form->pbar->setValue(3);
        CropJob next(f, false);
        QCOMPARE(f.state.cropJobWindow, next.window);
        QCOMPARE(f.form->pbar->Value(), 0);
        // The tick count belongs to the window, so the new job gets its full wait before starting.
        QCOMPARE(next.window->TimerTicks, std::int16_t(0));
    }
};

// Makes the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Form2WindowTest)
#include "test_form2_window.moc"
