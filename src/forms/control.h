#pragma once

#include "forms/geometry.h"

#include <QColor>

namespace forms {

// Button and Shift masks of the mouse handlers.
enum MouseButtonMask { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftKeyMask { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

int buttonMask(Qt::MouseButtons buttons);
int shiftMask(Qt::KeyboardModifiers modifiers);

// Base of the controls the program draws itself: labels, shapes, lines, picture boxes and window
// surfaces. Mouse handlers receive button and shift masks and X, Y in the control's scale, measured
// from its inner area; after a press the pressed control keeps receiving the moves and the release (Qt's
// implicit grab), and moves arrive without a button too.
class Control : public Placed<QWidget> {
    Q_OBJECT
public:
    explicit Control(QWidget *container);

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);

    // Drawn controls lie on their container's surface, behind every windowed sibling.
    bool isDrawn() const { return m_drawn; }

    // 1 for pixels, 15 for twips: mouse coordinates are given in this scale.
    int scaleFactor() const { return m_scale; }
    void setScaleFactor(int twipsPerUnit) { m_scale = twipsPerUnit; }

    void setToolTipText(const QString &text) { setToolTip(text); }
    QString ToolTipText() const { return toolTip(); }

    // The part of the control that holds its children and its drawing, in its own pixels; a
    // control with a border of its own keeps the border outside it.
    virtual QRect innerArea() const { return rect(); }

signals:
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    // A double click arrives as press, release, DblClick, release: the second press is not a
    // MouseDown of its own.
    void DblClick();
    void Resize();

protected:
    void setDrawn(bool drawn) { m_drawn = drawn; }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void sizeSet() override { emit Resize(); }

private:
    QColor m_backColor;
    QColor m_foreColor;
    bool m_drawn = false;
    int m_scale = 1;
};

// Puts every drawn control of the container behind its windowed siblings, keeping the drawn ones'
// own order (earlier behind later).
void stackDrawnBehind(QWidget *container);

} // namespace forms
