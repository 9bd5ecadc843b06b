/*
 * Returns the event loop's exit code; the window is a local that outlives the loop.
 */
#include "crop_editor/main_window_run.h"

#include "crop_editor/form1.h"

#include <QApplication>

int RunMainWindow(ProgramState &state) {
    Form1 mainWindow(state);
    mainWindow.show();
    return QApplication::exec();
}
