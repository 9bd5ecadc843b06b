/*
 * Builds the joiner window and puts it into its starting state. The constructor first creates all
 * controls and connects their signals, then Form_Load and InitGUI adjust the controls that now
 * exist. Element 0 of the bar, data label and separator arrays is a hidden template, and the
 * sections' own elements are loaded at run time from index 2 on. Other handlers address labels,
 * options and boxes by their array index, so the numbers given here are fixed roles. The map read
 * by ListIndexOfBar ties each bar to its entry in List1.
 */
#include "joiner/form4.h"

#include "forms/design.h"
#include "joiner/joiner_ruler.h"
#include "shared/colours.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QAction>
#include <QMenuBar>

namespace {

using forms::frame;
using forms::pictureBox;

using forms::BackStyle;
using forms::BorderStyle;

QColor BarGreen() {
    return {0, 128, 0};
}

// A label of the bottom panel: light text on the panel, transparent.
forms::Label *panelLabel(QWidget *container, const QString &caption, int left, int top, int width,
                         int height) {
    auto *label = new forms::Label(container, caption);
    label->place(left, top, width, height);
    label->setForeColor(colours::Text());
    return label;
}

// A boxed label: single flat border, caption centred.
forms::Label *labelButton(QWidget *container, const QString &caption, int left, int top, int width) {
    forms::Label *label = panelLabel(container, caption, left, top, width, 17);
    label->setBorderStyle(BorderStyle::FixedSingle);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

// The layout starts from the design values, which Form_Resize then updates in place. createDesign
// must come before Form_Load, as InitGUI uses the controls without checking them for null.
Form4::Form4(ProgramState &state)
    : Form(nullptr), CDialog(state.dialogs(), this),
      objDOS([this](QString &chunk) { objDOS_ReceiveOutputs(chunk); }), m_state(state),
      m_layout(joiner_rules::DesignLayout()) {
    registerIn(state.joinerWindow);
    createDesign();
    Form_Load();
}

Form4::~Form4() = default;

// Creation order is stacking order, so moving a block changes what covers what. The signals are
// connected last because connectSections and connectInteraction walk arrays that must already be
// filled.
void Form4::createDesign() {
    setCaption(QStringLiteral("Video Joiner"));
    setFont(forms::DesignFont());
    setBackColor(colours::Panel());
    createMenus();
    setClientSize(1519, 845);

    QWidget *w = surface();
    // Drawn controls, back to front.
    Shape2 = frame(w, 20, 30, 1489, 800, colours::Frame());
    Line2 = new forms::Line(w);
    Line2->setBorderColor(colours::Frame());
    Line3 = new forms::Line(w);
    Line3->setBorderColor(colours::Frame());

    // Windowed controls, back to front.
    createTimeline();
    ListView1 = new forms::ListView(w);
    ListView1->place(888, 40, 313, 265);
    ListView1->setColours(colours::Panel(), colours::Text());
    createBottomPanel();
    List1 = new forms::ListBox(w);
    List1->place(888, 320, 313, 249);
    List1->setColours(colours::Panel(), colours::Text());
    List1->setFlat(true);
    createAuxiliaryPanel();
    forms::stackDrawnBehind(w);
    connectSections();
    connectInteraction();
}

// Remove Section acts on ClickedSection, which the right-click handlers set before they pop up
// this menu.
void Form4::createMenus() {
    mnu_ContextMenu = menuBar()->addMenu(QStringLiteral("ContextMenu"));
    mnu_RemoveSection = mnu_ContextMenu->addAction(QStringLiteral("Remove Section"));
}

// Holds working output: Text1 shows the latest chunk of probe output and List2 receives the names
// prepared for a join. Form_Resize does not move this panel.
void Form4::createAuxiliaryPanel() {
    Picture4 = pictureBox(surface(), 40, 648, 1073, 153, colours::Frame());
    Picture4->setBorder(true);
    Picture4->setScaleFactor(forms::TwipsPerPixel);
    List2 = new forms::ListBox(Picture4);
    List2->place(272, 16, 673, 128);
    List2->setFlat(true);
    Text1 = new forms::TextBox(Picture4);
    Text1->place(64, 16, 177, 49);
    Text1->setMultiLine(true);
    Text1->setBorder(false);
}

// Nests the timeline: the frame holds the scroll bars and the viewport, and the viewport holds the
// ruler and the strip. Strip and ruler are siblings, so HScroll1_Change has to move both to keep
// them aligned.
void Form4::createTimeline() {
    auto *timeline = pictureBox(surface(), 30, 40, 833, 529, colours::Panel());
    Picture1.add(0, timeline);
    auto *viewport = pictureBox(timeline, 0, 0, 809, 489, colours::Frame());
    Picture1.add(1, viewport);
    VScroll1 = new forms::ScrollBar(Qt::Vertical, timeline);
    VScroll1->place(816, 0, 17, 489);
    HScroll1 = new forms::ScrollBar(Qt::Horizontal, timeline);
    HScroll1->place(8, 504, 801, 17);
    // Both bars start on the full 0-32767 range until the first scroll event sets the maximum.
    for (forms::ScrollBar *bar : {HScroll1, VScroll1})
        bar->setRange(0, 32767);

    auto *strip = pictureBox(viewport, 16, 32, 761, 473, colours::Panel());
    strip->setForeColor(colours::Text());
    Picture1.add(2, strip);
    Picture5 = pictureBox(viewport, 0, 0, 665, 25, colours::Panel());
    Picture5->setForeColor(colours::Text());
    // The ruler is drawn once, in InitGUI, so its picture has to be kept for later repaints.
    Picture5->setPersistentImage(true);

    // On the strip: the separator template and the hover frame (drawn), then the bar template.
    auto *separator = new forms::Line(strip);
    separator->setEnds(24, 64, 104, 64);
    separator->setBorderColor(colours::Frame());
    separator->hide();
    Line1.add(0, separator);
    Shape3 = frame(strip, 24, 80, 81, 25, colours::Text());
    Shape3->hide();
    auto *bar = pictureBox(strip, 24, 24, 81, 25, BarGreen());
    Picture2.add(0, bar);
    // A section's data label serves as storage: it stays hidden in its bar, and its caption
    // supplies the tooltip and the details line.
    auto *data = new forms::Label(bar);
    data->place(0, 0, 93, 16);
    data->setBorderStyle(BorderStyle::FixedSingle);
    data->setForeColor(palette().color(QPalette::WindowText));
    Label2.add(0, data);
    forms::stackDrawnBehind(strip);
}

// Indices are roles and do not follow creation order. In Label1, 0 adds, 1 joins and 2 saves, as
// Label1_MouseUp dispatches them. In Label3, 3 and 4 show the totals, 6 the join status, 7 the
// section count and 8 the details of the bar under the pointer.
void Form4::createBottomPanel() {
    Picture3 = pictureBox(surface(), 30, 584, 1329, 73, colours::Panel());
    QWidget *p = Picture3;
    // Drawn controls, back to front.
    Label1.add(0, labelButton(p, QStringLiteral("Add Video Section"), 8, 48, 113));
    Label1.add(1, labelButton(p, QStringLiteral("Join All Sections"), 304, 48, 161));
    // Hover frame of the label buttons; Label1_MouseMove moves it around the button under the
    // pointer.
    Shape1 = frame(p, 136, 56, 17, 17, colours::Text());
    Label3.add(0, panelLabel(p, QStringLiteral("Total Combined Video Duration"), 632, 32, 161, 17));
    Label3.add(1, panelLabel(p, QStringLiteral("seconds"), 800, 32, 57, 17));
    Label3.add(2, panelLabel(p, QStringLiteral("hours: minutes: seconds"), 800, 48, 129, 17));
    Label3.add(3, panelLabel(p, QStringLiteral("00,000"), 944, 32, 65, 17));
    Label3.add(4, panelLabel(p, QStringLiteral("00:00:00"), 944, 48, 73, 17));
    Label3.add(5, panelLabel(p, QStringLiteral("Total Combined Video Runtime"), 632, 48, 161, 17));
    Label1.add(2, labelButton(p, QStringLiteral("Save Video File List"), 488, 48, 113));
    Label3.add(6, panelLabel(p, QStringLiteral("Process: Compiling Video List"), 1104, 48, 209, 17));
    forms::Label *count = panelLabel(p, QStringLiteral("Total Sections: 00"), 8, 24, 113, 17);
    count->setAlignment(Qt::AlignHCenter);
    Label3.add(7, count);
    Shape4 = frame(p, 296, 3, 177, 70, colours::Frame());
    Shape5 = frame(p, 0, 3, 129, 70, colours::Frame());
    Shape6 = frame(p, 480, 3, 129, 70, colours::Frame());
    Shape7 = frame(p, 616, 27, 393, 46, colours::Frame());
    forms::Label *details = panelLabel(p, QStringLiteral("Video Details:"), 624, 4, 66, 14);
    // The label has to follow its text, because Picture2_MouseMove sizes Shape8 from this label's
    // width.
    details->setAutoSize(true);
    Label3.add(8, details);
    Shape8 = frame(p, 616, 3, 393, 17, colours::Frame());

    Picture6 = pictureBox(p, 304, 8, 161, 33, colours::Panel());
    auto *noTranscode = new forms::OptionButton(Picture6, QStringLiteral("No Transcode"));
    noTranscode->place(16, 0, 89, 17);
    auto *transcode = new forms::OptionButton(Picture6, QStringLiteral("Transcode All sections"));
    transcode->place(16, 16, 137, 17);
    for (forms::OptionButton *option : {noTranscode, transcode})
        option->setColours(colours::Panel(), colours::Text());
    // Index 1 is the one DoTheJoin reads to decide on transcoding; index 0 is preselected below.
    Option1.add(0, noTranscode);
    Option1.add(1, transcode);
    noTranscode->setValue(true);
    forms::stackDrawnBehind(p);
}

// The icon is taken over only while the main window exists.
void Form4::Form_Load() {
    JoinInProgress = false;
    if (!m_state.mainWindow.isNull())
        setWindowIcon(m_state.WindowIcon);
    InitGUI();
}

void Form4::InitGUI() {
    forms::PictureBox *bar = Picture2[0];
    bar->place(1, 1, 1, bar->Height());
    bar->hide();
    forms::PictureBox *strip = Strip();
    // With the template at top 1 and 25 high, the line lies at 1 + 25 + 1 = 27, one pixel below
    // the bar. AddVideoObject uses the same formula for each section.
    const int separatorY = bar->Top() + bar->Height() + 1;
    Line1[0]->setEnds(0, separatorY, strip->Width(), separatorY);
    Shape1->hide();

    HScroll1->setLargeChange(100);
    HScroll1->setSmallChange(2);
    HScroll1->setMin(0);
    HScroll1->setFocusPolicy(Qt::NoFocus);

    ListView1->setFullRowSelect(true);
    // The column order matters: objDOS_ReceiveOutputs writes the title to sub-item 1 and the
    // duration to sub-item 2. The widths add up to 310, just inside the list's designed 313.
    NewColumnHeader = ListView1->addColumnHeader(QStringLiteral("Index"), 50);
    NewColumnHeader = ListView1->addColumnHeader(QStringLiteral("Title"), 140);
    NewColumnHeader = ListView1->addColumnHeader(QStringLiteral("Duration (seconds)"), 120);

    // The width must be set before the ruler is drawn, as the number of passes is worked out from
    // it.
    Picture5->place(0, 0, 7000, Picture5->Height());
    DrawRuler(*Picture5, joiner_rules::RulerLastVisiblePass(Picture5->Width()));

    // The strip starts where the ruler ends (0 + 25 = 25) and has the same width, so a given x
    // means the same time on both.
    strip->place(0, Picture5->Top() + Picture5->Height(), Picture5->Width(), 1000);
    ListView1->setFlatHeader();
    List1->setHorizontalExtent(900);
}

// Example: of three probes the second finds no duration. The entries are 0, 1 and 2, but only bars
// 2 and 3 exist, mapped to 0 and 2. Counting back from bar 3 would wrongly give 1. The -1 for an
// unknown bar can go straight to setListIndex, where the strip handler uses it to clear the
// selection.
int Form4::ListIndexOfBar(int barIndex) const {
    const auto it = m_barEntry.find(barIndex);
    return it == m_barEntry.end() ? -1 : it->second;
}
