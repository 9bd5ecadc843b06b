#pragma once

#include <QFont>

class QColor;
class QWidget;

namespace forms {

class PictureBox;
class Shape;

// Helpers the windows' designs share.

// Arial 8.25 pt, the font of every window and control.
QFont DesignFont();
// A rectangle outline drawn on the container's surface.
Shape *frame(QWidget *container, int left, int top, int width, int height, const QColor &colour);
// A picture box with its own background.
PictureBox *pictureBox(QWidget *container, int left, int top, int width, int height, const QColor &back);

} // namespace forms
