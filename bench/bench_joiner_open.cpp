// Opening the joiner window (load, ruler, first layout, shown and painted) against opening an empty
// window of the same 1519 x 845 client area, alternating in one run; the figure is the median of
// the paired ratios (target: at most 1.5x). Also checks that the ruler, drawn only as far as its
// right edge, is the same image as the full drawing pass. Run it on a display (e.g. Xvfb).
#include "fixtures/scripted_dialogs.h"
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
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    ProgramState state(dialogs, QCoreApplication::applicationDirPath());

    // The ruler as the window draws it against the full 7001-pass drawing.
    {
        Form4 window(state);
        forms::PictureBox full(nullptr);
        full.setFont(window.Picture5->font());
        full.setForeColor(colours::Text());
        full.place(0, 0, 7000, 25);
        full.setPersistentImage(true);
        drawFullRuler(full);
        const bool same = full.image() == window.Picture5->image();
        std::printf("ruler image identical to the full drawing: %s\n", same ? "yes" : "NO");
        if (!same)
            return 1;
    }

    constexpr int Pairs = 15;
    std::vector<double> ratios, joiner, empty, made;
    for (int i = 0; i < Pairs + 1; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            Form4 window(state);
            if (i > 0)
                made.push_back(timer.nsecsElapsed() / 1e6);
            showAndWaitForPaint(window);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (i > 0) // the first pair warms up fonts and styles
                joiner.push_back(ms);
        }
        settle();
        timer.restart();
        {
            forms::Form window;
            window.setCaption(QStringLiteral("Video Joiner"));
            window.setBackColor(colours::Panel());
            window.setClientSize(1519, 845);
            showAndWaitForPaint(window);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (i > 0)
                empty.push_back(ms);
        }
        settle();
        if (i > 0)
            ratios.push_back(joiner.back() / empty.back());
    }
    std::printf("joiner window shown and painted: median %.1f ms; empty 1519x845 window: median %.1f ms\n",
                median(joiner), median(empty));
    std::printf("of which made (design, load, ruler): median %.1f ms\n", median(made));
    std::printf("ratio median %.3fx, minimum %.3fx over %d pairs (target <= 1.5x)\n", median(ratios),
                minimum(ratios), Pairs);
    return 0;
}
