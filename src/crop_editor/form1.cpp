/*
 * Builds the main window in code and brings it to its start-up state. The constructor first enters
 * the window in the shared ProgramState, then createDesign makes and wires the controls, and
 * Form_Load sets the values the window opens with. Form_Load works on those controls through their
 * pointers, so it has to come second. Positions are fixed pixel coordinates, and several controls
 * live in indexed groups whose numbering follows the tables here.
 */
#include "crop_editor/form1.h"

#include "base/application_title.h"
#include "forms/design.h"
#include "forms/progress_bar_colours.h"
#include "shared/colours.h"
#include "shared/program_state.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QPainter>

namespace {

using forms::frame;
using forms::pictureBox;

using forms::BackStyle;
using forms::BorderStyle;

// A caption drawn across the top edge of its frame, hiding that part of the edge.
forms::Label *frameCaption(QWidget *container, const QString &text, int left, int top, int width) {
    auto *label = new forms::Label(container, text);
    label->place(left, top, width, 17);
    label->setBorderStyle(BorderStyle::FixedSingle);
    label->setAlignment(Qt::AlignHCenter);
    // The opaque fill in the window's own background colour is what covers the frame line; without
    // it the line would run through the text.
    label->setBackStyle(BackStyle::Opaque);
    label->setBackColor(colours::Background());
    label->setForeColor(colours::Text());
    return label;
}

forms::Label *plainLabel(QWidget *container, const QString &text, int left, int top, int width) {
    auto *label = new forms::Label(container, text);
    label->place(left, top, width, 17);
    label->setForeColor(colours::Text());
    return label;
}

// Sixteen pixels: a dark frame with the four green crop corners around a grey picture.
QIcon drawnIcon() {
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels, so it is filled before anything is drawn.
    pixmap.fill(colours::Background());
    QPainter painter(&pixmap);
    painter.fillRect(4, 4, 8, 8, colours::Frame());
    painter.setPen(colours::Marker());
    const QPoint corners[] = {{1, 1}, {14, 1}, {1, 14}, {14, 14}};
    for (const QPoint &c : corners) {
        // The signs turn both arms inwards: corner (14, 1) gives dx = -1 and dy = 1, so its arms
        // end at (11, 1) and (14, 4).
        const int dx = c.x() == 1 ? 1 : -1;
        const int dy = c.y() == 1 ? 1 : -1;
        painter.drawLine(c, c + QPoint(3 * dx, 0));
        painter.drawLine(c, c + QPoint(0, 3 * dy));
    }
    return QIcon(pixmap);
}

} // namespace

Form1::Form1(ProgramState &state)
    : CDialog(state.dialogs(), this), objDOS([this](QString &chunk) { objDOS_ReceiveOutputs(chunk); }),
      m_state(state) {
    // m_state is bound before this body runs, and has to be: setWindowIcon in createDesign makes
    // Qt call event() at once, which writes m_state.WindowIcon.
    m_state.mainWindow = this;
    createDesign();
    Form_Load();
}

Form1::~Form1() = default;

bool Form1::event(QEvent *event) {
    // The tool windows show this icon without knowing this window.
    if (event->type() == QEvent::WindowIconChange)
        m_state.WindowIcon = windowIcon();
    // The base class still gets the icon change, as it gets the other events.
    return forms::Form::event(event);
}

void Form1::createDesign() {
    setCaption(ApplicationTitle);
    setWindowIcon(drawnIcon());
    setFont(forms::DesignFont());
    setBackColor(colours::Background());
    createMenus();
    // This height takes in the hidden controls as well, the lowest of which ends at 704 + 209 =
    // 913. Form_Load sets the smaller start-up height afterwards.
    setClientSize(1289, 932);

    QWidget *w = surface();
    // Drawn controls, back to front: frames, then the captions across their top edges.
    Shape6 = frame(w, 8, 16, 25, 25, colours::Frame());
    Shape6->setBorderWidth(2);
    Shape3 = frame(w, 24, 40, 1057, 41, colours::SelectedFrame());
    Shape1 = frame(w, 24, 104, 249, 41, colours::SelectedFrame());
    Shape2 = frame(w, 272, 104, 521, 41, colours::SelectedFrame());
    Shape4 = frame(w, 808, 104, 273, 41, colours::SelectedFrame());
    Shape5 = frame(w, 24, 464, 1057, 81, colours::Frame());
    // A caption starts 8 pixels above its frame and is 17 high, so the frame's top edge passes
    // behind its middle: 32 + 8 = 40, the top of Shape3.
    Label4 = frameCaption(w, QStringLiteral("Selected Video"), 40, 32, 81);
    Label2 = frameCaption(w, QStringLiteral("Source Video Dimensions (pixels)"), 40, 96, 177);
    Label3 = frameCaption(w, QStringLiteral("Crop Region (pixels)"), 288, 96, 113);
    Label5 = frameCaption(w, QStringLiteral("Crop and save Status"), 824, 96, 113);
    Label6 = frameCaption(w, QStringLiteral("Options"), 40, 456, 89);

    struct Cell {
        const char *caption;
        int left, width;
    };
    // A null caption marks a value field, which starts as "0,000". Captions have even indexes and
    // their values the odd ones that follow: the crop region's Height is 10 and its value 11.
    // Reordering rows renumbers the labels.
    static const Cell valueLabels[] = {
        {"Width", 40, 41},  {nullptr, 80, 41},  {"Height", 136, 49}, {nullptr, 184, 49},
        {"Left", 280, 41},  {nullptr, 304, 41}, {"Top", 360, 41},    {nullptr, 384, 41},
        {"Width", 440, 41}, {nullptr, 472, 41}, {"Height", 528, 41}, {nullptr, 568, 41},
        {"Base", 624, 41},  {nullptr, 656, 41}, {"Right", 712, 41},  {nullptr, 744, 41}};
    // The count is written out, so it must change together with the table.
    for (int i = 0; i < 16; ++i) {
        const Cell &c = valueLabels[i];
        const QString text = c.caption ? QString::fromLatin1(c.caption) : QStringLiteral("0,000");
        Label1.add(i, plainLabel(w, text, c.left, 120, c.width));
    }

    // The order is the same as that of the hidden buttons in createHiddenControls: index 5 is
    // "Crop Video" here and "Crop" there.
    static const Cell toolbar[] = {{"Load Video", 40, 89},
                                   {"Run Video", 144, 89},
                                   {"Pause Video", 248, 89},
                                   {"Stop Video", 344, 89},
                                   {"Preview Cropped Video", 440, 137},
                                   {"Crop Video", 584, 89},
                                   {"Reset Markers", 680, 89}};
    for (int i = 0; i < 7; ++i) {
        const Cell &c = toolbar[i];
        Label14.add(i, frameCaption(w, QString::fromLatin1(c.caption), c.left, 488, c.width));
    }
    Label10 = plainLabel(w, QStringLiteral("Video Duration"), 784, 488, 73);
    Label12 = plainLabel(w, QStringLiteral("00:00:00"), 864, 488, 49);
    Label11 = plainLabel(w, QStringLiteral("Current Position"), 928, 488, 81);
    Label13 = plainLabel(w, QStringLiteral("00"), 1016, 488, 49);

    // Windowed controls.
    for (int i = 0; i < 2; ++i) {
        auto *box = new forms::TextBox(w);
        box->setBorder(false);
        box->setColours(colours::Background(), colours::Text());
        Text1.add(i, box);
    }
    // Index 0 is the fixed caption, index 1 the path beside it. Both are borderless and in the
    // window's colours, so they look like labels.
    Text1[0]->place(40, 53, 73, 21);
    Text1[0]->setText(QStringLiteral("Source Video"));
    Text1[1]->place(120, 53, 945, 21);
    // The user can select, copy and scroll the path; only the program writes it.
    Text1[1]->setSelectable(true);

    pbar = new forms::ProgressBar(w);
    pbar->place(816, 120, 257, 12);
    pbar->setMin(0);
    pbar->setMax(10);

    createVideoArea();
    createHiddenControls();
    // Called when the frames, captions, windowed controls and video area are all on the surface,
    // so that one call covers them.
    forms::stackDrawnBehind(w);

    // Form_Load switches Timer1 and Timer2 off again and leaves Timer3 as it is made here.
    Timer1 = new forms::Timer(this, 1000, true);
    Timer2 = new forms::Timer(this, 250, true);
    Timer3 = new forms::Timer(this, 500, true);

    // The controls and timers exist by now, but Form_Load has not yet set its values, so a handler
    // connected here may already run while it does.
    connectProbe();
    connectCanvas();
    connectAudio();
    connectCommands();
}

void Form1::createMenus() {
    QMenuBar *bar = menuBar();
    mnu_open = bar->addMenu(QStringLiteral("Open"));
    mnu_openVideo = mnu_open->addAction(QStringLiteral("Load Video to Crop"));
    mnu_Extract = mnu_open->addAction(QStringLiteral("Extract and Stabilise"));
    mnu_Extract->setVisible(false);
    mnu_JoinMultiple = mnu_open->addAction(QStringLiteral("Join Multiple Videos Together"));
    mnu_JoinMultiple->setVisible(false);
    mnu_VersionUpdate = bar->addMenu(QStringLiteral("Updates"));
    mnu_Updates = mnu_VersionUpdate->addAction(QStringLiteral("Check Site For Updates"));
    mnu_Donate = bar->addMenu(QStringLiteral("Donate"));
    mnu_PayPalwebsite = mnu_Donate->addAction(QStringLiteral("Donate Via PayPal Website"));
    mnu_CropVideo = bar->addMenu(QStringLiteral("Crop"));
    mnu_CropSave = mnu_CropVideo->addAction(QStringLiteral("Crop and Save"));
    // A menu's title is taken off the bar through its menuAction; hiding the QMenu itself would
    // leave the title there.
    mnu_CropVideo->menuAction()->setVisible(false);
    mnu_Rem = bar->addMenu(QStringLiteral("Remove"));
    mnu_RemoveVideo = mnu_Rem->addAction(QStringLiteral("Remove Video"));
    mnu_Rem->menuAction()->setVisible(false);
}

void Form1::createVideoArea() {
    // Frame > viewport > canvas > (player holder > player, then the four bars in front of it).
    auto *frameBox = pictureBox(surface(), 24, 152, 1057, 297, colours::Background());
    Picture1.add(0, frameBox);
    // The viewport is smaller than its frame to leave room for the scroll bars, which end flush
    // with the frame: 1040 + 17 = 1057 across and 280 + 17 = 297 down. Qt clips a child to its
    // parent, so only the part of the canvas inside the viewport shows.
    Picture1.add(1, pictureBox(frameBox, 0, 0, 1025, 273, colours::Background()));
    VScroll1 = new forms::ScrollBar(Qt::Vertical, frameBox);
    VScroll1->place(1040, 0, 17, 280);
    HScroll1 = new forms::ScrollBar(Qt::Horizontal, frameBox);
    HScroll1->place(0, 280, 1040, 17);

    // Each box needs its parent to exist already, so the nest is built from the outside inwards.
    auto *canvas = pictureBox(VideoViewport(), 0, 0, 417, 249, colours::Panel());
    Picture1.add(2, canvas);
    Picture1.add(3, pictureBox(canvas, 0, 0, 385, 209, QColor(192, 192, 192)));
    // The pointer over the picture is over the canvas: its moves and tooltip are the canvas's,
    // whatever the player puts inside its holder.
    PlayerHolder()->setAttribute(Qt::WA_TransparentForMouseEvents);
    wmp = new forms::MediaPlayer(PlayerHolder());
    wmp->place(88, 8, 201, 201);

    struct Bar {
        int left, top, width, height;
        Qt::CursorShape cursor;
    };
    // The order is left, top, right, base. These sizes and places are provisional: Form_Load thins
    // the bars to 5 pixels and places them anew.
    static const Bar bars[] = {{0, 8, 9, 233, Qt::SizeHorCursor},
                               {0, 0, 393, 9, Qt::SizeVerCursor},
                               {392, -8, 9, 249, Qt::SizeHorCursor},
                               {0, 240, 401, 9, Qt::SizeVerCursor}};
    // Qt puts a later sibling in front of an earlier one, so the bars must be made after the
    // player's holder or it would cover them.
    for (int i = 0; i < 4; ++i) {
        const Bar &b = bars[i];
        auto *bar = pictureBox(canvas, b.left, b.top, b.width, b.height, colours::Marker());
        bar->setCursor(b.cursor);
        bar->setFocusPolicy(Qt::NoFocus);
        Picture2.add(i, bar);
    }
}

// These controls are hidden but must exist, since Form_Load still sets both sliders and the
// caption of Label9.
void Form1::createHiddenControls() {
    QWidget *w = surface();
    static const char *const captions[] = {"Open Video", "Play", "Pause", "Stop", "Preview", "Crop", "Reset"};
    static const int lefts[] = {32, 160, 272, 376, 504, 632, 752};
    for (int i = 0; i < 7; ++i) {
        auto *button = new forms::CommandButton(w, QString::fromLatin1(captions[i]));
        button->place(lefts[i], 584, 105, 33);
        button->setBackColor(Qt::white);
        button->hide();
        Command1.add(i, button);
    }

    Slider2 = new forms::Slider(w);
    Slider2->place(432, 704, 241, 33);
    Slider2->setRange(0, 100);
    Slider3 = new forms::Slider(w);
    Slider3->place(808, 704, 241, 33);
    // Balance runs from -100 to 100 with 0 as the centre, unlike the 0 to 100 of Slider2.
    Slider3->setRange(-100, 100);
    for (forms::Slider *slider : {Slider2, Slider3}) {
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickInterval(10);
        slider->setValue(0);
        slider->hide();
    }
    Label8 = plainLabel(w, QStringLiteral("Audio Volume"), 448, 672, 121);
    Label9 = plainLabel(w, QStringLiteral("Audio Balance"), 808, 680, 225);
    Label8->hide();
    Label9->hide();

    Picture3 = pictureBox(w, 40, 704, 241, 209, colours::Background());
    Picture3->hide();
    // Text2 needs no hide() of its own, because a child of a hidden widget is not shown.
    Text2 = new forms::TextBox(Picture3);
}

void Form1::Form_Load() {
    // At 15 twips to a pixel (96 dpi) this is 11265 / 15 = 751 pixels.
    setOuterHeightTwips(11265);
    m_state.MainWindowMinimized = false;
    // Hiding the canvas also hides the player and the four bars inside it.
    MarkerCanvas()->hide();
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Slider2->setValue(30);
    // The slider has stood at 0 since it was made, so this changes nothing; the player's balance
    // is set directly below.
    Slider3->setValue(0);
    wmp->setBalance(0);
    Label9->setCaption(QStringLiteral("Audio Balance 100% Left : 100% Right"));
    m_state.ProbeStage = 0;
    wmp->setUiMode(QStringLiteral("none"));
    // Moves the player from its design position (88, 8) into the holder's top left corner.
    wmp->setLeft(0);
    wmp->setTop(0);
    // The thickness is set before PlaceMarkersOnEdges, so the bars already have their final
    // thickness when they are placed.
    LeftMarker()->setWidth(5);
    TopMarker()->setHeight(5);
    RightMarker()->setWidth(5);
    BaseMarker()->setHeight(5);
    PlaceMarkersOnEdges();
    SetProgressBarColours(*pbar);
}
