#include "crop_editor/form1.h"

#include "crop_editor/form2.h"
#include "extractor/form3.h"
#include "joiner/form4.h"
#include "shared/colours.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

namespace {

// Build settings (CMake cache values).
const QString UpdateSiteAddress = QStringLiteral(QUORVEL_UPDATE_SITE_ADDRESS);
const QString DonationPageAddress = QStringLiteral(QUORVEL_DONATION_PAGE_ADDRESS);

// The pause state is the caption of the hidden "Pause" button, whatever the player really does.
const QString NotPaused = QStringLiteral("Pause");
const QString Paused = QStringLiteral("Paused");

} // namespace

void Form1::Label14_MouseUp(int Index, int, int, double, double) {
    // Any button; the toolbar's last label re-lays the bars, where the hidden row offers Start Fresh.
    if (Index == 6)
        PlaceMarkersOnEdges();
    else if (Index >= 0 && Index <= 5)
        Command1_Click(Index);
}

void Form1::Command1_Click(int Index) {
    const bool loaded = !Text1[1]->Text().isEmpty();
    switch (Index) {
    case 0:
        mnu_openVideo_Click();
        break;
    case 1:
        if (loaded) {
            wmp->setURL(Text1[1]->Text());
            wmp->play();
        }
        break;
    case 2:
        if (!loaded)
            break;
        if (Command1[2]->Caption() == NotPaused) {
            Command1[2]->setCaption(Paused);
            wmp->pause();
        } else if (Command1[2]->Caption() == Paused) {
            Command1[2]->setCaption(NotPaused);
            wmp->play();
        }
        break;
    case 3:
        if (loaded)
            wmp->stop();
        break;
    case 4:
        // No loaded test: the preview runs on whatever the path box holds.
        buildCropFilterArgs();
        PreviewCrop();
        break;
    case 5:
        CropCommand();
        break;
    case 6:
        StartFreshPrompt();
        break;
    default:
        break;
    }
}

void Form1::Label14_MouseMove(int Index, int, int, double, double) {
    for (const auto &[index, label] : Label14)
        label->setBackColor(colours::Background());
    if (forms::Label *hovered = Label14[Index])
        hovered->setBackColor(colours::Hover());
}

void Form1::Form_MouseMove(int, int, double, double) {
    for (const auto &[index, label] : Label14)
        label->setBackColor(colours::Background());
}

void Form1::Timer3_Timer() {
    // No media open counts as a duration of 0.
    const double duration = wmp->currentMediaDuration().value_or(0.0);
    if (!wmp->currentPositionString().isEmpty())
        Label13->setCaption(wmp->currentPositionString());
    else
        Label13->setCaption(QStringLiteral("00:00"));
    Label12->setCaption(formats::TimeOfDayShortHours(duration));
}

void Form1::Form_QueryUnload(bool &) {
    wmp->stop();
}

void Form1::Form_Unload() {
    wmp->stop();
    // The crop-job window closes with the window that owns it, and its job ends with it; the main
    // window itself is only hidden until the event loop has ended.
    if (m_state.cropJobWindow)
        m_state.cropJobWindow->close();
}

void Form1::mnu_Updates_Click() {
    openWebPage(QUrl::fromUserInput(UpdateSiteAddress));
}

void Form1::mnu_PayPalwebsite_Click() {
    openWebPage(QUrl::fromUserInput(DonationPageAddress));
}

// One window of each, without owner: it registers itself when made, deletes itself once closed and
// is then made afresh.
void Form1::mnu_Extract_Click() {
    if (!m_state.extractorWindow)
        new Form3(m_state);
    m_state.extractorWindow->bringToFront();
}

void Form1::mnu_JoinMultiple_Click() {
    if (!m_state.joinerWindow)
        new Form4(m_state);
    m_state.joinerWindow->bringToFront();
}

void Form1::connectCommands() {
    openWebPage = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    for (const auto &[index, label] : Label14) {
        connect(label, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Label14_MouseUp(i, b, s, x, y); });
        connect(label, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Label14_MouseMove(i, b, s, x, y); });
    }
    for (const auto &[index, button] : Command1)
        connect(button, &forms::CommandButton::Click, this, [this, i = index] { Command1_Click(i); });
    connect(Timer3, &forms::Timer::Tick, this, &Form1::Timer3_Timer);
    connect(mnu_Updates, &QAction::triggered, this, &Form1::mnu_Updates_Click);
    connect(mnu_PayPalwebsite, &QAction::triggered, this, &Form1::mnu_PayPalwebsite_Click);
    connect(mnu_Extract, &QAction::triggered, this, &Form1::mnu_Extract_Click);
    connect(mnu_JoinMultiple, &QAction::triggered, this, &Form1::mnu_JoinMultiple_Click);
}
