#pragma once

#include "base/dialogs.h"

namespace forms {

// The file dialog control of a window: its properties are set, then ShowOpen or ShowSave asks the
// user through the Dialogs seam.
class CommonDialog {
public:
    CommonDialog(Dialogs &dialogs, QWidget *owner) : m_dialogs(dialogs), m_owner(owner) {}

    bool CancelError = false;
    QString DialogTitle;
    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString InitDir;
    // A save dialog asks before an existing file is chosen.
    bool OverwritePrompt = false;

    // False when the user cancelled; FileName is then empty.
    bool ShowOpen() { return show(FileDialogKind::Open); }
    bool ShowSave() { return show(FileDialogKind::Save); }

private:
    bool show(FileDialogKind kind);

    Dialogs &m_dialogs;
    QWidget *m_owner;
};

} // namespace forms
