#pragma once

#include "forms/control.h"

#include <QImage>
#include <QPointer>

#include <memory>

class QPainter;

namespace forms {

// A windowed container with a background of its own. With a persistent image, lines and text drawn
// into it stay across repaints; drawing coordinates are in the box's scale. A border lies outside the
// inner area: children, drawing and mouse coordinates start inside it, and children are clipped to
// the inner area, so none covers the border.
class PictureBox : public Control {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *container);
    ~PictureBox() override;

    // A new background colour also clears the persistent image and tells the window system whether
    // the box paints all of itself.
    void setBackColor(const QColor &colour);

    bool hasBorder() const { return m_border; }
    // Children keep their Left and Top: a border that comes or goes moves them with the inner area.
    void setBorder(bool border);
    QRect innerArea() const override;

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

    // While a drawing session is open, lines and text go through one painter on the persistent
    // image instead of one painter per call: a ruler of thousands of ticks is one painting pass.
    // The box repaints once when the session ends.
    class DrawingSession {
    public:
        explicit DrawingSession(PictureBox &box);
        ~DrawingSession();
        DrawingSession(const DrawingSession &) = delete;
        DrawingSession &operator=(const DrawingSession &) = delete;

    private:
        PictureBox &m_box;
        bool m_opened = false;
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void sizeSet() override;

private:
    void keepBorderInFront();

    void ensureImage();
    QPainter &painter();
    QPointF toPixels(double x, double y) const { return {x / scaleFactor(), y / scaleFactor()}; }

    bool m_border = false;
    // Paints the border in front of the children; exists while the box has a border.
    QPointer<QWidget> m_borderRing;
    bool m_persistent = false;
    QImage m_image;
    std::unique_ptr<QPainter> m_session;
};

// A copy of the box's design (place, colours, border, scale, font, persistence), hidden and
// without the drawn image, in the same container.
PictureBox *copyControl(const PictureBox &source);

} // namespace forms
