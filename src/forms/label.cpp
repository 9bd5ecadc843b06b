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
    if (m_autoSize)
        fitCaption();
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

void Label::setAutoSize(bool on) {
    m_autoSize = on;
    if (on)
        fitCaption();
}

void Label::fitCaption() {
    const QFontMetrics metrics(font());
    // A border takes one pixel on each side.
    const int border = m_borderStyle == BorderStyle::FixedSingle ? 2 : 0;
    const QSize text = metrics.size(Qt::TextSingleLine, m_caption);
    place(Left(), Top(), text.width() + border, metrics.height() + border);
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

Label *copyControl(const Label &source) {
    auto *copy = new Label(source.parentWidget(), source.Caption());
    copy->hide();
    copy->setFont(source.font());
    copy->place(source.Left(), source.Top(), source.Width(), source.Height());
    copy->setForeColor(source.ForeColor());
    copy->setBackColor(source.BackColor());
    copy->setBackStyle(source.backStyle());
    copy->setBorderStyle(source.borderStyle());
    copy->setAlignment(source.alignment());
    copy->setScaleFactor(source.scaleFactor());
    copy->setAutoSize(source.AutoSize());
    return copy;
}

} // namespace forms
