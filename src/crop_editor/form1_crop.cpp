#include "crop_editor/form1.h"

#include "crop_editor/form2.h"
#include "shared/program_state.h"

void Form1::CropCommand() {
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
    if (!m_state.cropJobWindow) {
        // Its construction prepares and starts the job; while it is open no second job starts.
        // It deletes itself once closed and done with its tool's output.
        auto *job = new Form2(m_state, *this);
        m_state.cropJobWindow = job;
        job->show();
    } else {
        m_state.cropJobWindow->show();
        m_state.cropJobWindow->raise();
        m_state.cropJobWindow->activateWindow();
    }
}
