/*
 * Builds the main window afresh in each test and checks the state it has right after construction
 * or first display, before any video is loaded. The dialogs object is made first, the program
 * state takes it together with the shared temporary directory, and the form takes the state, so
 * destruction in reverse order keeps what each one was given alive. Values set by construction are
 * read straight from the form. Checks on what is visible need show() first, because a child widget
 * of an unshown window counts as not visible.
 */
#include "crop_editor/form1.h"
#include "fixtures/media.h"
#include "fixtures/scripted_dialogs.h"
#include "shared/program_state.h"

#include <QMenuBar>
#include <QtTest>

namespace {

// Reads the visibility flag of each action, not whether its menu is open, so a closed drop-down
// can be checked too. Order is kept, and a menu with nothing visible gives an empty list.
QStringList visibleCaptions(const QList<QAction *> &actions) {
    QStringList captions;
    for (QAction *a : actions)
        if (a->isVisible())
            captions << a->text();
    return captions;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void menusShowOnlyOpenUpdatesDonate() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        Form1 form(state);
        form.show();
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(visibleCaptions(form.menuBar()->actions()),
                 (QStringList{QStringLiteral("Open"), QStringLiteral("Updates"), QStringLiteral("Donate")}));
        QCOMPARE(visibleCaptions(form.mnu_open->actions()),
                 QStringList{QStringLiteral("Load Video to Crop")});
        QCOMPARE(visibleCaptions(form.mnu_VersionUpdate->actions()),
                 QStringList{QStringLiteral("Check Site For Updates")});
        QCOMPARE(visibleCaptions(form.mnu_Donate->actions()),
                 QStringList{QStringLiteral("Donate Via PayPal Website")});
        // Hidden items exist, stored hidden.
        QCOMPARE(form.mnu_Extract->text(), QStringLiteral("Extract and Stabilise"));
        QCOMPARE(form.mnu_JoinMultiple->text(), QStringLiteral("Join Multiple Videos Together"));
        // A menu widget is itself invisible while closed, so the question goes to the action that
        // represents it in the bar.
        QVERIFY(!form.mnu_CropVideo->menuAction()->isVisible());
        QVERIFY(!form.mnu_Rem->menuAction()->isVisible());
    }

    void hiddenControlsStayHidden() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        Form1 form(state);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const auto &[index, button] : form.Command1)
            QVERIFY2(!button->isVisible(), qPrintable(button->Caption()));
        // The loop above would pass on an empty array; the count proves there were buttons to
        // check.
        QCOMPARE(form.Command1.Count(), 7);
        QCOMPARE(form.Command1[2]->Caption(), QStringLiteral("Pause"));
        // The list type is spelled out so that pointers to different widget classes convert to one
        // base pointer.
        for (QWidget *w : std::initializer_list<QWidget *>{form.Slider2, form.Slider3, form.Label8,
                                                           form.Label9, form.Picture3, form.MarkerCanvas()})
            QVERIFY(!w->isVisible());
        // Counterpart to the checks above: with the window up, these do show, so the others are
        // hidden on their own account.
        QVERIFY(form.Text1[1]->isVisible());
        QVERIFY(form.Label14[6]->isVisible());
    }

    void loadSetsPlayerSlidersAndCaptions() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        // Both values are set away from what is expected later, so the checks below prove that
        // construction resets them.
        state.ProbeStage = -1;
        state.MainWindowMinimized = true;
        Form1 form(state);
        QCOMPARE(form.wmp->volume(), 30);
        QCOMPARE(form.wmp->balance(), 0);
        QCOMPARE(form.Label8->Caption(), QStringLiteral("Audio Volume 30%"));
        QCOMPARE(form.Label9->Caption(), QStringLiteral("Audio Balance 100% Left : 100% Right"));
        QCOMPARE(form.wmp->uiMode(), QStringLiteral("none"));
        QCOMPARE(form.wmp->pos(), QPoint(0, 0));
        QVERIFY(form.wmp->URL().isEmpty());
        QCOMPARE(state.ProbeStage, std::int16_t(0));
        QVERIFY(!state.MainWindowMinimized);
        QVERIFY(!form.Timer1->Enabled());
        QVERIFY(!form.Timer2->Enabled());
        QVERIFY(form.Timer3->Enabled());
        QCOMPARE(form.Timer3->Interval(), 500);
        QVERIFY(form.Text1[1]->Text().isEmpty());
        QCOMPARE(form.Text1[0]->Text(), QStringLiteral("Source Video"));
        // Odd indices 1 to 15, eight labels in all.
        for (int i = 1; i < 16; i += 2)
            QCOMPARE(form.Label1[i]->Caption(), QStringLiteral("0,000"));
        QCOMPARE(form.Label12->Caption(), QStringLiteral("00:00:00"));
        QCOMPARE(form.Label13->Caption(), QStringLiteral("00"));
        QCOMPARE(form.Caption(), QStringLiteral("Quorvel"));
        QVERIFY(!form.windowIcon().isNull());
        // An icon never reports more than the size asked for but may report less, so equality
        // means it can fill 16 by 16.
        QCOMPARE(form.windowIcon().actualSize(QSize(16, 16)), QSize(16, 16));
    }

    void barsLieOnTheDesignCanvasEdges() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        Form1 form(state);
        QCOMPARE(form.MarkerCanvas()->size(), QSize(417, 249));
        QCOMPARE(form.LeftMarker()->geometry(), QRect(0, 0, 5, 249));
        QCOMPARE(form.TopMarker()->geometry(), QRect(0, 0, 417, 5));
        // The far bars end flush with the canvas: 412 + 5 = 417 across, and 244 + 5 = 249 down for
        // the base bar.
        QCOMPARE(form.RightMarker()->geometry(), QRect(412, 0, 5, 249));
        QCOMPARE(form.BaseMarker()->geometry(), QRect(0, 244, 417, 5));
        // Start-up places the bars without setting the scroll ranges.
        QCOMPARE(form.HScroll1->Max(), 0);
        QCOMPARE(form.VScroll1->Max(), 0);
        QCOMPARE(form.HScroll1->Min(), 0);
        QCOMPARE(form.VScroll1->Min(), 0);
    }

    void progressBarIsGreyOnDarkSlate() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        Form1 form(state);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pbar->Min(), 0);
        QCOMPARE(form.pbar->Max(), 10);
        QCOMPARE(form.pbar->Value(), 0);
        const QImage empty = form.pbar->grab().toImage();
        QCOMPARE(empty.pixelColor(empty.width() / 2, empty.height() / 2), QColor(61, 70, 76));
        QVERIFY(form.pbar->setValue(5));
        const QImage half = form.pbar->grab().toImage();
        // Value 5 of 10 fills the left half, so samples at one quarter and three quarters of the
        // width fall well clear of the boundary.
        QCOMPARE(half.pixelColor(half.width() / 4, half.height() / 2), QColor(128, 128, 128));
        QCOMPARE(half.pixelColor(half.width() * 3 / 4, half.height() / 2), QColor(61, 70, 76));
    }

    void outerHeightIs11265Twips() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        Form1 form(state);
        // At 1440 twips to the inch this is 751 pixels on a 96 dpi screen. It is checked before
        // and after showing, since display must not alter it.
        QCOMPARE(form.outerHeightTwips(), 11265);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.outerHeightTwips(), 11265);
        // The client area is what is left below the menu bar.
        QCOMPARE(form.ScaleHeight(), form.height() - form.menuBar()->height());
    }

    void startupStartsNoPlaybackBackEnd() {
        ScriptedDialogs dialogs;
        ProgramState state(dialogs, m_dir.path());
        Form1 form(state);
        form.show();
        // Neither construction nor show() may create the back end.
        QVERIFY(!form.wmp->hasBackEnd());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(dialogs.fileRequests.isEmpty());
    }
};

QTEST_MAIN(StartupTest)
#include "test_form1_startup.moc"
