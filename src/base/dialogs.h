#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace forms {

// Message box buttons and icons, as a window asks for them.
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { OK, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title; // empty: the application's title
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    MsgResult defaultButton = MsgResult::OK;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString fileName;              // initial name
    QString filter;                // "A (*.a)|*.a|B|*.b" form; converted for the real dialog
    int filterIndex = 1;           // 1-based
    QString initialFolder;         // empty: the dialog's own choice
    bool confirmOverwrite = false; // save dialogs: ask before an existing file is chosen
};

// The seam through which every window asks the user: the real implementation shows Qt's dialogs,
// tests install scripted answers and read back what was asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file name, or empty text when the user cancelled.
    virtual QString fileDialog(QWidget *owner, const FileDialogRequest &request) = 0;
    virtual MsgResult message(QWidget *owner, const MessageRequest &request) = 0;
    // Shows the menu modally at the global position. The chosen item is triggered (its handler runs)
    // before this returns it; nullptr when the menu was dismissed.
    virtual QAction *popupMenu(QMenu &menu, const QPoint &globalPos) = 0;
};

} // namespace forms
