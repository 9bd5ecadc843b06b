#pragma once

#include "forms/common_dialog.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/media_player.h"
#include "forms/picture_box.h"
#include "forms/shape.h"
#include "forms/timer.h"
#include "forms/windowed_controls.h"
#include "runner/dos_outputs_member.h"

#include <cstdint>
#include <functional>

class ProgramState;
class QAction;
class QMenu;
class QUrl;

// The main window: loads and probes a video, shows it 1:1 under four crop-marker bars, plays and
// previews it, and starts the crop job. Its concerns live in form1_*.cpp files of their own.
class Form1 : public forms::Form {
    Q_OBJECT
public:
    explicit Form1(ProgramState &state);
    ~Form1() override;

    ProgramState &state() const { return m_state; }
    // The path of the video whose sizes, canvas and duration the window shows, exactly as it was
    // chosen: the path box's text, except while a newly chosen file's sizes are still being read.
    const QString &shownVideo() const { return m_shownPath; }

    // Roles of the picture boxes.
    forms::PictureBox *VideoFrame() const { return Picture1[0]; }
    forms::PictureBox *VideoViewport() const { return Picture1[1]; }
    forms::PictureBox *MarkerCanvas() const { return Picture1[2]; }
    forms::PictureBox *PlayerHolder() const { return Picture1[3]; }
    forms::PictureBox *LeftMarker() const { return Picture2[0]; }
    forms::PictureBox *TopMarker() const { return Picture2[1]; }
    forms::PictureBox *RightMarker() const { return Picture2[2]; }
    forms::PictureBox *BaseMarker() const { return Picture2[3]; }

    // --- Controls (design in form1.cpp) ---
    forms::Label *Label2, *Label3, *Label4, *Label5, *Label6;
    forms::Label *Label8, *Label9, *Label10, *Label11, *Label12, *Label13;
    forms::Shape *Shape1, *Shape2, *Shape3, *Shape4, *Shape5, *Shape6;
    forms::ControlArray<forms::TextBox> Text1;
    forms::ControlArray<forms::Label> Label1;
    forms::ControlArray<forms::Label> Label14;
    forms::ControlArray<forms::PictureBox> Picture1;
    forms::ControlArray<forms::PictureBox> Picture2;
    forms::ControlArray<forms::CommandButton> Command1;
    forms::ProgressBar *pbar;
    forms::ScrollBar *VScroll1, *HScroll1;
    forms::MediaPlayer *wmp;
    forms::Slider *Slider2, *Slider3;
    forms::PictureBox *Picture3;
    forms::TextBox *Text2;
    forms::CommonDialog CDialog;
    forms::Timer *Timer1, *Timer2, *Timer3;

    QMenu *mnu_open, *mnu_VersionUpdate, *mnu_Donate, *mnu_CropVideo, *mnu_Rem;
    QAction *mnu_openVideo, *mnu_Extract, *mnu_JoinMultiple, *mnu_Updates, *mnu_PayPalwebsite;
    QAction *mnu_CropSave, *mnu_RemoveVideo;

    // The window's tool runner, shared by the probe and the preview.
    DOSOutputsMember objDOS;

    // --- Start-up (form1.cpp) ---
    void Form_Load();

    // --- Loading and probing (form1_probe.cpp) ---
    void mnu_openVideo_Click();
    void Text1_Change(int Index);
    void GetVideoData();
    void objDOS_ReceiveOutputs(QString &CommandOutputs);
    void Label1_Change(int Index);

    // --- Marker canvas (form1_canvas.cpp) ---
    void PlaceMarkersOnEdges();
    void Picture1_Resize(int Index);
    void Picture2_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Picture2_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Picture2_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Timer1_Timer();
    void Timer2_Timer();
    void VScroll1_Change();
    void VScroll1_Scroll() { VScroll1_Change(); }
    void HScroll1_Change();
    void HScroll1_Scroll() { HScroll1_Change(); }
    void Picture1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // Where, in the pressed bar's own coordinates, the last press on a bar happened.
    std::int16_t DragStartX = 0;
    std::int16_t DragStartY = 0;

    // --- Start Fresh prompt (form1_start_fresh.cpp) ---
    void StartFreshPrompt();

    // --- Audio sliders (form1_audio.cpp) ---
    void Slider2_Change();
    void Slider2_Scroll() { Slider2_Change(); }
    void Slider3_Change();
    void Slider3_Scroll() { Slider3_Change(); }

    // --- Commands, read-out, close and web pages (form1_commands.cpp) ---
    void Label14_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Command1_Click(int Index);
    void Label14_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;
    void Timer3_Timer();
    void Form_QueryUnload(bool &cancel) override;
    void Form_Unload() override;
    void mnu_Updates_Click();
    void mnu_PayPalwebsite_Click();
    // Opens the section extractor (modeless, no owner); while it is open, brings it to the front.
    void mnu_Extract_Click();
    void mnu_JoinMultiple_Click();
    // How a web page is opened: the desktop's URL handler unless replaced.
    std::function<void(const QUrl &)> openWebPage;

    // --- Preview (form1_preview.cpp) ---
    void PreviewCrop();

    // --- Crop command (form1_crop.cpp) ---
    void CropCommand();

    // --- Layout (form1_layout.cpp) ---
    void Form_Resize() override;

protected:
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createDesign();
    void createMenus();
    void createVideoArea();
    void createHiddenControls();
    void connectProbe();
    void connectCanvas();
    void connectAudio();
    void connectCommands();
    // Tells the user why a chosen file is not loaded.
    void refuseVideo(const QString &file, const QString &why);
    void setMinimumOuterSize();
    // Scroll ranges that reach every part of the canvas in the viewport as it now is.
    void setScrollMaxima();
    // A video's frame size is shown: the width and height labels hold sizes above 0.
    bool hasPicture() const;
    // CropFilterArgs from the current crop rectangle.
    void buildCropFilterArgs();

    ProgramState &m_state;
    // Where the first "Duration:" of Text2 begins; -1 while it holds none.
    qsizetype m_durationAt = -1;
    // Counts the probes begun: a probe that finds a later one begun ends.
    quint64 m_probes = 0;
    // The path box's text of the video shown, which a refused file puts back.
    QString m_shownPath;
    bool m_restoringPath = false;
    // The file chosen in the open dialog, named when it is refused.
    QString m_chosenFile;
};
