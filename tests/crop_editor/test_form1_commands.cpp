/*
 * Runs the toolbar labels, their hidden twin buttons, the sliders, the web menu items and the
 * close handlers of the main window, and checks captions, colours and player state. A click goes
 * through its command to the media player, which changes state in its own time, so player checks
 * poll with long timeouts while captions set by the click are compared at once. playing() and
 * stopped() mark the two ends of a playback round, and playing() expects a player that stands at
 * the start. The tests share one generated video but no window.
 */
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "shared/colours.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using testmedia::VideoSpec;
using testmouse::clickOn;
using testmouse::moveOnto;

namespace {

// Keys of Label14. Command1 uses the same numbers for loading, running, pausing, stopping and
// cropping, but not for 6: Command1[6] asks a question first, while the ResetMarkers label moves
// the bars without one.
enum Toolbar { Load = 0, Run = 1, Pause = 2, Stop = 3, Preview = 4, Crop = 5, ResetMarkers = 6 };

// The list is in the order Label14 is iterated; comparing it with highlighted() needs that order
// to be ascending by index.
QList<QColor> toolbarColours(const Form1 &w) {
    QList<QColor> colours;
    for (const auto &[index, label] : w.Label14)
        colours << label->BackColor();
    return colours;
}

// All seven at the background colour, the one at `hovered` (if any) highlighted.
QList<QColor> highlighted(int hovered) {
    // An index outside 0 to 6, such as -1, matches no entry and gives the plain toolbar.
    QList<QColor> colours;
    for (int i = 0; i < 7; ++i)
        colours << (i == hovered ? colours::Hover() : colours::Background());
    return colours;
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QString m_long; // 95 s with sound

    std::unique_ptr<MainWindowFixture> shown() {
        auto f = std::make_unique<MainWindowFixture>(m_tools);
        f->form->show();
        if (!QTest::qWaitForWindowExposed(f->form.get()))
            return nullptr;
        return f;
    }
    // Plays the long video from the start and waits until the position has moved.
    static bool playing(MainWindowFixture &f) {
        clickOn(f.form->Label14[Run]);
        // A position past 0.3 s shows that playback really advances, which isPlaying() alone would
        // not. A player already beyond that point would pass at once, so callers start from a
        // fresh or stopped one.
        return QTest::qWaitFor([&] { return f.form->wmp->positionSeconds() > 0.3; }, 20000);
    }
    // A position of exactly 0 is part of the condition: Stop has to rewind as well as halt.
    static bool stopped(const forms::MediaPlayer &player) {
        return !player.isPlaying() && !player.isPaused() && player.positionSeconds() == 0;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
        m_long =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("long.mp4"), VideoSpec{160, 120, 95, true});
        QVERIFY(!m_long.isEmpty());
    }

    void runPauseResumeStopDriveThePlayer() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        f->load(m_long);
        // Loading fills the path box but hands nothing to the player; Run passes the path on.
        QVERIFY(w.wmp->URL().isEmpty());

        QVERIFY(playing(*f));
        QCOMPARE(w.wmp->URL(), w.Text1[1]->Text());
        // The read-out follows within a tick or two (half a second each).
        QTRY_COMPARE_WITH_TIMEOUT(w.Label12->Caption(), QStringLiteral("0:01:35"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            QRegularExpression(QStringLiteral("^00:0\\d$")).match(w.Label13->Caption()).hasMatch(), 10000);

        clickOn(w.Label14[Pause]);
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Paused"));
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->isPaused(), 5000);
        const double held = w.wmp->positionSeconds();
        // From the first tick of the read-out after the pause, two more ticks move neither the
        // position nor the read-out.
        QSignalSpy readOuts(w.Timer3, &forms::Timer::Tick);
        QTRY_VERIFY_WITH_TIMEOUT(readOuts.count() >= 1, 10000);
        const QString shownAtPause = w.Label13->Caption();
        QTRY_VERIFY_WITH_TIMEOUT(readOuts.count() >= 3, 10000);
        // Two half-second ticks of playback would have added about a second, far more than the
        // 0.05 allowed.
        QVERIFY(std::abs(w.wmp->positionSeconds() - held) < 0.05);
        QCOMPARE(w.Label13->Caption(), shownAtPause);

        // Any button runs a command: the middle one resumes where playback stopped.
        clickOn(w.Label14[Pause], Qt::MiddleButton);
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Pause"));
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->positionSeconds() > held + 0.3, 5000);
        // Without an upper limit a jump ahead would pass as a resume.
        QVERIFY(w.wmp->positionSeconds() < held + 5);

        // The right button on "Stop Video" stops and goes back to the start.
        clickOn(w.Label14[Stop], Qt::RightButton);
        QTRY_VERIFY_WITH_TIMEOUT(stopped(*w.wmp), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.Label13->Caption(), QStringLiteral("00:00"), 10000);
        QCOMPARE(w.Label12->Caption(), QStringLiteral("0:01:35"));
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Pause"));
    }

    // The caption decides what a Pause press does: at "Pause" it pauses and writes "Paused", at
    // "Paused" it plays and writes "Pause". Run and Stop leave the caption alone, so it can
    // disagree with the player, and this test walks through such a sequence.
    void pauseStateIsTheButtonCaptionNotThePlayer() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        f->load(m_long);
        QVERIFY(playing(*f));
        clickOn(w.Label14[Pause]);
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->isPaused(), 5000);
        // Run while "Paused" reloads and plays, and keeps the caption.
        clickOn(w.Label14[Run]);
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->isPlaying(), 5000);
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Paused"));
        // So the next Pause press plays (it stays playing) and sets "Pause".
        clickOn(w.Label14[Pause]);
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Pause"));
        // The player was playing before the press too, so its state proves little; the position
        // has to move on to show that the press did not pause it.
        const double pressedAt = w.wmp->positionSeconds();
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->positionSeconds() > pressedAt + 0.3, 10000);
        QVERIFY(w.wmp->isPlaying());
        // Stop leaves the caption too.
        clickOn(w.Label14[Pause]);
        clickOn(w.Label14[Stop]);
        QTRY_VERIFY_WITH_TIMEOUT(stopped(*w.wmp), 5000);
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Paused"));
    }

    void hiddenButtonsRunTheSameCommands() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        w.Command1[0]->click();
        QCOMPARE(f->dialogs.fileRequests.size(), 1);
        QCOMPARE(f->dialogs.fileRequests[0].title, QStringLiteral("Open Video"));
        f->load(m_long);
        w.Command1[1]->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->positionSeconds() > 0.3, 20000);
        w.Command1[2]->click();
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Paused"));
        QTRY_VERIFY_WITH_TIMEOUT(w.wmp->isPaused(), 5000);
        w.Command1[3]->click();
        QTRY_VERIFY_WITH_TIMEOUT(stopped(*w.wmp), 5000);
        w.Command1[5]->click();
        // One request came from Command1[0], one from load() and one from Command1[5].
        QCOMPARE(f->dialogs.fileRequests.size(), 3);
        QCOMPARE(f->dialogs.fileRequests.last().title, QStringLiteral("Save Cropped Video As"));
    }

    void withAnEmptyPathBoxRunPauseStopDoNothing() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        for (int command : {Run, Pause, Stop, Pause})
            clickOn(w.Label14[command]);
        w.Command1[1]->click();
        w.Command1[2]->click();
        // Pause was pressed three times, twice on the label and once on the button. Had the
        // caption toggled, an odd count would leave "Paused".
        QCOMPARE(w.Command1[2]->Caption(), QStringLiteral("Pause"));
        QVERIFY(w.wmp->URL().isEmpty());
        // Crop pauses nothing either: with no picture it says so and asks for no name.
        clickOn(w.Label14[Crop]);
        QVERIFY(!w.wmp->hasBackEnd());
        QCOMPARE(f->dialogs.messageTexts(),
                 QStringList{QStringLiteral("There is no picture to crop: load a video first.")});
        QVERIFY(f->dialogs.fileRequests.isEmpty());
    }

    void readOutWithNoMediaFromTheFirstTick() {
        auto f = shown();
        QVERIFY(f);
        QTRY_COMPARE_WITH_TIMEOUT(f->form->Label12->Caption(), QStringLiteral("0:00:00"), 10000);
        // Compared without a wait, so the elapsed time must be in place by the time the length is.
        QCOMPARE(f->form->Label13->Caption(), QStringLiteral("00:00"));
    }

    void resetMarkersOnlyPutsTheBarsOnTheEdges() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        // These two captions give the canvas a size of 96 x 72 without a video.
        w.Label1[1]->setCaption(QStringLiteral("0,096"));
        w.Label1[3]->setCaption(QStringLiteral("0,072"));
        QCOMPARE(w.HScroll1->Max(), 0); // smaller than the viewport
        w.LeftMarker()->setLeft(-300);
        w.BaseMarker()->setTop(20);
        // Two pixels thicker than the usual 5, and the command must keep that: the bar has to end
        // up at 96 - 7 = 89.
        w.RightMarker()->setWidth(7);
        // The canvas size does not call for this range, so a recalculation by the command would
        // show as a return to 0.
        w.HScroll1->setMax(50);
        w.HScroll1->setValue(3);
        clickOn(w.Label14[ResetMarkers], Qt::RightButton);
        QCOMPARE(w.LeftMarker()->geometry(), QRect(0, 0, 5, 72));
        QCOMPARE(w.TopMarker()->geometry(), QRect(0, 0, 96, 5));
        // The thickness it had stays.
        QCOMPARE(w.RightMarker()->geometry(), QRect(89, 0, 7, 72));
        QCOMPARE(w.BaseMarker()->geometry(), QRect(0, 67, 96, 5));
        QCOMPARE(w.HScroll1->Max(), 50);
        QCOMPARE(w.HScroll1->Value(), 3);
        QVERIFY(!w.Timer1->Enabled());
        QVERIFY(!w.Timer2->Enabled());
        QVERIFY(f->dialogs.messages.isEmpty());
    }

    void hoverHighlightsOneLabelUntilTheBareSurface() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        moveOnto(w.Label14[Preview]);
        QCOMPARE(toolbarColours(w), highlighted(Preview));
        moveOnto(w.Label14[ResetMarkers]);
        QCOMPARE(toolbarColours(w), highlighted(ResetMarkers));
        // A control without a hover handler leaves the highlight on.
        moveOnto(w.Label12);
        QCOMPARE(toolbarColours(w), highlighted(ResetMarkers));
        moveOnto(w.Text1[1]);
        QCOMPARE(toolbarColours(w), highlighted(ResetMarkers));
        // The gap between "Load Video" and "Run Video" is bare window surface.
        const QPoint gap(w.Label14[Load]->geometry().right() + 7, w.Label14[Load]->y() + 8);
        // If a layout change puts a control here, this fails before the hover check can mislead.
        QVERIFY(!w.surface()->childAt(gap));
        moveOnto(w.surface(), gap);
        QCOMPARE(toolbarColours(w), highlighted(-1));
        moveOnto(w.Label14[Load]);
        QCOMPARE(toolbarColours(w), highlighted(Load));
        // The video area clears it as well.
        moveOnto(w.VideoFrame(), QPoint(5, 5));
        QCOMPARE(toolbarColours(w), highlighted(-1));
    }

    void volumeSliderSetsPlayerAndCaption() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        // Two values are tried, so at least one differs from the value the slider starts with.
        w.Slider2->setValue(55);
        QCOMPARE(w.wmp->volume(), 55);
        QCOMPARE(w.Label8->Caption(), QStringLiteral("Audio Volume 55%"));
        w.Slider2->setValue(30);
        QCOMPARE(w.wmp->volume(), 30);
        QCOMPARE(w.Label8->Caption(), QStringLiteral("Audio Volume 30%"));
    }

    void balanceCaptionIsTextual_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("left") << -30 << "Audio Balance 100% Left : -30% Right";
        QTest::newRow("right") << 30 << "Audio Balance -30% Left : 100% Right";
        // Zero is treated like a positive value: a minus sign is written in front of the number,
        // hence -0%. A negative value goes on the right-hand side with its own sign.
        QTest::newRow("centre") << 0 << "Audio Balance -0% Left : 100% Right";
    }
    void balanceCaptionIsTextual() {
        QFETCH(int, value);
        QFETCH(QString, caption);
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        // From another value, so that the change handler runs.
        w.Slider3->setValue(value + 1);
        w.Slider3->setValue(value);
        QCOMPARE(w.wmp->balance(), value);
        QCOMPARE(w.Label9->Caption(), caption);
    }

    // The expected addresses come from macros, so a changed address needs no edit in the test.
    void webMenuItemsOpenTheConfiguredPages_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QUrl>("address");
        QTest::newRow("updates") << "Check Site For Updates"
                                 << QUrl(QStringLiteral(QUORVEL_UPDATE_SITE_ADDRESS));
        QTest::newRow("donate") << "Donate Via PayPal Website"
                                << QUrl(QStringLiteral(QUORVEL_DONATION_PAGE_ADDRESS));
    }
    void webMenuItemsOpenTheConfiguredPages() {
        QFETCH(QString, item);
        QFETCH(QUrl, address);
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        QList<QUrl> opened;
        // Replaced before the trigger, so the address is recorded and no browser opens.
        w.openWebPage = [&](const QUrl &url) { opened << url; };
        QAction *action = nullptr;
        for (QMenu *menu : {w.mnu_VersionUpdate, w.mnu_Donate})
            for (QAction *a : menu->actions())
                if (a->text() == item)
                    action = a;
        QVERIFY(action);
        action->trigger();
        QCOMPARE(opened, QList<QUrl>{address});
        // A relative address would count as valid, so the scheme is checked separately.
        QVERIFY(address.isValid() && !address.scheme().isEmpty());
    }

    void closeHandlersStopThePlayerAndRefuseNothing() {
        auto f = shown();
        QVERIFY(f);
        Form1 &w = *f->form;
        f->load(m_long);
        QVERIFY(playing(*f));
        // Starts as false, so a true afterwards could only come from the handler.
        bool cancel = false;
        w.Form_QueryUnload(cancel);
        QVERIFY(!cancel);
        QTRY_VERIFY_WITH_TIMEOUT(stopped(*w.wmp), 5000);

        QVERIFY(playing(*f));
        w.Form_Unload();
        QTRY_VERIFY_WITH_TIMEOUT(stopped(*w.wmp), 5000);

        // The window's own close, as its close button does it.
        QVERIFY(playing(*f));
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        // The closed window is hidden, not destroyed: the fixture still owns it, so its player can
        // be read.
        QTRY_VERIFY_WITH_TIMEOUT(stopped(*w.wmp), 5000);
    }
};

QTEST_MAIN(CommandsTest)
#include "test_form1_commands.moc"
