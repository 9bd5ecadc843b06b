#include "crop_editor/form1.h"
#include "forms/qt_dialogs.h"
#include "shared/program_state.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);

    forms::QtDialogs dialogs;
    ProgramState state(dialogs, QCoreApplication::applicationDirPath());
    auto *mainWindow = new Form1(state);
    // Closing the main window destroys it and the crop-job window it owns; the tool windows have no
    // owner and stay open, and the process ends with the last window.
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow->show();
    return QApplication::exec();
}
