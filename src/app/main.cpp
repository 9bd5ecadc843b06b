#include "base/application_title.h"
#include "crop_editor/main_window_run.h"
#include "forms/qt_dialogs.h"
#include "shared/program_state.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);

    forms::QtDialogs dialogs;
    ProgramState state(dialogs, QCoreApplication::applicationDirPath());
    // The tool windows have no owner and stay open when the main window closes; the process ends
    // with the last window.
    return RunMainWindow(state);
}
