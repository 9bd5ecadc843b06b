#include "crop_editor/form2.h"

#include "crop_editor/form1.h"
#include "forms/design.h"
#include "forms/progress_bar_colours.h"
#include "shared/colours.h"
#include "shared/formats.h"
#include "shared/program_state.h"

namespace {

// The design is stored in twips.
constexpr int px(int twips) {
    return twips / forms::TwipsPerPixel;
}

forms::Label *label(QWidget *container, const QString &caption, int left, int top, int width, int height) {
    auto *l = new forms::Label(container, caption);
    l->place(px(left), px(top), px(width), px(height));
    l->setForeColor(colours::Text());
    return l;
}

} // namespace

Form2::Form2(ProgramState &state, Form1 &mainWindow)
    : Form(&mainWindow), objDOS([this](QString &chunk) { objDOS_ReceiveOutputs(chunk); }), m_state(state),
      m_mainWindow(mainWindow) {
    // A dialog, not a tool window: as an owned dialog it already stays off the task bar.
    setFixedDialogFrame(true);
    setCentredOnScreen(true);
    registerIn(state.cropJobWindow);
    createDesign();
    Form_Load();
}

Form2::~Form2() {
    // Destroyed with the main window during the job: the job ends with it.
    if (isBusy() && objDOS)
        objDOS->Stop();
}

void Form2::createDesign() {
    setCaption(QStringLiteral("Saving Video"));
    setFont(forms::DesignFont());
    setBackColor(colours::Background());
    setClientSize(px(6990), px(2175));

    QWidget *w = surface();
    Picture1 = new forms::PictureBox(w);
    Picture1->place(px(120), px(1080), px(6735), px(855));
    Picture1->setBackColor(colours::Background());

    // The status text lies across the frame's top edge, hiding that part of it.
    Shape1 = new forms::Shape(Picture1);
    Shape1->place(px(120), px(240), px(6375), px(495));
    Shape1->setBorderColor(colours::Frame());
    auto *status = label(Picture1, QStringLiteral("Progress: 00.00 % Complete: Status: Getting Crop Regions"),
                         240, 120, 3735, 255);
    status->setAlignment(Qt::AlignHCenter);
    status->setBackStyle(forms::BackStyle::Opaque);
    status->setBackColor(colours::Background());
    Label1.add(2, status);
    // Every status is read on one line: the label grows to the right with its text, within the panel.
    connect(status, &forms::Label::Change, this, &Form2::fitStatus);
    fitStatus();
    pbar = new forms::ProgressBar(Picture1);
    pbar->place(px(240), px(440), px(6135), px(135));
    pbar->setMin(0);
    pbar->setMax(100);

    // The box first, so that "Cancel" lies in front of it.
    Label3 = label(w, QString(), 5160, 240, 1455, 375);
    Label3->setBackStyle(forms::BackStyle::Opaque);
    Label3->setBackColor(colours::Background());
    Label3->setBorderStyle(forms::BorderStyle::FixedSingle);
    // A flat single border is drawn in the window system's black, not in a text colour.
    Label3->setForeColor(Qt::black);
    Label2 = label(w, QStringLiteral("Cancel"), 5160, 330, 1455, 255);
    Label2->setAlignment(Qt::AlignHCenter);

    Line1 = new forms::Line(w);
    Line1->setEnds(px(240), px(960), px(6600), px(960));
    Line1->setBorderColor(colours::Frame());
    Label1.add(0, label(w, QStringLiteral("Saving As"), 240, 240, 975, 255));
    Label1.add(1, label(w, QStringLiteral("No Video"), 240, 600, 4815, 255));

    Picture2 = new forms::PictureBox(w);
    Picture2->place(px(240), px(2400), px(2175), px(1335));
    Timer1 = new forms::Timer(Picture2, 1000, true);

    forms::stackDrawnBehind(w);
    forms::stackDrawnBehind(Picture1);

    connect(Timer1, &forms::Timer::Tick, this, &Form2::Timer1_Timer);
    connect(Label2, &forms::Control::MouseMove, this, &Form2::Label2_MouseMove);
    connect(Label2, &forms::Control::MouseUp, this, &Form2::Label2_MouseUp);
}

void Form2::Form_Load() {
    m_input = m_mainWindow.shownVideo();
    m_cropArgs = m_state.CropFilterArgs;
    m_output = m_state.OutputFilePath;
    objDOS.set(DOSOutputs::Create());
    SetProgressBarColours(*pbar);
    setWindowIcon(m_mainWindow.windowIcon());
    setOuterHeightTwips(2400);
    // A duration that does not convert, or of zero seconds (a maximum the bar refuses), leaves the
    // design range 0 to 100.
    if (const auto seconds = formats::SecondsOfTimeText(m_state.VideoDurationText))
        pbar->setMax(*seconds);
    pbar->setMin(0);
    pbar->setValue(0);
    m_mainWindow.pbar->setMax(pbar->Max());
    m_mainWindow.pbar->setMin(0);
    m_mainWindow.pbar->setValue(0);
    Label1[1]->setCaption(m_output);
    TimerTicks = 0;
    Timer1->setEnabled(true);
    Label3->setBackColor(colours::Background());
}

void Form2::fitStatus() {
    forms::Label *status = Label1[2];
    const int designWidth = px(3735);
    const int room = Picture1->Width() - 2 * status->Left();
    const int needed = status->fontMetrics().horizontalAdvance(status->Caption()) + 4;
    status->setWidth(qBound(designWidth, needed, qMax(designWidth, room)));
}

bool Form2::jobInProgress() const {
    return !m_ended && !isClosed();
}

void Form2::Label2_MouseMove(int, int, double, double) {
    Label3->setBackColor(Qt::black);
}

void Form2::Form_MouseMove(int, int, double, double) {
    Label3->setBackColor(colours::Background());
}

void Form2::Label2_MouseUp(int, int, double, double) {
    close();
}

void Form2::Form_Unload() {
    Timer1->setEnabled(false);
    // Closing ends the job; the window stays until the run has returned.
    if (isBusy() && objDOS)
        objDOS->Stop();
}
