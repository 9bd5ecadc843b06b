/*
 * Checks what starting over does to the main window and to a crop job that is waiting or running.
 * Most tests go through the prompt, whose scripted answer must be queued before the call that
 * opens the box; one calls StartFresh directly and so sees no box. The framed fixture fills the
 * window with values that differ from the reset ones, so that both a reset and a kept value can be
 * told apart from a default. The job tests watch the window through a QPointer until it is
 * deleted.
 */
#include "crop_editor/start_fresh.h"
#include "fixtures/crop_job_fixture.h"
#include "fixtures/media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

using forms::MsgResult;
using testmedia::VideoSpec;

// Lets a QVariant carry the enum, which the data columns and QFETCH rely on. It must stand at
// global scope, ahead of their first use.
Q_DECLARE_METATYPE(forms::MsgResult)

class StartFreshTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QString m_video; // 640 x 360, 2 s
    QString m_long;  // 1920 x 1080, 160 s

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // A loaded video with a framed rectangle, a chosen output name, the player paused.
    std::unique_ptr<MainWindowFixture> framed() {
        // Held by pointer, the fixture keeps its address when it is returned to the test.
        auto f = std::make_unique<MainWindowFixture>(m_tools);
        f->load(m_video);
        Form1 &w = *f->form;
        w.LeftMarker()->setLeft(100);
        // Called directly instead of waiting for a tick, so the value labels already show the
        // moved marker, for instance "0,100" for the left edge.
        w.Timer2_Timer();
        // ffmpeg's crop order is width, height, x, y. Here 100 + 535 = 635 and 0 + 355 = 355, both
        // inside the 640 x 360 video.
        f->state.CropFilterArgs = QStringLiteral("535:355:100:0");
        f->state.OutputFilePath = path(QStringLiteral("chosen.mp4"));
        w.Command1[2]->setCaption(QStringLiteral("Paused"));
        // Inside the bar's range of up to 10, yet not 0, so a reset is visible.
        w.pbar->setValue(6);
        return f;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(path(QStringLiteral("tools")));
        m_video = testmedia::makeVideo(m_dir.path(), QStringLiteral("v.mp4"), VideoSpec{640, 360, 2, true});
        // 160 s of 1080p: ffmpeg takes half a minute or more for the whole, a stopped job well under 5 s.
        m_long = testmedia::repeatVideo(
            m_dir.path(), QStringLiteral("long.mp4"),
            testmedia::makeVideo(m_dir.path(), QStringLiteral("part.mp4"), VideoSpec{1920, 1080, 10, true}),
            16);
        QVERIFY(!m_video.isEmpty() && !m_long.isEmpty());
    }

    void promptAsksWithExclamationAndYesAsDefault() {
        MainWindowFixture f(m_tools);
        // Queued before the click, because the click does not return until the prompt has been
        // answered.
        f.dialogs.answerMessage(MsgResult::Cancel);
        f.form->Command1[6]->click(); // the hidden "Reset" button
        // The prompt itself and the short reply that follows a Cancel.
        QCOMPARE(f.dialogs.messages.size(), 2);
        // A reference into the list, usable here because no further box is added while it is read.
        const forms::MessageRequest &prompt = f.dialogs.messages[0];
        QCOMPARE(prompt.text, QStringLiteral("Are you sure that you want to start over again ?"));
        QCOMPARE(prompt.title, QStringLiteral("Start Fresh"));
        QCOMPARE(prompt.buttons, forms::MsgButtons::YesNoCancel);
        QCOMPARE(prompt.icon, forms::MsgIcon::Exclamation);
        QCOMPARE(prompt.defaultButton, MsgResult::Yes);
    }

    void noAndCancelOnlyAnswerWithABox_data() {
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<QString>("reply");
        QTest::newRow("No") << MsgResult::No << "no change";
        // Esc and the box's close button arrive as the same result as Cancel, so one row covers
        // all three.
        QTest::newRow("Cancel, Esc or close") << MsgResult::Cancel << "cancel";
    }
    void noAndCancelOnlyAnswerWithABox() {
        QFETCH(MsgResult, answer);
        QFETCH(QString, reply);
        auto f = framed();
        Form1 &w = *f->form;
        f->dialogs.answerMessage(answer);
        w.StartFreshPrompt();
        QCOMPARE(f->dialogs.messages.size(), 2);
        const forms::MessageRequest &box = f->dialogs.messages[1];
        QCOMPARE(box.text, reply);
        QCOMPARE(box.buttons, forms::MsgButtons::OK);
        QCOMPARE(box.icon, forms::MsgIcon::None);
        QVERIFY(box.title.isEmpty());
        // The video, the markers and every value stay.
        QCOMPARE(w.Text1[1]->Text(), m_video);
        // isVisibleTo() asks whether the canvas would show if the main window did, so the answer
        // does not depend on the main window being on screen.
        QVERIFY(w.MarkerCanvas()->isVisibleTo(&w));
        QVERIFY(w.Timer2->Enabled());
        QCOMPARE(w.LeftMarker()->Left(), 100);
        QCOMPARE(f->caption(1), QStringLiteral("0,640"));
        QCOMPARE(f->caption(5), QStringLiteral("0,100"));
        QCOMPARE(f->state.CropFilterArgs, QStringLiteral("535:355:100:0"));
        QCOMPARE(f->state.VideoDurationText, QStringLiteral("00:00:02"));
        // A loaded video leaves -1 here, while a reset leaves 0, so this also shows that no new
        // probe ran.
        QCOMPARE(f->state.ProbeStage, std::int16_t(-1));
        QCOMPARE(w.pbar->Value(), 6);
    }

    void yesResetsInOrderAndKeepsWhatItShould() {
        auto f = framed();
        Form1 &w = *f->form;
        f->state.MainWindowMinimized = true;
        // Caption changes of the value labels, and what stood when the path box changed.
        QList<int> labelOrder;
        // The odd indices from 1 to 15 are the value labels; those between them are not watched.
        for (int i = 1; i <= 15; i += 2)
            connect(w.Label1[i], &forms::Label::Change, this, [&labelOrder, i] { labelOrder << i; });
        bool timerOffFirst = false, canvasHiddenFirst = false, mediaClosedFirst = false;
        // The path box changes in the middle of the reset, so its signal is used to record which
        // steps were already done by then.
        connect(w.Text1[1], &forms::TextBox::Change, this, [&] {
            timerOffFirst = !w.Timer2->Enabled();
            canvasHiddenFirst = !w.MarkerCanvas()->isVisibleTo(&w);
            mediaClosedFirst = w.wmp->URL().isEmpty();
        });
        // -1 cannot come from the bar, so it would reveal that the label never changed.
        int pbarWhenSizing = -1;
        connect(w.Label1[1], &forms::Label::Change, this, [&] { pbarWhenSizing = w.pbar->Value(); });
        // Gives the player a URL to lose; with an empty one the check that media closes first
        // would prove nothing.
        w.wmp->setURL(m_video);
        // Puts a value other than "0,000" in each of these labels, so that the reset has to change
        // every one of them and the recorded order is complete.
        for (int i = 5; i <= 15; i += 2)
            w.Label1[i]->setCaption(QStringLiteral("9,999"));
        // The loop above fired the same signals, and its entries must not mix with those of the
        // reset.
        labelOrder.clear();

        f->dialogs.answerMessage(MsgResult::Yes);
        w.StartFreshPrompt();

        // Only the prompt: unlike No and Cancel, Yes is not followed by a reply box.
        QCOMPARE(f->dialogs.messages.size(), 1);
        QVERIFY(timerOffFirst && canvasHiddenFirst && mediaClosedFirst);
        // The labels 5 to 15 are cleared first. The two size labels, 1 and 3, follow last.
        QCOMPARE(labelOrder, (QList<int>{5, 7, 9, 11, 13, 15, 1, 3}));
        // The bar was at 6, so 0 at this moment proves that it was reset before the size labels
        // changed.
        QCOMPARE(pbarWhenSizing, 0);
        for (int i = 1; i <= 15; i += 2)
            QCOMPARE(f->caption(i), QStringLiteral("0,000"));
        QVERIFY(!w.Timer2->Enabled());
        QVERIFY(w.wmp->URL().isEmpty());
        QVERIFY(!w.wmp->isPlaying());
        QVERIFY(w.Text1[1]->Text().isEmpty());
        // The probe ran on the empty path: its collected output is ffprobe's complaint about it.
        QVERIFY2(w.Text2->Text().contains(QLatin1String("No such file or directory")),
                 qPrintable(w.Text2->Text()));
        QCOMPARE(w.pbar->Value(), 0);
        QCOMPARE(w.PlayerHolder()->size(), QSize(0, 0));
        QCOMPARE(w.wmp->size(), QSize(0, 0));
        QCOMPARE(w.MarkerCanvas()->size(), QSize(0, 0));
        QCOMPARE(w.LeftMarker()->geometry(), QRect(0, 0, 5, 0));
        QCOMPARE(w.TopMarker()->geometry(), QRect(0, 0, 0, 5));
        // The marker sits against the right edge, at canvas width minus its own thickness: 0 - 5 =
        // -5. The base marker below follows the same rule with the height.
        QCOMPARE(w.RightMarker()->geometry(), QRect(-5, 0, 5, 0));
        QCOMPARE(w.BaseMarker()->geometry(), QRect(0, -5, 0, 5));
        QCOMPARE(f->state.ProbeStage, std::int16_t(0));
        QCOMPARE(f->state.CropWidth, 0);
        QCOMPARE(f->state.CropHeight, 0);
        QCOMPARE(f->state.CropLeft, 0);
        QCOMPARE(f->state.CropTop, 0);
        // The filter text is reset to a zero character, not to an empty string as the two texts
        // after it are.
        QCOMPARE(f->state.CropFilterArgs, QStringLiteral("0"));
        QVERIFY(f->state.VideoDurationText.isEmpty());
        QVERIFY(f->state.VideoFilePath.isEmpty());

        // Kept.
        QCOMPARE(f->state.OutputFilePath, path(QStringLiteral("chosen.mp4")));
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Paused"));
        QVERIFY(f->state.MainWindowMinimized);
        QCOMPARE(w.pbar->Max(), 10);
        QCOMPARE(w.LeftMarker()->Width(), 5);
        QCOMPARE(w.TopMarker()->Height(), 5);
        QCOMPARE(w.RightMarker()->Width(), 5);
        QCOMPARE(w.BaseMarker()->Height(), 5);
        QVERIFY(w.Timer3->Enabled());
        // No crop-job window was made.
        QVERIFY(f->state.cropJobWindow.isNull());
        // Also finds a window that was created as a child but never registered in the state.
        QVERIFY(w.findChildren<Form2 *>().isEmpty());
    }

    void closesAWindowThatHasNotStartedItsJob() {
        auto f = framed();
        const QString output = path(QStringLiteral("never.mp4"));
        // With no older file in place, finding one at the end could only mean that the job ran.
        QFile::remove(output);
        f->state.OutputFilePath = output;
        CropJob job(*f);
        QPointer<Form2> w = job.window;
        // The job would start on the window's second tick; its timer goes with the window.
        int ticks = 0;
        connect(w->Timer1, &forms::Timer::Tick, this, [&] { ++ticks; });
        StartFresh(f->state, *f->form);
        QVERIFY(f->state.cropJobWindow.isNull());
        QVERIFY(!w || !w->isVisible());
        QTRY_VERIFY(w.isNull());
        QVERIFY(ticks < 2);
        QVERIFY(job.statuses.isEmpty());
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(f->dialogs.messages.isEmpty());
    }

    void yesDuringACropJobEndsTheJob() {
        MainWindowFixture f(m_tools);
        f.load(m_long);
        // The rectangle leaves out 5 pixels in each direction: 1920 - 5 = 1915 and 1080 - 5 =
        // 1075.
        f.state.CropFilterArgs = QStringLiteral("1915:1075:0:0");
        const QString output = path(QStringLiteral("stopped.mp4"));
        QFile::remove(output);
        f.state.OutputFilePath = output;
        CropJob job(f);
        QPointer<Form2> w = job.window;
        bool asked = false;
        bool closedAtOnce = false;
        int pbarAfterReset = -1;
        QElapsedTimer sinceYes;
        connect(w->Label1[2], &forms::Label::Change, this, [&] {
            // The caption may change many times while the video is cropped, so the flag lets the
            // reset be asked for only once.
            if (asked || !w->Label1[2]->Caption().endsWith(QLatin1String("Cropping Video")))
                return;
            asked = true;
            sinceYes.start();
            // Deferred to the event loop, so the window is not closed from inside a signal of its
            // own label.
            QTimer::singleShot(0, this, [&] {
                f.dialogs.answerMessage(MsgResult::Yes);
                f.form->StartFreshPrompt();
                // Right after the answer the window is hidden and no longer registered, but the
                // object must still exist, since its job has yet to wind down.
                closedAtOnce = !w.isNull() && !w->isVisible() && f.state.cropJobWindow.isNull();
                pbarAfterReset = f.form->pbar->Value();
            });
        });
        // Runs events until the window is deleted, for three minutes at most. The flags are
        // checked only afterwards, because the handlers that set them run in this wait.
        QVERIFY(QTest::qWaitFor([&] { return w.isNull(); }, 180000));
        QVERIFY(asked);
        QVERIFY(closedAtOnce);
        QCOMPARE(pbarAfterReset, 0);
        // The closed window's later progress did not reach the main window.
        QCOMPARE(f.form->pbar->Value(), 0);
        // Only the prompt was shown, so the stopped job reported neither success nor failure in a
        // box.
        QCOMPARE(f.dialogs.messages.size(), 1);
        // ffmpeg was stopped well before its 160 s of 1080p were done; no partial file.
        QVERIFY2(sinceYes.elapsed() < 5000, qPrintable(QString::number(sinceYes.elapsed())));
        QVERIFY(!QFileInfo::exists(output));
    }
};

QTEST_MAIN(StartFreshTest)
#include "test_start_fresh.moc"
