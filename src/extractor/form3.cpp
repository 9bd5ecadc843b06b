/*
 * Builds the extractor window in code and lays out its start state. The constructor registers the
 * window in the program state, creates the controls, connects their signals and then runs the
 * load, which corrects positions and draws the ruler and slider scales. Control arrays tie related
 * controls together by index, and the load and the mouse handlers rely on those indices. Choosing
 * a source video puts its path in the text box and a short form of it in the shared state. Moving
 * the mouse over the bare form puts highlighted controls back to their resting colours.
 */
#include "extractor/form3.h"

#include "extractor/ruler_rules.h"
#include "extractor/slider_tracks.h"
#include "extractor/text_rules.h"
#include "forms/design.h"
#include "forms/progress_bar_colours.h"
#include "runner/short_path.h"
#include "shared/colours.h"
#include "shared/program_state.h"

#include <QMenu>
#include <QPainter>

namespace {

// Takes pixels, not twips, as do the other helpers here. The container becomes the Qt parent and
// deletes the label, so the pointers kept in members and control arrays need no delete.
forms::Label *label(QWidget *container, const QString &caption, int left, int top, int width, int height,
                    Qt::Alignment alignment = Qt::AlignLeft) {
    auto *l = new forms::Label(container, caption);
    l->place(left, top, width, height);
    l->setForeColor(colours::Text());
    l->setAlignment(alignment);
    return l;
}

// A flat label button of the design: centred caption in a single border.
forms::Label *boxedLabel(QWidget *container, const QString &caption, int left, int top, int width,
                         int height) {
    auto *l = label(container, caption, left, top, width, height, Qt::AlignHCenter);
    l->setBorderStyle(forms::BorderStyle::FixedSingle);
    return l;
}

forms::PictureBox *panel(QWidget *container, int left, int top, int width, int height, bool border) {
    auto *p = new forms::PictureBox(container);
    p->place(left, top, width, height);
    p->setBackColor(colours::Background());
    p->setBorder(border);
    return p;
}

forms::TextBox *textBox(QWidget *container, const QString &text, int left, int top, int width, int height) {
    auto *t = new forms::TextBox(container);
    t->place(left, top, width, height);
    t->setColours(colours::Background(), colours::Text());
    t->setText(text);
    return t;
}

forms::Line *line(QWidget *container, int x1, int y1, int x2, int y2, const QColor &colour) {
    auto *l = new forms::Line(container);
    l->setEnds(x1, y1, x2, y2);
    l->setBorderColor(colour);
    return l;
}

// A rectangle filled with its border colour.
class FilledShape : public forms::Shape {
public:
    using forms::Shape::Shape;

protected:
    // The base class is not called, so its own outline is not drawn. The colour is read at paint
    // time, which is why swatch() can set it after construction.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), BorderColor());
    }
};

forms::Shape *swatch(QWidget *container, int left, int top, const QColor &colour) {
    auto *s = new FilledShape(container);
    s->place(left, top, 5, 10);
    s->setBorderColor(colour);
    return s;
}

// The design's texts keep their doubled ampersands; a label shows one.
QString shown(const char *designText) {
    // "De-Shake && Stabilize Options" comes out as "De-Shake & Stabilize Options". Captions
    // without a doubled ampersand do not need this step.
    return QString::fromUtf8(designText).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

// No owner is passed, so this is a top-level window of its own. The dialog object is built from
// the parameter rather than from m_state, so it does not depend on the order in which the members
// are initialised.
Form3::Form3(ProgramState &state) : Form(nullptr), cdialog(state.dialogs(), this), m_state(state) {
    setFixedDialogFrame(false);
    setCentredOnScreen(true);
    // The window's one instance: the load's procedures outside the window reach it through this.
    registerIn(m_state.extractorWindow);
    // The order matters from here on: the connect steps need the controls to exist, and the load
    // comes last so that the handlers are already in place when it changes captions, sizes and
    // positions.
    createDesign();
    connectWindow();
    connectRuler();
    connectMarkers();
    connectSliders();
    Form_Load();
}

Form3::~Form3() = default;

void Form3::createDesign() {
    setCaption(QStringLiteral("Advanced 2-Pass Video Stabilization"));
    // Set before any control is created: the slider panel measures its captions with font(), and
    // the scroll labels copy it. With a later call they would be sized for, or drawn in, another
    // font.
    setFont(forms::DesignFont());
    setBackColor(colours::Background());
    setClientSize(1072, 963);

    createSourceRow();
    createRulerArea();
    createTimeRow();
    createSliderPanel();
    createInertControls();
    createHiddenPanel();
    // Laid along the edges by every resize.
    Line4 = line(surface(), 8, 8, 8, 700, colours::Frame());
    Line5 = line(surface(), 8, 700, 900, 700, colours::Frame());
    Line6 = line(surface(), 900, 8, 900, 700, colours::Frame());
    createMenu();
    // Comes after the last control on the surface, the three edge lines included, so that the
    // stacking covers them too.
    forms::stackDrawnBehind(surface());
}

void Form3::createSourceRow() {
    QWidget *w = surface();
    // The frame first, so that the caption lies in front of it.
    auto *frame = label(w, QString(), 40, 16, 233, 25);
    frame->setBorderStyle(forms::BorderStyle::FixedSingle);
    frame->setBackStyle(forms::BackStyle::Opaque);
    frame->setBackColor(colours::Background());
    // Index 1 is the frame and index 0 the caption. Label6_MouseUp acts on index 0 alone, so
    // swapping them would move the click area to the frame.
    Label6.add(1, frame);
    Label6.add(0, label(w, QStringLiteral("Select Video To Extract Section From"), 40, 20, 233, 17,
                        Qt::AlignHCenter));
    Text1 = textBox(w, QString(), 280, 16, 641, 25);
    // The user can select, copy and scroll the path; only the program writes it.
    Text1->setSelectable(true);
}

void Form3::createRulerArea() {
    QWidget *w = surface();
    Label16.add(
        0, label(w, QStringLiteral("Video Duration hh:mm:ss: 00:00:00"), 528, 40, 185, 17, Qt::AlignRight));
    Label16.add(1, label(w, QStringLiteral("Video Duration Seconds:"), 752, 40, 129, 17, Qt::AlignRight));
    Label16.add(2, label(w, QStringLiteral("1825"), 880, 40, 41, 17, Qt::AlignRight));

    // The viewport clips its children. The ruler inside it becomes wider than these 881 pixels at
    // load, so just a part of it shows at a time, and moving the ruler's left edge scrolls it.
    auto *viewport = panel(w, 40, 56, 881, 73, true);
    Picture3.add(0, viewport);
    auto *ruler = new forms::PictureBox(viewport);
    ruler->place(0, 0, 880, 41);
    ruler->setBackColor(colours::Panel());
    ruler->setForeColor(colours::Text());
    ruler->setPersistentImage(true);
    Picture3.add(1, ruler);

    // The lines first, so that the markers (windowed) and Line8 lie in front of Line7.
    Line7 = line(ruler, 24, 24, 88, 24, QColor(192, 64, 0));
    Line8 = line(ruler, 24, 16, 88, 16, QColor(224, 224, 224));
    // Each of these lines starts at the x of the marker with the same index: 136 for index 1 and 8
    // for index 0.
    Line3.add(1, line(ruler, 136, 0, 136, 40, colours::Frame()));
    Line3.add(0, line(ruler, 8, 0, 8, 40, colours::Frame()));
    auto marker = [ruler](int left, int top, const QColor &colour) {
        auto *m = new forms::PictureBox(ruler);
        m->place(left, top, 5, 17);
        m->setBackColor(colour);
        m->setCursor(Qt::SizeHorCursor);
        return m;
    };
    // The end marker is created first, so the start marker lies in front where the two overlap.
    Picture4.add(1, marker(136, 16, QColor(192, 0, 0)));
    Picture4.add(0, marker(8, 15, QColor(0, 192, 0)));
    forms::stackDrawnBehind(ruler);

    // The strip lies in front of the ruler's bottom row.
    Picture5 = panel(viewport, 0, 40, 881, 25, false);
    // Encloses both scroll labels with one pixel to spare: it spans x 7 to 874, while the labels
    // run from 8 to 856 + 17 = 873.
    Shape3 = new forms::Shape(Picture5);
    Shape3->place(7, 8, 867, 17);
    Shape3->setBorderColor(colours::Frame());
    auto scrollLabel = [this](int left, const QString &caption) {
        auto *l = label(Picture5, caption, left, 8, 17, 17, Qt::AlignHCenter);
        l->setBackStyle(forms::BackStyle::Opaque);
        l->setBackColor(colours::Panel());
        l->setBorderStyle(forms::BorderStyle::FixedSingle);
        l->setFont(font());
        return l;
    };
    Label7.add(0, scrollLabel(8, QStringLiteral("<")));
    Label7.add(1, scrollLabel(856, QStringLiteral(">")));
    Picture6 = new forms::PictureBox(Picture5);
    Picture6->place(432, 0, 9, 25);
    Picture6->setBackColor(colours::Panel());
    Picture6->setCursor(Qt::SizeHorCursor);
    Picture6->hide();
    forms::stackDrawnBehind(Picture5);

    // Below the viewport's visible 73 pixels.
    HScroll1 = new forms::ScrollBar(Qt::Horizontal, viewport);
    HScroll1->place(0, 104, 809, 17);
}

void Form3::createTimeRow() {
    QWidget *w = surface();
    Label8.add(4, label(w, QStringLiteral("Testing Stabalization Settings on short sample of video"), 40, 136,
                        273, 17));
    // The swatches repeat the marker colours of the ruler: green for the first cut, red for the
    // final cut. A change of one colour needs the same change in the other place.
    Shape5.add(0, swatch(w, 344, 136, QColor(0, 192, 0)));
    Label8.add(0, label(w, QStringLiteral(" Video first cut"), 352, 136, 81, 17));
    Label8.add(1, label(w, QStringLiteral("00:00:00"), 432, 136, 65, 17));
    Shape5.add(1, swatch(w, 512, 136, QColor(192, 0, 0)));
    Label8.add(2, label(w, QStringLiteral(" Video final cut"), 520, 136, 81, 17));
    Label8.add(3, label(w, QStringLiteral("00:00:00"), 600, 136, 65, 17));
    Label8.add(
        5, label(w, QStringLiteral("Sample of video duration run time"), 696, 136, 169, 17, Qt::AlignRight));
    Label8.add(6, label(w, QStringLiteral("00:00:00"), 872, 136, 49, 17, Qt::AlignRight));
    Line2 = line(w, 40, 152, 920, 152, colours::Frame());
}

void Form3::createSliderPanel() {
    QWidget *w = surface();
    Shape4 = new forms::Shape(w);
    Shape4->place(40, 224, 881, 249);
    Shape4->setBorderColor(colours::Frame());

    struct Row {
        const char *name, *readOut, *range;
    };
    // The position in this table is the slider's index in every array filled below. There are
    // seven entries; a larger SliderCount would still compile and add rows with null texts.
    static const Row rows[SliderCount] = {
        {"Step Size", "04", "Step Size Range 1/30"},
        {"Shakiness Value", "03", "Shakiness Range 1/10"},
        {"Accuracy Value", "05", "Accuracy Range 1/15"},
        {"Zoom Value", "010", "Zoom Range 1/100"},
        {"Smoothing Value", "025", "Smoothing Range 1/100"},
        {"UnSharp LX Value", "06", "UnSharp LX Range 3/15"},
        {"UnSharp LY Value", "06", "UnSharp LY Range 3/15"},
    };
    const QFontMetrics metrics(font());
    // Captions sized to their text: 210 twips high.
    auto fitted = [&](const QString &caption, int left, int top) {
        return label(w, caption, left, top, metrics.horizontalAdvance(caption) + 1, 14);
    };
    for (int k = 0; k < SliderCount; ++k) {
        // Rows are 32 pixels apart. The last one, k = 6, starts at 240 + 192 = 432 and its track
        // ends at 457, inside the frame, which ends at 224 + 249 = 473.
        const int rowTop = 240 + 32 * k;
        Label3.add(k, fitted(QString::fromUtf8(rows[k].range), 48, rowTop + 8));
        // Label2 holds two labels for each slider, the name at the even index and the read-out at
        // the odd one: slider 3 has 6 and 7. Form_MouseMove counts on this when it runs to 2 *
        // SliderCount.
        Label2.add(2 * k, fitted(QString::fromUtf8(rows[k].name), 768, rowTop + 8));
        auto *readOut =
            label(w, QString::fromUtf8(rows[k].readOut), 872, rowTop + 8, 33, 20, Qt::AlignHCenter);
        readOut->setBorderStyle(forms::BorderStyle::FixedSingle);
        Label2.add(2 * k + 1, readOut);

        // The track measures in twips; its scale is drawn once into its persistent image.
        auto *track = new forms::PictureBox(w);
        track->place(208, rowTop, 537, 25);
        track->setBackColor(colours::Background());
        track->setScaleFactor(forms::TwipsPerPixel);
        track->setPersistentImage(true);
        Picture2.add(k, track);
        auto *knob = label(track, QString(), 48, 0, 9, 25);
        knob->setBackStyle(forms::BackStyle::Opaque);
        knob->setBackColor(colours::Panel());
        knob->setScaleFactor(forms::TwipsPerPixel);
        Label1.add(k, knob);
        auto *frame = new forms::Shape(track);
        frame->setBorderColor(QColor(224, 224, 224));
        // One pixel larger than the knob on every side: 47 against 48, and 11 wide against 9. Its
        // top and bottom edges fall outside the 25-pixel track and are clipped, so the sides are
        // what shows. It has to move together with the knob.
        frame->place(47, -1, 11, 27);
        Shape2.add(k, frame);
    }
    Shape1 = new forms::Shape(w);
    // Surrounds the first track by one pixel: the track lies at 208, 240 and measures 537 by 25.
    // The load and Form_MouseMove hide this frame.
    Shape1->place(207, 239, 539, 27);
    Shape1->setBorderColor(colours::Panel());
}

void Form3::createInertControls() {
    QWidget *w = surface();
    Picture8 = panel(w, 40, 160, 881, 57, true);
    Label13 = label(Picture8, QStringLiteral("Extract short section of Video to test Stabilization Settings"),
                    8, 0, 329, 17);
    Label14.add(1, boxedLabel(Picture8, QStringLiteral("View Selected Region "), 8, 24, 161, 17));
    Label14.add(0, boxedLabel(Picture8, QStringLiteral("Extract Selected Region "), 192, 24, 161, 17));
    Label15.add(0, label(Picture8, QStringLiteral("Extracting Video Section Progress:"), 376, 16, 177, 17));
    Label15.add(1, label(Picture8, QStringLiteral("00.00%"), 552, 16, 57, 17));
    // The range is set before the value, so that 0 is within it. The bars are added out of order,
    // 2 here and 0 and 1 in the pass panel; the load colours indices 0 to 2, so all three must
    // exist by then.
    auto bar = [](QWidget *container, int left, int top, int width) {
        auto *b = new forms::ProgressBar(container);
        b->place(left, top, width, 12);
        b->setMin(0);
        b->setMax(100);
        b->setValue(0);
        return b;
    };
    pbar.add(2, bar(Picture8, 376, 32, 489));

    auto *outer = panel(w, 40, 488, 881, 249, true);
    Picture7.add(0, outer);
    auto *holder = panel(outer, 8, 8, 329, 209, true);
    Picture7.add(1, holder);
    wmp = new forms::MediaPlayer(holder);
    wmp->place(8, 8, 313, 185);
    const char *buttons[] = {"Play", "Pause", "Stop", "Rewind"};
    // These arrays run in parallel with the captions, and the position is the index in Label10.
    // The last button stands apart from the others and ends at 280 + 57 = 337, level with the
    // right edge of the player's holder at 8 + 329.
    const int buttonLefts[] = {8, 88, 168, 280};
    const int buttonWidths[] = {73, 73, 73, 57};
    for (int i = 0; i < 4; ++i)
        Label10.add(
            i, boxedLabel(outer, QString::fromUtf8(buttons[i]), buttonLefts[i], 224, buttonWidths[i], 17));

    auto *passes = panel(outer, 352, 160, 521, 81, true);
    Picture7.add(2, passes);
    Label9.add(0, label(passes, QStringLiteral("Mapping Vectors"), 8, 8, 105, 17));
    Label9.add(1, label(passes, QStringLiteral("Applying Corrections"), 8, 40, 105, 17));
    Label9.add(2, label(passes, QStringLiteral("Progress 00.00%"), 136, 8, 105, 17));
    Label9.add(3, label(passes, QStringLiteral("Progress 00.00%"), 136, 40, 105, 17));
    Label9.add(4, label(passes, QStringLiteral("Pass 1 of 2"), 440, 8, 65, 17, Qt::AlignRight));
    Label9.add(5, label(passes, QStringLiteral("Pass 2 of 2"), 440, 40, 65, 17, Qt::AlignRight));
    pbar.add(0, bar(passes, 8, 24, 497));
    pbar.add(1, bar(passes, 8, 56, 497));

    auto *source = panel(outer, 352, 8, 521, 145, true);
    Picture7.add(3, source);
    Label11.add(1, label(source, QStringLiteral("Select Video that needs to be Stabilized"), 8, 8, 289, 17));
    Label12.add(4, boxedLabel(source, QStringLiteral("Load Video"), 8, 32, 89, 17));
    Text5 = textBox(source, QString(), 104, 28, 409, 21);
    Line1 = line(source, 0, 72, 520, 72, colours::Frame());
    Label11.add(0, label(source, shown("De-Shake && Stabilize Options"), 8, 80, 153, 17));
    Label12.add(2, boxedLabel(source, QStringLiteral("Test Settings"), 8, 112, 113, 17));
    Label12.add(0, boxedLabel(source, shown("Apply De-Shake && Stabilize Settings"), 176, 112, 209, 17));
    Label12.add(3, boxedLabel(source, QStringLiteral("Reset All Settings"), 392, 112, 113, 17));
    // Stacking order applies among the children of one parent, so each panel gets its own call
    // once its controls exist. The surface gets its call at the end of createDesign.
    for (QWidget *container :
         {static_cast<QWidget *>(Picture8), static_cast<QWidget *>(outer), static_cast<QWidget *>(holder),
          static_cast<QWidget *>(passes), static_cast<QWidget *>(source)})
        forms::stackDrawnBehind(container);
}

void Form3::createHiddenPanel() {
    Picture1 = new forms::PictureBox(surface());
    Picture1->place(136, 600, 409, 201);
    Picture1->setBackColor(QColor(0, 192, 0));
    // Hiding the panel hides its children with it, but their texts can still be read and written.
    Picture1->hide();
    // The same duration as in the label below: 01:20:25 is 3600 + 1200 + 25 = 4825 seconds.
    Text4 = textBox(Picture1, QStringLiteral("4825"), 48, 72, 121, 21);
    Text3 = textBox(Picture1, QString(), 192, 96, 121, 21);
    Text2 = textBox(Picture1, QStringLiteral("00:00:00"), 192, 48, 121, 21);
    Label5 = label(Picture1, QStringLiteral("01:20:25   = 4,825 seconds\t"), 48, 16, 161, 17);
    Label4.add(0, label(Picture1, QStringLiteral("video duration"), 48, 48, 97, 17));
    Label4.add(1, label(Picture1, QStringLiteral("time line width"), 48, 96, 97, 17));
    forms::stackDrawnBehind(Picture1);
}

void Form3::createMenu() {
    // Not in a menu bar: the window shows none.
    mnu_ConntextMenu = new QMenu(QStringLiteral("contextMenu"), this);
    mnu_ConntextMenu->menuAction()->setVisible(false);
    // The actions belong to the menu and the menu to the window, so Qt deletes them; the members
    // just keep them reachable.
    mnu_Start = mnu_ConntextMenu->addAction(QStringLiteral("Set Start Of Section"));
    mnu_End = mnu_ConntextMenu->addAction(QStringLiteral("Set End Of Section"));
}

void Form3::connectWindow() {
    for (const auto &[index, l] : Label6)
        connect(l, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Label6_MouseUp(i, b, s, x, y); });
}

void Form3::Form_Load() {
    // Without a main window the icon in the state is not applied, and this window keeps its
    // default one.
    if (!m_state.mainWindow.isNull())
        setWindowIcon(m_state.WindowIcon);
    // Replaces the client size set in createDesign. At 15 twips to the pixel, the outer size is
    // 974 by 797 pixels.
    setOuterWidthTwips(14610);
    setOuterHeightTwips(11955);
    const double lineY = ruler_rules::SectionLineY(Ruler()->Height());
    // Just the height and the left end are settled here; the right end keeps its design x of 88
    // until the ruler's final width is known further down.
    Line7->setEnds(0, int(lineY), Line7->end().x(), int(lineY));
    Shape1->hide();
    HScroll1->setPageStep(50);
    wmp->setUiMode(QStringLiteral("none"));
    Picture6->setTop(2);
    // With the strip 25 pixels high this gives 19, so the thumb runs from 2 to 21 and leaves space
    // above and below.
    Picture6->setHeight(Picture5->Height() - 6);
    StartMarker()->setHeight(15);
    EndMarker()->setHeight(15);
    // The design puts the two markers at slightly different heights. Here both get the same top
    // and end at 20 + 15 = 35, within the ruler's 41 pixels.
    StartMarker()->setTop(20);
    EndMarker()->setTop(20);
    for (int i = 0; i < SliderCount; ++i)
        LayKnobFrame(*this, i);
    // Reaches this window through the state's extractorWindow. Before the constructor's registerIn
    // call that pointer would not lead here, and the ruler would not be moved.
    ResetRulerPosition(m_state);
    DrawSliderTracks(m_state);
    for (int i = 0; i <= 2; ++i)
        SetProgressBarColours(*pbar[i]);
    // The seconds caption sets the width at one pixel per second: "1825" gives a ruler of 1825
    // pixels, more than twice the viewport. The caption must therefore begin with a number. The
    // width is applied before DrawTimeLabels runs.
    const int rulerWidth = int(LeadingNumber(Label16[2]->Caption()));
    Ruler()->setWidth(rulerWidth);
    Line7->setEnds(Line7->start().x(), Line7->start().y(), rulerWidth, Line7->end().y());
    DrawTimeLabels();
    const double sectionY = ruler_rules::SectionLineY(Ruler()->Height());
    // Joins the left edges of the two markers, so it has to come after they are placed. With the
    // design positions it runs from x = 8 to x = 136.
    Line8->setEnds(StartMarker()->Left(), int(sectionY), EndMarker()->Left(), int(sectionY));
}

void Form3::Form_Resize() {
    // The left line keeps 2 pixels from the edge, the others 4. For a client area of 900 by 700
    // the bottom line runs from (2, 696) to (896, 696).
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    Line4->setEnds(2, 4, 2, h - 4);
    Line5->setEnds(2, h - 4, w - 4, h - 4);
    Line6->setEnds(w - 4, 4, w - 4, h - 4);
}

void Form3::Label6_MouseUp(int Index, int, int, double, double) {
    // Index 1 is the frame behind the caption; a click on its uncovered rim does nothing.
    if (Index != 0)
        return;
    cdialog.CancelError = true;
    cdialog.DialogTitle = QStringLiteral("Extract Section From Video");
    // The dialog object is a member used again for each click. Clearing the name keeps an earlier
    // choice from being offered or taken for a new one.
    cdialog.FileName.clear();
    cdialog.Filter = QStringLiteral("MP4 Files (*.mp4)|*.mp4|AVI Files (*.avi)|*.avi|All Files (*.*)|*.*");
    cdialog.FilterIndex = 1;
    // A cancelled dialog leaves the name empty, and the path box and the stored path as they were.
    if (!cdialog.ShowOpen() || cdialog.FileName.isEmpty())
        return;
    // Blanks, tabs and line breaks are part of a name: the path is shown as the dialog gave it.
    Text1->setText(cdialog.FileName);
    // The state gets the short form while the text box shows the full path, so the two texts can
    // differ for the same file.
    m_state.ExtractSourceShortPath = ShortPath(cdialog.FileName, m_state.dialogs(), this);
}

// Reached when the pointer is over the form itself, so no control is under it. It runs on every
// such move and sets fixed resting values, so repeating it does no harm.
void Form3::Form_MouseMove(int, int, double, double) {
    Shape1->hide();
    for (int i = 0; i < SliderCount; ++i) {
        Label1[i]->setBackColor(colours::Panel());
        Label3[i]->setForeColor(colours::Text());
    }
    // Covers both the names and the read-outs, two labels for each slider.
    for (int i = 0; i < 2 * SliderCount; ++i)
        Label2[i]->setForeColor(colours::Text());
    for (int i = 0; i <= 1; ++i)
        setScrollLabelLook(*Label7[i], false);
}

void ResetRulerPosition(ProgramState &state) {
    // Does nothing when no extractor window is registered. Otherwise it undoes any scrolling by
    // moving the ruler to the viewport's top left corner, and keeps its size.
    if (Form3 *form = state.extractorWindow)
        form->Ruler()->place(0, 0, form->Ruler()->Width(), form->Ruler()->Height());
}
