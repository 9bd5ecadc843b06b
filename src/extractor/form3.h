#pragma once

#include "forms/common_dialog.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/media_player.h"
#include "forms/picture_box.h"
#include "forms/shape.h"
#include "forms/windowed_controls.h"

#include <cstdint>

class ProgramState;
class QAction;
class QMenu;

// The section extractor window "Advanced 2-Pass Video Stabilization": a video choice whose path it
// only shows, a time ruler with a start and an end marker, and a panel of settings sliders whose
// values it only displays. It starts no tool and writes no file. It exists once, held in
// ProgramState::extractorWindow until it is closed, has no owner and is gone once closed.
class Form3 : public forms::Form {
    Q_OBJECT
public:
    // Builds the design and runs the load.
    explicit Form3(ProgramState &state);
    ~Form3() override;

    ProgramState &state() const { return m_state; }

    static constexpr int SliderCount = 7;

    // Roles of the picture-box families.
    forms::PictureBox *Viewport() const { return Picture3[0]; }
    forms::PictureBox *Ruler() const { return Picture3[1]; }
    forms::PictureBox *StartMarker() const { return Picture4[0]; }
    forms::PictureBox *EndMarker() const { return Picture4[1]; }

    // --- Controls (design in form3.cpp) ---
    // Source row.
    forms::ControlArray<forms::Label> Label6; // 0: "Select Video To Extract Section From", 1: its frame
    forms::TextBox *Text1;

    // Time-ruler area.
    forms::ControlArray<forms::Label> Label16; // 2: the ruler's length in seconds, "1825"
    forms::ControlArray<forms::PictureBox> Picture3;
    forms::PictureBox *Picture5; // the scroll strip
    forms::Shape *Shape3;
    forms::ControlArray<forms::Label> Label7; // 0: "<", 1: ">"
    forms::PictureBox *Picture6;              // the scroll thumb, hidden
    forms::ScrollBar *HScroll1;
    forms::ControlArray<forms::PictureBox> Picture4; // the section markers
    forms::Line *Line7, *Line8;
    forms::ControlArray<forms::Line> Line3; // the marker lines

    // Time row.
    forms::ControlArray<forms::Label> Label8;
    forms::ControlArray<forms::Shape> Shape5;
    forms::Line *Line2;

    // Settings-slider panel: slider k is track Picture2(k), knob Label1(k), knob frame Shape2(k),
    // range caption Label3(k), name caption Label2(2k) and read-out Label2(2k+1).
    forms::Shape *Shape4;
    forms::ControlArray<forms::PictureBox> Picture2;
    forms::ControlArray<forms::Label> Label1;
    forms::ControlArray<forms::Shape> Shape2;
    forms::ControlArray<forms::Label> Label3;
    forms::ControlArray<forms::Label> Label2;
    forms::Shape *Shape1; // the track hover frame

    // Controls without behaviour.
    forms::PictureBox *Picture8;
    forms::Label *Label13;
    forms::ControlArray<forms::Label> Label14;
    forms::ControlArray<forms::Label> Label15;
    forms::ControlArray<forms::ProgressBar> pbar;
    forms::ControlArray<forms::PictureBox> Picture7;
    forms::MediaPlayer *wmp; // never given media, so it never makes a playback back end
    forms::ControlArray<forms::Label> Label10;
    forms::ControlArray<forms::Label> Label9;
    forms::ControlArray<forms::Label> Label11;
    forms::ControlArray<forms::Label> Label12;
    forms::TextBox *Text5;
    forms::Line *Line1;

    // Hidden panel.
    forms::PictureBox *Picture1;
    forms::TextBox *Text4; // "4825": the duration the ruler's label spacing rests on
    forms::TextBox *Text3; // receives the ruler's width
    forms::TextBox *Text2;
    forms::Label *Label5;
    forms::ControlArray<forms::Label> Label4;
    forms::CommonDialog cdialog;

    // Border lines, laid on every resize.
    forms::Line *Line4, *Line5, *Line6;

    // The hidden top-level menu whose items are the ruler's pop-up menu.
    QMenu *mnu_ConntextMenu;
    QAction *mnu_Start, *mnu_End;

    // --- Window-level variables ---
    // Pointer X over the ruler at its last move or release, whole pixels (seconds).
    std::int32_t RulerMouseX = 0;
    // Pointer X within a marker at the last press on either marker.
    std::int16_t MarkerGrabX = 0;
    // Twips from a knob's left edge to where it was last pressed.
    std::int16_t KnobGrabX = 0;
    // Pointer X within the scroll thumb when it was pressed.
    std::int16_t ThumbGrabX = 0;

    // --- Window (form3.cpp) ---
    void Form_Load();
    void Form_Resize() override;
    void Label6_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;

    // --- Time ruler (form3_ruler.cpp) ---
    void DrawTimeLabels();
    void Label7_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Label7_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Label7_DblClick(int Index);
    void Label7_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture5_MouseMove(int Button, int Shift, double X, double Y);
    void Picture6_MouseDown(int Button, int Shift, double X, double Y);
    void Picture6_MouseMove(int Button, int Shift, double X, double Y);
    // Normal: text RGB(192,192,192), regular, 8 points; highlighted: white, bold, 10 points.
    static void setScrollLabelLook(forms::Label &label, bool highlighted);

    // --- Section markers (form3_markers.cpp) ---
    void Picture3_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture3_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Picture4_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Picture4_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void mnu_Start_Click();
    void mnu_End_Click();

    // --- Settings sliders (form3_sliders.cpp) ---
    void Label1_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Label1_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Picture2_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Label2_Change(int Index);
    // A knob's position: its left edge in its track's twips.
    double knobLeft(int k) const;
    void setKnobLeft(int k, double twips);

private:
    void createDesign();
    void createSourceRow();
    void createRulerArea();
    void createTimeRow();
    void createSliderPanel();
    void createInertControls();
    void createHiddenPanel();
    void createMenu();
    void connectWindow();
    void connectRuler();
    // One step of either scroll label, then the scroll bar's maximum.
    void scrollStep(int index, int leftwardStep);
    void connectMarkers();
    void connectSliders();
    // Puts marker k on the ruler at left (kept on it) and brings its read-out (the time given), its
    // line, the length and the section line up to date.
    void placeMarker(int k, double left, bool readOutAtMiddle);
    // The Step Size knob's end stops; the right one reports whether it applied.
    bool stepSizeRightStop();
    void stepSizeLeftStop();

    ProgramState &m_state;
};

// Places the single extractor window's ruler at the top left of its viewport.
void ResetRulerPosition(ProgramState &state);
