/*
 * Adapts Qt widgets to the events and value rules the program works with. The text box holds text,
 * colours and border itself and paints them; once a selectable box is entered or focused, a
 * read-only line edit lies over it and is kept in step by updateEditor and placeEditor. The other
 * controls pass Qt's signals on as Click, Change and Scroll, except the progress bar, which has no
 * events but refuses values outside its range and paints itself flat.
 */
#include "forms/windowed_controls.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

namespace forms {

TextBox::TextBox(QWidget *container) : Placed<QWidget>(container) {}

void TextBox::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
    updateEditor();
    emit Change();
}

void TextBox::appendText(const QString &text) {
    if (text.isEmpty())
        return;
    m_text += text;
    update();
    updateEditor();
    emit Change();
}

void TextBox::setColours(const QColor &back, const QColor &fore) {
    m_back = back;
    m_fore = fore;
    update();
    updateEditor();
}

void TextBox::setSelectable(bool selectable) {
    m_selectable = selectable;
    setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
    if (!selectable && m_editor)
        delete m_editor;
}

// Works on a copy, so m_text keeps its line breaks: "a\r\nb" is shown as "a b".
QString TextBox::shownLine() const {
    QString line = m_text;
    return line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
}

void TextBox::makeEditor() {
    if (!m_selectable || m_editor)
        return;
    auto *editor = new QLineEdit(this);
    editor->setReadOnly(true);
    editor->setFrame(false);
    // Set before the calls below, since placeEditor and updateEditor return at once while it is
    // null.
    m_editor = editor;
    placeEditor();
    // The box's focus passes to the line edit from now on.
    setFocusProxy(editor);
    updateEditor();
    editor->show();
}

void TextBox::updateEditor() {
    if (!m_editor)
        return;
    // Setting the text would drop the user's selection and scroll position, so a mere colour
    // change must not do it.
    if (m_editor->text() != shownLine()) {
        m_editor->setText(shownLine());
        // A long path shows its beginning, as the painted box does.
        m_editor->setCursorPosition(0);
    }
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Base, m_back);
    p.setColor(QPalette::Text, m_fore);
    m_editor->setPalette(p);
}

void TextBox::enterEvent(QEnterEvent *event) {
    makeEditor();
    Placed<QWidget>::enterEvent(event);
}

void TextBox::focusInEvent(QFocusEvent *event) {
    makeEditor();
    Placed<QWidget>::focusInEvent(event);
    // A focus that arrives before the editor exists lands on the box itself and is handed on here.
    // The reason goes with it because a line edit selects all its text when reached by Tab.
    if (m_editor)
        m_editor->setFocus(event->reason());
}

void TextBox::placeEditor() {
    if (!m_editor)
        return;
    // Inside the border, which stays the painted box's. The line edit keeps 2 pixels of its own
    // before the text; the margin puts the text 3 pixels in from the box's edge, where the painted
    // box has it.
    const int inset = m_border ? 1 : 0;
    // With a border the text starts at 1 + 0 + 2 = 3 pixels, without one at 0 + 1 + 2 = 3.
    m_editor->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    m_editor->setTextMargins(1 - inset, 0, 1 - inset, 0);
}

void TextBox::sizeSet() {
    placeEditor();
}

void TextBox::setBorder(bool border) {
    m_border = border;
    update();
    placeEditor();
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
        // One line: line breaks do not start new lines.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownLine());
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
    // Dragging the thumb from 0 to 5 emits Scroll for each new value on the way, then one Change
    // from the release connection below.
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
    // A new QProgressBar has a value below its minimum until one is set.
    QProgressBar::setValue(0);
}

bool ProgressBar::setValue(int value) {
    if (value < minimum() || value > maximum())
        return false;
    QProgressBar::setValue(value);
    return true;
}

// The range must stay at least 1 wide, so order matters: going from 0..100 to 200..300 needs
// setMax first, as setMin(200) is refused while the maximum is 100. Qt rewinds the bar if its
// value falls outside the new range.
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
    // Width 200 and value 25 in 0..100 fill 200 * 25 / 100 = 50 pixels, rounded down. The 64-bit
    // product keeps a wide bar with a large value from overflowing.
    const int filled = int(qint64(width()) * (qint64(value()) - minimum()) / span);
    painter.fillRect(QRect(0, 0, filled, height()), m_barColour);
}

Slider::Slider(QWidget *container) : Placed<QSlider>(container) {
    setOrientation(Qt::Horizontal);
    setTickPosition(QSlider::TicksBelow);
    // Unlike the scroll bar, a drag here emits both Scroll and Change for a new value.
    connect(this, &QSlider::valueChanged, this, &Slider::Change);
    connect(this, &QSlider::sliderMoved, this, &Slider::Scroll);
}

} // namespace forms
