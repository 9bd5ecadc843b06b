// 200 drag steps of a section marker and of a slider knob in the extractor window, against the same
// mouse events moving a bare widget of the same size in a bare window. Runs alternate; the figure is
// the median of the paired ratios with the minimum beside it (target: at most 2x). The ruler's and
// the tracks' images must not be drawn again during the drags: the count of redrawn images is printed.
#include "extractor/extractor_fixture.h"
#include "forms/control.h"
#include "paired_ratios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Steps = 200;
constexpr int Pairs = 21;

// A widget that follows the pointer while the left button holds it, as a marker does.
class BareHandle : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override { m_grab = event->position().toPoint().x(); }
    void mouseMoveEvent(QMouseEvent *event) override {
        if (event->buttons() == Qt::LeftButton)
            move(x() + event->position().toPoint().x() - m_grab, y());
    }

private:
    int m_grab = 0;
};

// Presses at the point (window coordinates), moves one pixel a step, first right then back, releases;
// lets the window repaint after every step. Returns milliseconds; `farthest` is how far the dragged
// widget went.
double dragSteps(QWindow *window, QPoint start, QWidget *dragged, int &farthest) {
    const int from = dragged->x();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseMove(window, start);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QPoint at = start;
    for (int step = 0; step < Steps; ++step) {
        at.rx() += step < Steps / 2 ? 1 : -1;
        QTest::mouseMove(window, at);
        QCoreApplication::processEvents();
        if (step == Steps / 2 - 1)
            farthest = dragged->x() - from;
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// Microseconds a step of the window's own handler takes, called directly: no event delivery, no paint.
template <class Step> double handlerAlone(Step step) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Steps; ++i)
        step(i < Steps / 2 ? 1 : -1);
    const double us = timer.nsecsElapsed() / 1e3 / Steps;
    QCoreApplication::processEvents();
    return us;
}

QList<qint64> imageKeys(Form3 &form) {
    QList<qint64> keys{form.Ruler()->image().cacheKey()};
    for (int k = 0; k < Form3::SliderCount; ++k)
        keys << form.Picture2[k]->image().cacheKey();
    return keys;
}

int changed(const QList<qint64> &before, const QList<qint64> &after) {
    int count = 0;
    for (int i = 0; i < before.size(); ++i)
        count += before[i] != after[i];
    return count;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ExtractorFixture f;
    if (!f.show()) {
        std::fprintf(stderr, "the extractor window was not shown\n");
        return 1;
    }
    // A window with a background and a filled widget on it, so both sides repaint what they move.
    QWidget bareWindow;
    bareWindow.resize(f.form->size());
    bareWindow.setAutoFillBackground(true);
    auto *bare = new BareHandle(&bareWindow);
    bare->setAutoFillBackground(true);
    QPalette filled = bare->palette();
    filled.setColor(QPalette::Window, Qt::red);
    bare->setPalette(filled);
    bareWindow.show();
    if (!QTest::qWaitForWindowExposed(&bareWindow))
        return 1;

    struct Case {
        const char *name;
        QWidget *control;
    };
    Form3 &form3 = *f.form;
    const Case cases[] = {{"end marker", form3.EndMarker()}, {"Zoom knob", form3.Label1[3]}};
    // Steps of one pixel: 1 pixel (15 twips) right of the grab point, or left of it.
    form3.MarkerGrabX = 2;
    const double markerHandler =
        handlerAlone([&](int dx) { form3.Picture4_MouseMove(1, forms::LeftButton, 0, 2 + dx, 0); });
    form3.KnobGrabX = 60;
    const double knobHandler =
        handlerAlone([&](int dx) { form3.Label1_MouseMove(3, forms::LeftButton, 0, 60 + 15 * dx, 0); });
    const QList<qint64> before = imageKeys(*f.form);
    for (const Case &c : cases) {
        const QPoint grab(c.control->width() / 2, c.control->height() / 2);
        const QPoint start = c.control->mapTo(c.control->window(), grab);
        const int left = c.control->x();
        bare->setGeometry(QRect(c.control->mapTo(c.control->window(), QPoint(0, 0)), c.control->size()));
        const QPoint bareLeft = bare->pos();
        std::vector<double> ratios;
        std::vector<double> form, plain;
        for (int pair = 0; pair < Pairs; ++pair) {
            // Alternate which side runs first.
            double a, b;
            int formWent = 0, bareWent = 0;
            if (pair % 2) {
                b = dragSteps(bareWindow.windowHandle(), start, bare, bareWent);
                a = dragSteps(f.window(), start, c.control, formWent);
            } else {
                a = dragSteps(f.window(), start, c.control, formWent);
                b = dragSteps(bareWindow.windowHandle(), start, bare, bareWent);
            }
            if (formWent != Steps / 2 || bareWent != Steps / 2 || c.control->x() != left ||
                bare->pos() != bareLeft) {
                std::fprintf(stderr, "%s: the drag did not follow the pointer (%d, %d pixels)\n", c.name,
                             formWent, bareWent);
                return 1;
            }
            form.push_back(a);
            plain.push_back(b);
            ratios.push_back(a / b);
        }
        std::printf("%s, %d drag steps (median of %d pairs): %.2f ms; bare widget: %.2f ms\n", c.name, Steps,
                    Pairs, median(form), median(plain));
        std::printf("ratio %.2fx (min %.2fx, target <= 2x); the handler alone: %.1f us a step\n",
                    median(ratios), minimum(ratios),
                    c.control == form3.EndMarker() ? markerHandler : knobHandler);
    }
    std::printf("ruler and track images redrawn during the drags: %d\n", changed(before, imageKeys(*f.form)));
    return 0;
}
