#include "joiner/joiner_ruler.h"

#include "forms/picture_box.h"
#include "shared/colours.h"
#include "shared/formats.h"

void DrawRuler(forms::PictureBox &ruler, int lastPass) {
    const double SW = ruler.Width();
    const double SH = ruler.Height();
    const QColor white(255, 255, 255);
    const forms::PictureBox::DrawingSession session(ruler);
    ruler.drawLine(0, SH / 2 + 8, SW, SH / 2 + 8, colours::Text());
    // A mark that starts beyond the right edge leaves no trace in the image: it is not drawn.
    for (int i = 0; i <= lastPass; ++i) {
        if (10.0 * i <= SW)
            ruler.drawLine(10.0 * i, 0, 10.0 * i, 3, colours::Text());
        if (50.0 * i <= SW)
            ruler.drawLine(50.0 * i, 0, 50.0 * i, 6, white);
        if (100.0 * i <= SW) {
            ruler.CurrentX = 100.0 * i;
            ruler.CurrentY = 6;
            ruler.setFontSize(8);
            ruler.Print(formats::TimeOfDay(1000.0 * i));
        }
    }
}
