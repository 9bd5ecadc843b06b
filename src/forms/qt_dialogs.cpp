/*
 * Answers the program's file, message and menu requests with Qt dialogs that block until the user
 * is done. A file request has its filter text rewritten to Qt's form and its folder checked before
 * the dialog runs; the chosen path comes back, or an empty string. A message request has its icon,
 * buttons and default button mapped to Qt's, and the button pressed is mapped back to a MsgResult.
 */
#include "forms/qt_dialogs.h"

#include "base/application_title.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace forms {

namespace {

// Qt separates the patterns of one filter by spaces, not semicolons: "*.a; *.b" gives "*.a *.b",
// and empty pieces drop out.
QString qtPatterns(const QString &patterns) {
    QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &p : list) {
        p = p.trimmed();
        // Qt matches "*.*" only against names with a dot; "*" also takes files without an
        // extension.
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    }
    return list.join(QLatin1Char(' '));
}

QMessageBox::StandardButton qtButton(MsgResult r) {
    switch (r) {
    case MsgResult::OK:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

// The parts alternate between name and patterns. The name is cut at its first bracket because the
// patterns are bracketed afresh: "B (all)|*.b;*.c" gives "B (*.b *.c)". A last name without
// patterns serves as its own pattern.
QString qtFilter(const QString &filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString name = parts[i];
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : parts[i];
        entries << QStringLiteral("%1 (%2)").arg(name.section(QLatin1Char('('), 0, 0).trimmed(),
                                                 qtPatterns(patterns));
    }
    return entries.join(QStringLiteral(";;"));
}

QString dialogFolder(const QString &folder) {
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString QtDialogs::fileDialog(QWidget *owner, const FileDialogRequest &request) {
    // An empty folder lets the dialog choose; a missing one (no Desktop folder, say) would be taken
    // as a file name in its parent, so the home folder stands in for it.
    QFileDialog dialog(owner, request.title,
                       request.initialFolder.isEmpty() ? QString() : dialogFolder(request.initialFolder));
    const QString filter = qtFilter(request.filter);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    const QStringList filters = dialog.nameFilters();
    // The index counts from 1, so 2 selects filters[1]; 0 or a number past the end leaves the
    // dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling gives an empty string, so callers need no separate flag.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

MsgResult QtDialogs::message(QWidget *owner, const MessageRequest &request) {
    QMessageBox box(owner);
    box.setWindowTitle(request.title.isEmpty() ? ApplicationTitle : request.title);
    box.setText(request.text);
    switch (request.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (request.buttons) {
    case MsgButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Must follow setStandardButtons: Qt ignores a default button that is not in the box.
    box.setDefaultButton(qtButton(request.defaultButton));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Ok:
        return MsgResult::OK;
    default:
        // Esc or the close button on a box with a Cancel button.
        return request.buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    }
}

// The result is the chosen action, or nullptr when the menu is dismissed.
QAction *QtDialogs::popupMenu(QMenu &menu, const QPoint &globalPos) {
    return menu.exec(globalPos);
}

} // namespace forms
