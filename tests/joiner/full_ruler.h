#pragma once

#include "forms/picture_box.h"
#include "shared/colours.h"
#include "shared/formats.h"

// The ruler's drawing pass in full, every mark of every pass up to the ruler's width included,
// as the yardstick for the window's drawing, which leaves out what lies beyond the right edge.
inline void drawFullRuler(forms::PictureBox &ruler) {
    const double SW = ruler.Width();
    const double SH = ruler.Height();
    ruler.drawLine(0, SH / 2 + 8, SW, SH / 2 + 8, colours::Text());
    for (int i = 0; i <= int(SW); ++i) {
        ruler.drawLine(10.0 * i, 0, 10.0 * i, 3, colours::Text());
        ruler.drawLine(50.0 * i, 0, 50.0 * i, 6, QColor(255, 255, 255));
        ruler.CurrentX = 100.0 * i;
        ruler.CurrentY = 6;
        ruler.setFontSize(8);
        ruler.Print(formats::TimeOfDay(1000.0 * i));
    }
}
