// The same as startup_form1_child with a bare Qt main window: the yardstick for start-up time.
// With --menu the window also gets a one-item menu bar, which costs the font set-up that any
// window showing text pays.
#include "shown_stamp.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1289, 751);
    if (QCoreApplication::arguments().contains(QStringLiteral("--menu")))
        window.menuBar()->addMenu(QStringLiteral("Open"))->addAction(QStringLiteral("Load Video to Crop"));
    window.show();
    printShownAndQuit();
    return QApplication::exec();
}
