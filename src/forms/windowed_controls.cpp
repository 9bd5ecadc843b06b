#include "forms/windowed_controls.h"

#include <QPalette>

namespace forms {

TextBox::TextBox(QWidget *container) : Placed<QLineEdit>(container) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_text = text;
        emit Change();
    });
}

void TextBox::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    QLineEdit::setText(text);
    emit Change();
}

void TextBox::setColours(const QColor &back, const QColor &fore) {
    QPalette p = palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, fore);
    setPalette(p);
}

CommandButton::CommandButton(QWidget *container, const QString &caption) : Placed<QPushButton>(container) {
    setText(caption);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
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
    setStyleSheet(QStringLiteral("QProgressBar { border: none; background-color: %1; }"
                                 "QProgressBar::chunk { background-color: %2; }")
                      .arg(background.name(), bar.name()));
}

Slider::Slider(QWidget *container) : Placed<QSlider>(container) {
    setOrientation(Qt::Horizontal);
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, &Slider::Change);
    connect(this, &QSlider::sliderMoved, this, &Slider::Scroll);
}

} // namespace forms
