#pragma once

#include <QString>

// Arithmetic of the section markers. On the ruler one pixel is one second.
namespace marker_rules {

inline constexpr int MarkerWidth = 5;

// "hh:mm:ss" of a number of seconds, to the nearest second.
QString TimeText(double seconds);

// The position on the ruler of a pointer X given by the ruler itself or by the viewport around it,
// whose X does not move with the ruler: viewport X minus the ruler's left (0 or less).
int RulerMouseX(double x, bool fromViewport, int rulerLeft);

// A marker's left kept wholly on the ruler, so that it stays visible and can be grabbed again.
int KeepOnRuler(double left, int rulerWidth, int markerWidth = MarkerWidth);

// The ruler position of a marker's middle pixel, where its line stands and whose time a drag shows.
int MiddleOf(int left, int markerWidth = MarkerWidth);

// The section's length from the two read-out texts, end minus start, shown by its magnitude.
QString LengthText(const QString &startText, const QString &endText);

} // namespace marker_rules
