#pragma once

#include "forms/control.h"

namespace forms {

// A rectangle outline drawn on its container's surface; it takes no mouse events.
class Shape : public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget *container);

    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &colour);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_borderColor{Qt::black};
    int m_borderWidth = 1;
};

// A straight line from (X1, Y1) to (X2, Y2) in its container's coordinates; no mouse events.
class Line : public Control {
    Q_OBJECT
public:
    explicit Line(QWidget *container);

    void setEnds(int x1, int y1, int x2, int y2);
    QPoint start() const { return m_start; }
    QPoint end() const { return m_end; }
    QColor BorderColor() const { return m_colour; }
    void setBorderColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_start;
    QPoint m_end;
    bool m_endsSet = false;
    QColor m_colour{Qt::black};
};

// A copy of the line (ends and colour), hidden, in the same container.
Line *copyControl(const Line &source);

} // namespace forms
