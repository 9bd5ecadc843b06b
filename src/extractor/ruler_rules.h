#pragma once

#include <QString>

// The time ruler's arithmetic: one pixel is one second.
namespace ruler_rules {

// A label every duration / 75 seconds, a minor tick every eighth of that.
inline constexpr int LabelIntervals = 75;
inline constexpr int MinorTicksPerStep = 8;
// Scroll steps of the "<" and ">" labels, in pixels.
inline constexpr int PressStep = 20;
inline constexpr int DoubleClickStep = 200;

double LabelStep(double durationSeconds);

// The positions of pass i: its label and major ticks at Major, its minor ticks at Minor.
struct TickPlace {
    float Major;
    float Minor;
};
TickPlace TickAt(int i, double step);
// "hh:mm:ss" of i steps, to the nearest second.
QString LabelText(int i, double step);

// The baseline and the section lines lie at fixed heights of the ruler's inner height.
inline double BaselineY(int innerHeight) {
    return innerHeight - 15;
}
inline double SectionLineY(int innerHeight) {
    return innerHeight / 2.0 + 10;
}

// "<": the ruler moves right by the step, and never past the viewport's left edge.
int ScrollTowardStart(int left, int step);
// ">": the ruler moves left by PressStep until its right end has passed the viewport's right edge.
int ScrollTowardEnd(int left, int rulerWidth, int viewportWidth);

// The ruler's left once the scroll thumb stands at thumbLeft on a strip stripWidth wide: from a
// quarter of the strip on it shows the second quarter, from half on the second half, and at a
// quarter or less the start; the checks run in that order, so the quarter mark itself gives 0.
double ThumbSnap(double thumbLeft, double stripWidth, double rulerLeft);

} // namespace ruler_rules
