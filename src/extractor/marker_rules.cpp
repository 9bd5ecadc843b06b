/*
 * Converts between pointer positions, marker positions and time texts, leaving rounding and time
 * formatting to the shared formats helpers.
 */
#include "extractor/marker_rules.h"

#include "shared/formats.h"

#include <algorithm>

namespace marker_rules {

QString TimeText(double seconds) {
    return formats::TimeOfDay(seconds);
}

int RulerMouseX(double x, bool fromViewport, int rulerLeft) {
    const auto whole = int(formats::RoundHalfEven(x));
    return fromViewport ? whole - rulerLeft : whole;
}

int KeepOnRuler(double left, int rulerWidth, int markerWidth) {
    // A ruler narrower than its marker gives 0 here, so the upper bound never falls below the
    // lower one, which std::clamp requires.
    const int last = std::max(0, rulerWidth - markerWidth);
    return int(formats::RoundHalfEven(std::clamp(left, 0.0, double(last))));
}

int MiddleOf(int left, int markerWidth) {
    // left + width / 2 - 0.5: the middle pixel of an odd width.
    return left + (markerWidth - 1) / 2;
}

QString LengthText(const QString &startText, const QString &endText) {
    // A text that yields no time counts as 0 seconds.
    const int start = formats::SecondsOfTimeText(startText).value_or(0);
    const int end = formats::SecondsOfTimeText(endText).value_or(0);
    return TimeText(end - start);
}

} // namespace marker_rules
