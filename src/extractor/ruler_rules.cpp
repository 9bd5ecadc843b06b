/*
 * Places the ruler's labels and ticks by pass number and works out the ruler's new left when it is
 * scrolled.
 */
#include "extractor/ruler_rules.h"

#include "shared/formats.h"

namespace ruler_rules {

double LabelStep(double durationSeconds) {
    return durationSeconds / LabelIntervals;
}

// With a step of 48, pass 3 gives Major 144 and Minor 18.
TickPlace TickAt(int i, double step) {
    return {float(i * step), float(i * step / MinorTicksPerStep)};
}

QString LabelText(int i, double step) {
    return formats::TimeOfDay(i * step);
}

int ScrollTowardStart(int left, int step) {
    const int moved = left + step;
    return moved > 0 ? 0 : moved;
}

int ScrollTowardEnd(int left, int rulerWidth, int viewportWidth) {
    // A right end exactly on the viewport's edge still moves: 800 wide in 800, left 0 becomes -20.
    if (left + rulerWidth < viewportWidth)
        return left;
    return left - PressStep;
}

double ThumbSnap(double thumbLeft, double stripWidth, double rulerLeft) {
    double left = rulerLeft;
    // On a strip 400 wide, a thumb at 150 gives -100, at 200 gives -200 and at 100 gives 0.
    if (thumbLeft >= stripWidth / 4)
        left = -stripWidth / 4;
    if (thumbLeft >= stripWidth / 2)
        left = -stripWidth / 2;
    if (thumbLeft <= stripWidth / 4)
        left = 0;
    return left;
}

} // namespace ruler_rules
