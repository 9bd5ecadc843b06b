#pragma once

#include <QWidget>
#include <QWindow>
#include <QtTest>

// Mouse gestures on the extractor's controls. Input enters through the control's window, as the window
// system's does, so the pressed control keeps the pointer (the implicit grab) when it leaves it.
namespace extractordrag {

inline QPoint inWindow(QWidget *control, QPoint local) {
    return control->mapTo(control->window(), local);
}

// Presses the buttons in order at `grab` (in the control), moves by dx in `steps` steps, releases in
// reverse order. Every move's pointer position is handed to `afterStep`, if given.
template <class AfterStep>
void drag(QWidget *control, QPoint grab, int dx, std::initializer_list<Qt::MouseButton> buttons, int steps,
          AfterStep afterStep) {
    QWindow *window = control->window()->windowHandle();
    const QPoint start = inWindow(control, grab);
    QTest::mouseMove(window, start);
    for (Qt::MouseButton b : buttons)
        QTest::mousePress(window, b, Qt::NoModifier, start);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + QPoint(dx * step / steps, 0);
        QTest::mouseMove(window, at);
        afterStep(at);
    }
    const QPoint end = start + QPoint(dx, 0);
    for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it)
        QTest::mouseRelease(window, *it, Qt::NoModifier, end);
}

inline void drag(QWidget *control, QPoint grab, int dx,
                 std::initializer_list<Qt::MouseButton> buttons = {Qt::LeftButton}, int steps = 4) {
    drag(control, grab, dx, buttons, steps, [](QPoint) {});
}

// Moves onto the point of the control, presses and releases the button there.
inline void click(QWidget *control, QPoint local, Qt::MouseButton button) {
    QWindow *window = control->window()->windowHandle();
    const QPoint at = inWindow(control, local);
    QTest::mouseMove(window, at);
    QTest::mousePress(window, button, Qt::NoModifier, at);
    QTest::mouseRelease(window, button, Qt::NoModifier, at);
}

} // namespace extractordrag
