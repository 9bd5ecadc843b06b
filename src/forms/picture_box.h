#pragma once

#include "forms/control.h"

#include <QImage>

namespace forms {

// A windowed container with a background of its own. With a persistent image, lines and text drawn
// into it stay across repaints; drawing coordinates are in the box's scale.
class PictureBox : public Control {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *container);

    // Also tells the window system whether the box paints all of itself.
    void setBackColor(const QColor &colour);

    bool hasBorder() const { return m_border; }
    void setBorder(bool border);

    void setPersistentImage(bool on);
    bool persistentImage() const { return m_persistent; }
    void Cls();
    void drawLine(double x1, double y1, double x2, double y2, const QColor &colour);
    // Draws text with its top-left corner at the current text position, which then moves below it.
    void Print(const QString &text);
    double CurrentX = 0;
    double CurrentY = 0;
    void setFontSize(double points);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void sizeSet() override;

private:
    void ensureImage();
    QPointF toPixels(double x, double y) const { return {x / scaleFactor(), y / scaleFactor()}; }

    bool m_border = false;
    bool m_persistent = false;
    QImage m_image;
};

} // namespace forms
