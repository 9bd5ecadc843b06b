#include "forms/windowed_controls.h"

#include <QPainter>
#include <QPalette>

namespace forms {

TextBox::TextBox(QWidget *container) : Placed<QWidget>(container) {}

void TextBox::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
    emit Change();
}

void TextBox::appendText(const QString &text) {
    if (text.isEmpty())
        return;
    m_text += text;
    update();
    emit Change();
}

void TextBox::setColours(const QColor &back, const QColor &fore) {
    m_back = back;
    m_fore = fore;
    update();
}

void TextBox::setBorder(bool border) {
    m_border = border;
    update();
}

void TextBox::setMultiLine(bool multiLine) {
    m_multiLine = multiLine;
    update();
}

void TextBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (m_border) {
        painter.setPen(m_fore);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.setPen(m_fore);
    const QRect text = rect().adjusted(3, 1, -3, -1);
    if (m_multiLine) {
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
    } else {
        // One line, as a single-line box shows it: line breaks do not start new lines.
        QString line = m_text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    }
}

CommandButton::CommandButton(QWidget *container, const QString &caption) : Placed<QPushButton>(container) {
    setText(caption);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setBackColor(const QColor &colour) {
    QPalette p = palette();
    p.setColor(QPalette::Button, colour);
    setPalette(p);
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *container) : Placed<QScrollBar>(container) {
    setOrientation(orientation);
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(10);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (isSliderDown())
            emit Scroll();
        else
            emit Change();
    });
    connect(this, &QScrollBar::sliderReleased, this, &ScrollBar::Change);
}

ProgressBar::ProgressBar(QWidget *container) : Placed<QProgressBar>(container) {
    setTextVisible(false);
    setRange(0, 100);
    QProgressBar::setValue(0);
}

bool ProgressBar::setValue(int value) {
    if (value < minimum() || value > maximum())
        return false;
    QProgressBar::setValue(value);
    return true;
}

bool ProgressBar::setMax(int max) {
    if (max <= minimum())
        return false;
    setMaximum(max);
    return true;
}

bool ProgressBar::setMin(int min) {
    if (min >= maximum())
        return false;
    setMinimum(min);
    return true;
}

void ProgressBar::setColours(const QColor &bar, const QColor &background) {
    m_barColour = bar;
    m_backgroundColour = background;
    update();
}

void ProgressBar::paintEvent(QPaintEvent *) {
    // Drawn flat, as a bar without visual styles: the bar colour over the background colour.
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColour);
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0)
        return;
    const int filled = int(qint64(width()) * (qint64(value()) - minimum()) / span);
    painter.fillRect(QRect(0, 0, filled, height()), m_barColour);
}

Slider::Slider(QWidget *container) : Placed<QSlider>(container) {
    setOrientation(Qt::Horizontal);
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, &Slider::Change);
    connect(this, &QSlider::sliderMoved, this, &Slider::Scroll);
}

} // namespace forms
