#include "forms/shape.h"

#include <QPainter>
#include <QPen>

namespace forms {

Shape::Shape(QWidget *container) : Control(container) {
    setDrawn(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderColor(const QColor &colour) {
    m_borderColor = colour;
    update();
}

void Shape::setBorderWidth(int width) {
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
    m_start = {x1, y1};
    m_end = {x2, y2};
    const QRect box = QRect(m_start, m_end).normalized().adjusted(0, 0, 1, 1);
    place(box.left(), box.top(), box.width(), box.height());
    update();
}

void Line::setBorderColor(const QColor &colour) {
    m_colour = colour;
    update();
}

void Line::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.drawLine(m_start - pos(), m_end - pos());
}

Line *copyControl(const Line &source) {
    auto *copy = new Line(source.parentWidget());
    copy->hide();
    copy->setEnds(source.start().x(), source.start().y(), source.end().x(), source.end().y());
    copy->setBorderColor(source.BorderColor());
    return copy;
}

} // namespace forms
