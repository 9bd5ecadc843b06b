/*
 * Packs the control's properties into one request, hands it to the Dialogs seam and keeps the
 * answer as FileName.
 */
#include "forms/common_dialog.h"

namespace forms {

bool CommonDialog::show(FileDialogKind kind) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = DialogTitle;
    request.fileName = FileName;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initialFolder = InitDir;
    request.confirmOverwrite = OverwritePrompt;
    // The answer replaces the suggested name, even after a cancel.
    FileName = m_dialogs.fileDialog(m_owner, request);
    return !FileName.isEmpty();
}

} // namespace forms
