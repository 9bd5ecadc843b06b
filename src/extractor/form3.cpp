#include "extractor/form3.h"

#include "crop_editor/form1.h"
#include "extractor/ruler_rules.h"
#include "extractor/slider_tracks.h"
#include "extractor/text_rules.h"
#include "runner/short_path.h"
#include "shared/colours.h"
#include "shared/program_state.h"
#include "shared/progress_bar_colours.h"

#include <QScreen>

Form3::Form3(ProgramState &state) : Form(nullptr), cdialog(state.dialogs(), this), m_state(state) {
    setFixedDialogFrame(false);
    // The window's one instance: the load's procedures outside the window reach it through this.
    m_state.extractorWindow = this;
    createDesign();
    connectWindow();
    connectRuler();
    Form_Load();
}

Form3::~Form3() = default;

void Form3::connectWindow() {
    for (const auto &[index, l] : Label6)
        connect(l, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Label6_MouseUp(i, b, s, x, y); });
}

void Form3::Form_Load() {
    if (m_state.mainWindow)
        setWindowIcon(m_state.mainWindow->windowIcon());
    setOuterWidthTwips(14610);
    setOuterHeightTwips(11955);
    const double lineY = ruler::SectionLineY(Ruler()->Height());
    Line7->setEnds(0, int(lineY), Line7->end().x(), int(lineY));
    Shape1->hide();
    HScroll1->setPageStep(50);
    wmp->setUiMode(QStringLiteral("none"));
    Picture6->setTop(2);
    Picture6->setHeight(Picture5->Height() - 6);
    StartMarker()->setHeight(15);
    EndMarker()->setHeight(15);
    StartMarker()->setTop(20);
    EndMarker()->setTop(20);
    for (int i = 0; i < SliderCount; ++i)
        LayKnobFrame(*this, i);
    ResetRulerPosition(m_state);
    DrawSliderTracks(m_state);
    for (int i = 0; i <= 2; ++i)
        SetProgressBarColours(*pbar[i]);
    const int rulerWidth = int(LeadingNumber(Label16[2]->Caption()));
    Ruler()->setWidth(rulerWidth);
    Line7->setEnds(Line7->start().x(), Line7->start().y(), rulerWidth, Line7->end().y());
    DrawTimeLabels();
    const double sectionY = ruler::SectionLineY(Ruler()->Height());
    Line8->setEnds(StartMarker()->Left(), int(sectionY), EndMarker()->Left(), int(sectionY));
}

void Form3::showEvent(QShowEvent *event) {
    Form::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void Form3::Form_Resize() {
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    Line4->setEnds(2, 4, 2, h - 4);
    Line5->setEnds(2, h - 4, w - 4, h - 4);
    Line6->setEnds(w - 4, 4, w - 4, h - 4);
}

void Form3::Label6_MouseUp(int Index, int, int, double, double) {
    if (Index != 0)
        return;
    cdialog.CancelError = true;
    cdialog.DialogTitle = QStringLiteral("Extract Section From Video");
    cdialog.FileName.clear();
    cdialog.Filter = QStringLiteral("MP4 Files (*.mp4)|*.mp4|AVI Files (*.avi)|*.avi|All Files (*.*)|*.*");
    cdialog.FilterIndex = 1;
    // A cancelled dialog leaves the name empty, and the path box and the stored path as they were.
    if (!cdialog.ShowOpen() || cdialog.FileName.isEmpty())
        return;
    Text1->setText(TrimBlanks(cdialog.FileName));
    m_state.ExtractSourceShortPath = ShortPath(cdialog.FileName, m_state.dialogs(), this);
}

void Form3::Form_MouseMove(int, int, double, double) {
    Shape1->hide();
    for (int i = 0; i < SliderCount; ++i) {
        Label1[i]->setBackColor(colours::Panel());
        Label3[i]->setForeColor(colours::Text());
    }
    for (int i = 0; i < 2 * SliderCount; ++i)
        Label2[i]->setForeColor(colours::Text());
    for (int i = 0; i <= 1; ++i)
        setScrollLabelLook(*Label7[i], false);
}

void ResetRulerPosition(ProgramState &state) {
    if (Form3 *form = state.extractorWindow)
        form->Ruler()->place(0, 0, form->Ruler()->Width(), form->Ruler()->Height());
}
