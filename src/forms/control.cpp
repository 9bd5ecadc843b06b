/*
 * Translates Qt's mouse events into signals that carry integer masks and a position in the
 * control's own scale. Presses, moves and releases take the same path: the inner area's origin is
 * subtracted, the result is scaled, and the signal is emitted. It also holds the colours, whose
 * change asks for a repaint, and the helper that stacks drawn controls behind their windowed
 * siblings.
 */
#include "forms/control.h"

#include <QMouseEvent>

namespace forms {

int buttonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= LeftButton;
    if (buttons & Qt::RightButton)
        mask |= RightButton;
    if (buttons & Qt::MiddleButton)
        mask |= MiddleButton;
    return mask;
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= AltMask;
    return mask;
}

QPoint innerOrigin(const QWidget *container) {
    // A container that is not a Control has no inner area of its own, so positions in it count
    // from (0, 0).
    if (const auto *control = qobject_cast<const Control *>(container))
        return control->innerArea().topLeft();
    return {};
}

Control::Control(QWidget *container) : Placed<QWidget>(container) {
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
}

// Handlers rewrite the same colours on every pointer move: only a change repaints.
void Control::setBackColor(const QColor &colour) {
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void Control::setForeColor(const QColor &colour) {
    if (colour == m_foreColor)
        return;
    m_foreColor = colour;
    update();
}

void Control::mousePressEvent(QMouseEvent *event) {
    // The origin is in pixels, so it is subtracted before scaling: at scale 15 with an inner area
    // starting at 1, pixel 11 gives 150.
    const QPointF p = (event->position() - innerArea().topLeft()) * m_scale;
    emit MouseDown(buttonMask(event->button()), shiftMask(event->modifiers()), p.x(), p.y());
}

void Control::mouseMoveEvent(QMouseEvent *event) {
    const QPointF p = (event->position() - innerArea().topLeft()) * m_scale;
    // A move reports every button held, so left and right together give 3.
    emit MouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), p.x(), p.y());
}

void Control::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF p = (event->position() - innerArea().topLeft()) * m_scale;
    // On a release buttons() no longer holds the released button, so button() has to name it.
    emit MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()), p.x(), p.y());
}

void Control::mouseDoubleClickEvent(QMouseEvent *) {
    // Qt's default turns the double click into a second press.
    emit DblClick();
}

void stackDrawnBehind(QWidget *container) {
    // Gathered first because lower() reorders the container's child list, which must not change
    // while it is being walked.
    QList<QWidget *> drawn;
    for (QObject *child : container->children()) {
        auto *control = qobject_cast<Control *>(child);
        if (control && control->isDrawn())
            drawn.append(control);
    }
    // lower() puts a widget at the very back, so lower the frontmost first.
    for (auto it = drawn.crbegin(); it != drawn.crend(); ++it)
        (*it)->lower();
}

} // namespace forms
