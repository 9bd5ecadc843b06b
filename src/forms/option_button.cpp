/*
 * A radio button that takes its colours through the palette and reports pointer moves as a signal
 * once Qt has handled them.
 */
#include "forms/option_button.h"

#include "forms/control.h"

#include <QMouseEvent>

namespace forms {

OptionButton::OptionButton(QWidget *container, const QString &caption) : Placed<QRadioButton>(container) {
    setText(caption);
    setAutoExclusive(true);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void OptionButton::setColours(const QColor &back, const QColor &fore) {
    QPalette p = palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::WindowText, fore);
    setPalette(p);
    // Without this the Window colour would not be filled in.
    setAutoFillBackground(true);
}

void OptionButton::mouseMoveEvent(QMouseEvent *event) {
    QRadioButton::mouseMoveEvent(event);
    const QPointF at = event->position();
    emit MouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), at.x(), at.y());
}

} // namespace forms
