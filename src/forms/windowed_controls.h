#pragma once

#include "forms/geometry.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <QLineEdit>

namespace forms {

// A read-only text box (the only kind the windows use): its text is kept exactly as written, line
// breaks too, and Change fires on every change. It paints itself rather than wrapping a line edit,
// whose first creation costs a start-up several milliseconds. A selectable box lets the user
// select and copy its text and scroll a text longer than the box; the read-only line edit that
// does it is made when the pointer or the keyboard focus first comes to the box.
class TextBox : public Placed<QWidget> {
    Q_OBJECT
public:
    explicit TextBox(QWidget *container);

    const QString &Text() const { return m_text; }
    void setText(const QString &text);
    // Adds to the end in place: a box that collects a long tool output must not copy it per chunk.
    void appendText(const QString &text);
    void setColours(const QColor &back, const QColor &fore);
    bool hasBorder() const { return m_border; }
    void setBorder(bool border);
    bool isMultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    // The line edit of a selectable box once made, else nullptr.
    QLineEdit *editor() const { return m_editor; }

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void sizeSet() override;

private:
    // The text as one line, as a single-line box shows it.
    QString shownLine() const;
    void makeEditor();
    void placeEditor();
    void updateEditor();

    QPointer<QLineEdit> m_editor;
    bool m_selectable = false;
    QString m_text;
    QColor m_back{Qt::white};
    QColor m_fore{Qt::black};
    bool m_border = true;
    bool m_multiLine = false;
};

class CommandButton : public Placed<QPushButton> {
    Q_OBJECT
public:
    CommandButton(QWidget *container, const QString &caption);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    void setBackColor(const QColor &colour);

signals:
    void Click();
};

// Change comes for arrows, track clicks, the end of a thumb drag and values the program writes;
// Scroll comes while the thumb is dragged.
class ScrollBar : public Placed<QScrollBar> {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget *container);

    int Value() const { return value(); }
    void setValue(int value) { QScrollBar::setValue(value); }
    int Max() const { return maximum(); }
    void setMax(int max) { setMaximum(max); }
    int Min() const { return minimum(); }
    void setMin(int min) { setMinimum(min); }
    // The step of a click in the track and of an arrow click.
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int step) { setPageStep(step); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int step) { setSingleStep(step); }

signals:
    void Change();
    void Scroll();
};

// Range and value as the program sets them; a value outside the range is refused.
class ProgressBar : public Placed<QProgressBar> {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *container);

    int Value() const { return value(); }
    bool setValue(int value);
    int Max() const { return maximum(); }
    bool setMax(int max);
    int Min() const { return minimum(); }
    bool setMin(int min);

    void setColours(const QColor &bar, const QColor &background);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_barColour{Qt::darkBlue};
    QColor m_backgroundColour{Qt::lightGray};
};

class Slider : public Placed<QSlider> {
    Q_OBJECT
public:
    explicit Slider(QWidget *container);

    int Value() const { return value(); }
    void setValue(int value) { QSlider::setValue(value); }

signals:
    void Change();
    void Scroll();
};

} // namespace forms
