// The yardstick of the start-up benchmark: a bare Qt Widgets main window of the main window's size
// with a one-item menu bar and one text label, so that it pays the same font set-up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1289, 751);
    window.menuBar()->addMenu(QStringLiteral("Open"))->addAction(QStringLiteral("Load Video to Crop"));
    window.setCentralWidget(new QLabel(QStringLiteral("Source Video")));
    window.show();
    return QApplication::exec();
}
