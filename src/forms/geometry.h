#pragma once

#include <QWidget>

namespace forms {

// Where the container's inner area begins in its own pixels: inside its border, if it has one, else
// at its top left corner. Children are placed, and a container's own mouse coordinates are measured,
// from there.
QPoint innerOrigin(const QWidget *container);

// Position and size as the windows' code writes them: one property at a time, and a size the control
// cannot take (a negative width or height) is refused, the old value staying. Left and Top are
// measured from the container's inner area.
template <class Base> class Placed : public Base {
public:
    using Base::Base;

    int Left() const { return Base::x() - innerOrigin(Base::parentWidget()).x(); }
    int Top() const { return Base::y() - innerOrigin(Base::parentWidget()).y(); }
    int Width() const { return Base::width(); }
    int Height() const { return Base::height(); }

    void setLeft(int left) { place(left, Top(), Width(), Height()); }
    void setTop(int top) { place(Left(), top, Width(), Height()); }
    bool setWidth(int width) { return place(Left(), Top(), width, Height()); }
    bool setHeight(int height) { return place(Left(), Top(), Width(), height); }
    // Move with all four values at once; refused as a whole when a size is negative.
    bool place(int left, int top, int width, int height) {
        if (width < 0 || height < 0)
            return false;
        const bool resized = width != Width() || height != Height();
        const QPoint origin = innerOrigin(Base::parentWidget());
        Base::setGeometry(left + origin.x(), top + origin.y(), width, height);
        if (resized)
            sizeSet();
        return true;
    }

protected:
    // Runs at once when code changes the size, also while the control is hidden (Qt itself delivers
    // resize events of hidden widgets only when they are shown).
    virtual void sizeSet() {}
};

} // namespace forms
