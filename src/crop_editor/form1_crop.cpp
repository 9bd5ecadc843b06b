#include "crop_editor/form1.h"

#include "crop_editor/form2.h"
#include "shared/program_state.h"

namespace {

void tell(ProgramState &state, QWidget *owner, const QString &text) {
    forms::MessageRequest box;
    box.text = text;
    box.icon = forms::MsgIcon::Exclamation;
    state.dialogs().message(owner, box);
}

} // namespace

void Form1::CropCommand() {
    // One job at a time: a second name would be asked for nothing.
    if (m_state.cropJobWindow && m_state.cropJobWindow->jobInProgress()) {
        m_state.cropJobWindow->bringToFront();
        tell(m_state, m_state.cropJobWindow, QStringLiteral("A crop is already running."));
        return;
    }
    // ffmpeg ignores the crop filter of a file without a picture and copies the rest as a success.
    if (!hasPicture()) {
        tell(m_state, this, QStringLiteral("There is no picture to crop: load a video first."));
        return;
    }
    // The pause state stays as it is: the next Pause press may resume rather than pause.
    if (!Text1[1]->Text().isEmpty())
        wmp->pause();
    // The dialog keeps the folder it was last given: no initial folder of its own here.
    CDialog.CancelError = true;
    CDialog.DialogTitle = QStringLiteral("Save Cropped Video As");
    CDialog.FileName.clear();
    CDialog.Filter = QStringLiteral("MP4 Files (*.mp4)|*.mp4|AVI Files (*.avi)|*.avi|All Files (*.*)|*.*");
    CDialog.FilterIndex = 1;
    CDialog.ShowSave();
    if (CDialog.FileName.isEmpty())
        return;
    m_state.OutputFilePath = CDialog.FileName;
    buildCropFilterArgs();
    // A window whose job has ended makes room for the new job: closing it empties cropJobWindow.
    if (m_state.cropJobWindow)
        m_state.cropJobWindow->close();
    // Its construction registers the window, prepares and starts the job. It deletes itself once
    // closed and done with its tool's output.
    (new Form2(m_state, *this))->show();
}
