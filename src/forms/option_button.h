#pragma once

#include "forms/geometry.h"

#include <QRadioButton>

namespace forms {

// An option button: of the option buttons in one container exactly one is selected once any is.
// MouseMove carries the button and shift masks and the pointer's position in the control.
class OptionButton : public Placed<QRadioButton> {
    Q_OBJECT
public:
    OptionButton(QWidget *container, const QString &caption);

    QString Caption() const { return text(); }
    bool Value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }
    void setColours(const QColor &back, const QColor &fore);
    void setToolTipText(const QString &text) { setToolTip(text); }
    QString ToolTipText() const { return toolTip(); }

signals:
    void MouseMove(int Button, int Shift, double X, double Y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace forms
