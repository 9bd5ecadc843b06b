// Starts Quorvel's main window as the program entry does and prints, on the monotonic clock, the
// moment it has been shown; then quits.
#include "crop_editor/form1.h"
#include "forms/qt_dialogs.h"
#include "shared/program_state.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    forms::QtDialogs dialogs;
    ProgramState state(dialogs, QCoreApplication::applicationDirPath());
    Form1 form(state);
    form.show();
    QTimer::singleShot(0, &app, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
