#pragma once

#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/shape.h"
#include "forms/timer.h"
#include "forms/windowed_controls.h"
#include "runner/dos_outputs_member.h"

#include <cstdint>

class Form1;
class ProgramState;

// The crop-job window "Saving Video": runs one crop with ffmpeg and follows its progress.
// Closing it ends the job: ffmpeg is stopped, the window stays alive (busy), hidden and silent,
// until the run has read the tool's output to the end and deleted the partial output; then it is
// gone. It holds itself in ProgramState::cropJobWindow until it is closed. The main window that
// owns it may destroy it during the run; the job is stopped and its partial output deleted all the
// same.
class Form2 : public forms::Form {
    Q_OBJECT
public:
    // Owned by the main window; its load runs here.
    Form2(ProgramState &state, Form1 &mainWindow);
    ~Form2() override;

    // --- Controls (design in form2.cpp) ---
    forms::PictureBox *Picture1; // the progress panel
    forms::ProgressBar *pbar;
    forms::ControlArray<forms::Label> Label1;
    forms::Shape *Shape1;
    forms::Label *Label2; // "Cancel"
    forms::Label *Label3; // the box behind "Cancel"
    forms::Line *Line1;
    forms::PictureBox *Picture2; // holds Timer1, below the visible client area
    forms::Timer *Timer1;

    // The window's own runner: created at load, released when the job's run has returned.
    DOSOutputsMember objDOS;
    std::int16_t TimerTicks = 0;

    void Form_Load();
    // From load until its run has returned: a crop is waiting for its start or running.
    bool jobInProgress() const;

    // --- The job (form2_job.cpp) ---
    void Timer1_Timer();
    void CropVideo();
    void objDOS_ReceiveOutputs(QString &CommandOutputs);

    // --- The Cancel box (form2.cpp) ---
    void Label2_MouseMove(int Button, int Shift, double X, double Y);
    void Label2_MouseUp(int Button, int Shift, double X, double Y);

protected:
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;
    void Form_Unload() override;

private:
    void createDesign();
    void fitStatus();

    ProgramState &m_state;
    Form1 &m_mainWindow;
    // What the user confirmed with the output name, taken at load: a video loaded or a rectangle
    // previewed before the job starts does not change the job.
    QString m_input;
    QString m_cropArgs;
    QString m_output;
    bool m_ended = false;
};
