#include "forms/label.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace forms {

Label::Label(QWidget *container, const QString &caption) : Control(container), m_caption(caption) {
    setDrawn(true);
}

void Label::setCaption(const QString &caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_measured = false;
    if (m_autoSize)
        fitCaption();
    update();
    emit Change();
}

// The windows' code rewrites the same styles on every pointer move: only a change repaints.
void Label::setBackStyle(BackStyle style) {
    if (style == m_backStyle)
        return;
    m_backStyle = style;
    update();
}

void Label::setBorderStyle(BorderStyle style) {
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void Label::setAlignment(Qt::Alignment alignment) {
    if (alignment == m_alignment)
        return;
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

void Label::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange)
        m_measured = false;
    Control::changeEvent(event);
}

int Label::advance(const QFontMetrics &metrics) {
    if (!m_measured) {
        m_advance = metrics.horizontalAdvance(m_caption);
        m_measured = true;
    }
    return m_advance;
}

void Label::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    QRect area = rect();
    if (m_backStyle == BackStyle::Opaque)
        painter.fillRect(area, BackColor());
    if (m_borderStyle == BorderStyle::FixedSingle) {
        painter.setPen(ForeColor());
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    painter.setFont(font());
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = advance(metrics);
    // Word wrapping lays the text out line by line; a caption that fits one line needs none.
    const bool fits = width <= area.width();
    if (fits) {
        // A sibling moving over a corner exposes a sliver that the text may not reach at all. The
        // text's pixels lie within its advance widened by the font's largest glyph overhangs.
        int x = area.left();
        if (m_alignment & Qt::AlignRight)
            x = area.right() + 1 - width;
        else if (m_alignment & Qt::AlignHCenter)
            x = area.left() + (area.width() - width) / 2;
        const int left = x + std::min(0, metrics.minLeftBearing()) - 2;
        const int right = x + width - std::min(0, metrics.minRightBearing()) + 2;
        if (!event->region().intersects(QRect(QPoint(left, area.top()), QPoint(right, area.bottom()))))
            return;
    }
    painter.setPen(ForeColor());
    painter.drawText(area, int(m_alignment | Qt::AlignTop) | (fits ? Qt::TextSingleLine : Qt::TextWordWrap),
                     m_caption);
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
