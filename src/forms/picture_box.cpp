#include "forms/picture_box.h"

#include <QPainter>

namespace forms {

PictureBox::PictureBox(QWidget *container) : Control(container) {}

void PictureBox::setBackColor(const QColor &colour) {
    Control::setBackColor(colour);
    // An opaque background covers the whole box, so what lies behind it need not be painted first:
    // a control moved inside the box then repaints the box alone, not the window surface under it.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid() && colour.alpha() == 255);
}

void PictureBox::setBorder(bool border) {
    m_border = border;
    update();
}

void PictureBox::setPersistentImage(bool on) {
    m_persistent = on;
    if (on)
        ensureImage();
}

void PictureBox::ensureImage() {
    const QSize wanted = size().expandedTo(m_image.size());
    if (m_image.size() == wanted && !m_image.isNull())
        return;
    QImage grown(wanted.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void PictureBox::sizeSet() {
    if (m_persistent)
        ensureImage();
    Control::sizeSet();
}

void PictureBox::Cls() {
    if (!m_image.isNull())
        m_image.fill(Qt::transparent);
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void PictureBox::drawLine(double x1, double y1, double x2, double y2, const QColor &colour) {
    ensureImage();
    QPainter painter(&m_image);
    painter.setPen(colour);
    painter.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void PictureBox::Print(const QString &text) {
    ensureImage();
    QPainter painter(&m_image);
    painter.setFont(font());
    painter.setPen(ForeColor());
    const QPointF at = toPixels(CurrentX, CurrentY);
    const QFontMetricsF metrics(font());
    painter.drawText(QRectF(at, QSizeF(metrics.horizontalAdvance(text) + 1, metrics.height())),
                     Qt::AlignLeft | Qt::AlignTop, text);
    CurrentX = 0;
    CurrentY += metrics.height() * scaleFactor();
    update();
}

void PictureBox::setFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), BackColor());
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
    if (m_border) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace forms
