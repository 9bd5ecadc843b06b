#include "forms/label.h"

#include <QPainter>

namespace forms {

Label::Label(QWidget *container, const QString &caption) : Control(container), m_caption(caption) {
    setDrawn(true);
}

void Label::setCaption(const QString &caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
    emit Change();
}

void Label::setBackStyle(BackStyle style) {
    m_backStyle = style;
    update();
}

void Label::setBorderStyle(BorderStyle style) {
    m_borderStyle = style;
    update();
}

void Label::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void Label::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QRect area = rect();
    if (m_backStyle == BackStyle::Opaque)
        painter.fillRect(area, BackColor());
    if (m_borderStyle == BorderStyle::FixedSingle) {
        painter.setPen(ForeColor());
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    painter.setPen(ForeColor());
    painter.setFont(font());
    painter.drawText(area, int(m_alignment | Qt::AlignTop) | Qt::TextWordWrap, m_caption);
}

} // namespace forms
