/*
 * Gives the windows' designs their common font and creates frames and picture boxes already placed
 * and coloured.
 */
#include "forms/design.h"

#include "forms/picture_box.h"
#include "forms/shape.h"

namespace forms {

QFont DesignFont() {
    QFont arial(QStringLiteral("Arial"));
    // 8.25 * 96 / 72 = 11. A size in pixels does not vary with the screen's dots per inch, as one
    // in points would.
    arial.setPixelSize(11); // 8.25 pt at 96 dots per inch
    return arial;
}

Shape *frame(QWidget *container, int left, int top, int width, int height, const QColor &colour) {
    auto *shape = new Shape(container);
    shape->place(left, top, width, height);
    shape->setBorderColor(colour);
    return shape;
}

PictureBox *pictureBox(QWidget *container, int left, int top, int width, int height, const QColor &back) {
    auto *box = new PictureBox(container);
    box->place(left, top, width, height);
    box->setBackColor(back);
    return box;
}

} // namespace forms
