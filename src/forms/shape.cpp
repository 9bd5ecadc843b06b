#include "forms/shape.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace forms {

Shape::Shape(QWidget *container) : Control(container) {
    setDrawn(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Handlers rewrite the same values on every pointer move: only a change repaints.
void Shape::setBorderColor(const QColor &colour) {
    if (colour == m_borderColor)
        return;
    m_borderColor = colour;
    update();
}

void Shape::setBorderWidth(int width) {
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    update();
}

void Shape::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The outline lies inside the shape's box whatever its width.
    const int w = m_borderWidth;
    for (int i = 0; i < w; ++i) {
        painter.setPen(m_borderColor);
        painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
    }
}

Line::Line(QWidget *container) : Control(container) {
    setDrawn(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setEnds(int x1, int y1, int x2, int y2) {
    const QPoint start(x1, y1), end(x2, y2);
    if (m_endsSet && start == m_start && end == m_end)
        return;
    m_endsSet = true;
    m_start = start;
    m_end = end;
    const QRect box = QRect(m_start, m_end).normalized().adjusted(0, 0, 1, 1);
    // A moved or resized box is repainted by the window system's own invalidation; the same box
    // with other ends is not.
    if (box == QRect(Left(), Top(), Width(), Height()))
        update();
    else
        place(box.left(), box.top(), box.width(), box.height());
}

void Line::setBorderColor(const QColor &colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void Line::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setPen(m_colour);
    const QPoint at(Left(), Top());
    QPoint from = m_start - at, to = m_end - at;
    // A level or upright line is cut to the exposed part (with a pixel to spare at each cut end, which
    // the clip removes): a ruler-wide line repaints a marker's width, not its own length.
    const QRect exposed = event->rect().adjusted(-1, -1, 1, 1);
    if (from.y() == to.y()) {
        const bool forward = from.x() <= to.x();
        QPoint &low = forward ? from : to, &high = forward ? to : from;
        low.rx() = std::max(low.x(), exposed.left());
        high.rx() = std::min(high.x(), exposed.right());
        if (low.x() > high.x())
            return;
    } else if (from.x() == to.x()) {
        const bool forward = from.y() <= to.y();
        QPoint &low = forward ? from : to, &high = forward ? to : from;
        low.ry() = std::max(low.y(), exposed.top());
        high.ry() = std::min(high.y(), exposed.bottom());
        if (low.y() > high.y())
            return;
    }
    painter.drawLine(from, to);
}

Line *copyControl(const Line &source) {
    auto *copy = new Line(source.parentWidget());
    copy->hide();
    copy->setEnds(source.start().x(), source.start().y(), source.end().x(), source.end().y());
    copy->setBorderColor(source.BorderColor());
    return copy;
}

} // namespace forms
