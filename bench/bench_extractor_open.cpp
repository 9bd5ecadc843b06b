// Opening the extractor window (design, load with the ruler's drawing, shown on screen) against
// showing an empty window of the same kind and outer size 974 x 797, in one run, on an Xvfb display
// of the benchmark's own, beside a window that stays open as the main window does. Every opening
// counts, the first (the one a user gets) too; the side that opens first alternates from pair to
// pair. The figure is the median of the paired ratios with the minimum (target: at most 1.5x).
#include "extractor/form3.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/xvfb_display.h"
#include "forms/form.h"
#include "paired_ratios.h"
#include "shared/program_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Shows the window and returns once the window system has exposed it; the expose is painted
// before that returns.
void showAndWait(QWidget &window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

void dispose(QWidget *window) {
    window->close();
    delete window;
    QCoreApplication::processEvents();
}

bool multimediaLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains("Multimedia") || text.contains("quorvel_player");
}

} // namespace

int main(int argc, char **argv) {
    const XvfbDisplay display;
    if (!display.makeCurrent())
        return 1;
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    ProgramState state(dialogs, QString());

    auto openExtractor = [&] {
        QElapsedTimer timer;
        timer.start();
        auto *form = new Form3(state);
        showAndWait(*form);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (form->wmp->hasBackEnd() || form->Ruler()->Width() != 1825) {
            std::fprintf(stderr, "the window did not open as designed\n");
            std::exit(1);
        }
        dispose(form);
        return ms;
    };
    auto openEmpty = [] {
        QElapsedTimer timer;
        timer.start();
        // The same kind of window, sized the same way, so both sides do the same window-system work.
        auto *empty = new forms::Form;
        empty->setFixedDialogFrame(false);
        empty->setOuterWidthTwips(14610);
        empty->setOuterHeightTwips(11955);
        showAndWait(*empty);
        const double ms = timer.nsecsElapsed() / 1e6;
        dispose(empty);
        return ms;
    };

    // The user opens the extractor from a program whose main window is on the screen.
    forms::Form mainWindow;
    mainWindow.setClientSize(1289, 732);
    showAndWait(mainWindow);

    constexpr int Pairs = 41;
    std::vector<double> extractor, empty, ratios;
    for (int i = 0; i < Pairs; ++i) {
        double e = 0, b = 0;
        if (i % 2) {
            e = openExtractor();
            b = openEmpty();
        } else {
            b = openEmpty();
            e = openExtractor();
        }
        extractor.push_back(e);
        empty.push_back(b);
        ratios.push_back(e / b);
    }
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("extractor window opened and shown (median of %d): %.2f ms; empty 974x797 window: %.2f ms\n",
                Pairs, median(extractor), median(empty));
    std::printf("first pair: extractor %.2f ms, empty %.2f ms\n", extractor.front(), empty.front());
    std::printf(
        "ratio median %.3fx, minimum %.3fx over %d pairs, the first opening included (target <= 1.5x)\n",
        median(ratios), minimum(ratios), Pairs);
    std::printf("multimedia back end loaded: %s\n", multimediaLoaded() ? "yes" : "no");
    return 0;
}
