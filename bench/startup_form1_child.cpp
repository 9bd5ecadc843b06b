// Starts Quorvel's main window as the program entry does and prints, on the monotonic clock, the
// moment it has been shown; then quits.
#include "crop_editor/form1.h"
#include "forms/qt_dialogs.h"
#include "shared/program_state.h"

#include "shown_stamp.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    forms::QtDialogs dialogs;
    ProgramState state(dialogs, QCoreApplication::applicationDirPath());
    Form1 form(state);
    form.show();
    printShownAndQuit();
    return QApplication::exec();
}
