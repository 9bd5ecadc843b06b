// Opening the joiner window (load, ruler, first layout, shown and painted) against opening an empty
// window of the same 1519 x 845 client area, on an Xvfb display of the benchmark's own, beside a
// window that stays open as the main window does. Every opening counts, the first (the one a user
// gets, with its first use of fonts and styles) too; the side that opens first alternates from pair
// to pair. The figure is the median of the paired ratios with the minimum (target: at most 1.5x).
// Afterwards it checks that the ruler, drawn only as far as its right edge, is the same image as
// the full drawing pass.
#include "fixtures/scripted_dialogs.h"
#include "fixtures/xvfb_display.h"
#include "forms/form.h"
#include "forms/picture_box.h"
#include "joiner/form4.h"
#include "joiner/full_ruler.h"
#include "paired_ratios.h"
#include "shared/colours.h"
#include "shared/program_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Set once the watched widget has been painted for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Shows the window and returns once its surface has been painted.
void showAndWaitForPaint(forms::Form &window) {
    FirstPaint paint(window.surface());
    window.show();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Lets the display finish with the window just closed, so that each opening starts from an idle
// display as a user's does.
void settle() {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv) {
    const XvfbDisplay display;
    if (!display.makeCurrent())
        return 1;
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    ProgramState state(dialogs, QCoreApplication::applicationDirPath());

    // The user opens the joiner from a program whose main window is on the screen.
    forms::Form mainWindow;
    mainWindow.setClientSize(1289, 732);
    showAndWaitForPaint(mainWindow);
    settle();

    auto openJoiner = [&](double &made) {
        QElapsedTimer timer;
        timer.start();
        double ms = 0;
        {
            Form4 window(state);
            made = timer.nsecsElapsed() / 1e6;
            showAndWaitForPaint(window);
            ms = timer.nsecsElapsed() / 1e6;
        }
        settle();
        return ms;
    };
    auto openEmpty = [] {
        QElapsedTimer timer;
        timer.start();
        double ms = 0;
        {
            forms::Form window;
            window.setCaption(QStringLiteral("Video Joiner"));
            window.setBackColor(colours::Panel());
            window.setClientSize(1519, 845);
            showAndWaitForPaint(window);
            ms = timer.nsecsElapsed() / 1e6;
        }
        settle();
        return ms;
    };

    constexpr int Pairs = 15;
    std::vector<double> ratios, joiner, empty, made;
    for (int i = 0; i < Pairs; ++i) {
        double j = 0, e = 0, m = 0;
        if (i % 2) {
            e = openEmpty();
            j = openJoiner(m);
        } else {
            j = openJoiner(m);
            e = openEmpty();
        }
        joiner.push_back(j);
        empty.push_back(e);
        made.push_back(m);
        ratios.push_back(j / e);
        std::printf("pair %2d (%s first): joiner %.1f ms, empty %.1f ms, %.3fx\n", i + 1,
                    i % 2 ? "empty" : "joiner", j, e, ratios.back());
    }
    std::printf("joiner window shown and painted: median %.1f ms; empty 1519x845 window: median %.1f ms\n",
                median(joiner), median(empty));
    std::printf("of which made (design, load, ruler): median %.1f ms\n", median(made));
    std::printf(
        "ratio median %.3fx, minimum %.3fx over %d pairs, the first opening included (target <= 1.5x)\n",
        median(ratios), minimum(ratios), Pairs);

    // The ruler as the window draws it against the full 7001-pass drawing.
    Form4 window(state);
    forms::PictureBox full(nullptr);
    full.setFont(window.Picture5->font());
    full.setForeColor(colours::Text());
    full.place(0, 0, 7000, 25);
    full.setPersistentImage(true);
    drawFullRuler(full);
    const bool same = full.image() == window.Picture5->image();
    std::printf("ruler image identical to the full drawing: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
