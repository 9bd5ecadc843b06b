#pragma once

#include "base/dialogs.h"

namespace forms {

// The real dialogs: Qt's file dialog and message box.
class QtDialogs : public Dialogs {
public:
    QString fileDialog(QWidget *owner, const FileDialogRequest &request) override;
    MsgResult message(QWidget *owner, const MessageRequest &request) override;
    QAction *popupMenu(QMenu &menu, const QPoint &globalPos) override;
};

// "A (*.a)|*.a|B|*.b" becomes "A (*.a);;B (*.b)"; the pattern "*.*" means every file.
QString qtFilter(const QString &filter);

// The folder a dialog opens in: the given one when it exists, the home folder otherwise.
QString dialogFolder(const QString &folder);

} // namespace forms
