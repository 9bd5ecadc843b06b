/*
 * Turns knob positions into read-out texts, keeps knobs within their tracks and converts their
 * frames to pixels. The step cap and the two stops return a value only when a correction is due;
 * an empty optional means that none applies.
 */
#include "extractor/slider_rules.h"

#include "extractor/text_rules.h"
#include "forms/form.h"
#include "shared/formats.h"

#include <algorithm>
#include <cmath>

namespace slider_rules {

QString ReadOut(int slider, double left) {
    if (slider != ZoomSlider)
        return formats::Padded(formats::RoundHalfAwayFromZero(left / 250.0), 2);
    // The limits below test the rounded text, so left 7930 (100.38) reads 100 by rounding, while
    // left 30 (0.38) reads 000 and becomes 001.
    const QString text = formats::Padded(formats::RoundHalfAwayFromZero(left / 79.0), 3);
    const double value = LeadingNumber(text);
    if (value > 100)
        return QStringLiteral("100");
    if (value < 1)
        return QStringLiteral("001");
    return text;
}

std::optional<QString> CappedStepSize(const QString &readOut) {
    // A knob at its right stop, 7920, reads 32 and is capped to 30; a read-out of 30 needs no
    // replacement.
    if (LeadingNumber(readOut) > StepSizeCap)
        return QString::number(StepSizeCap);
    return std::nullopt;
}

std::optional<double> RightStop(double left, double width, double trackWidth) {
    if (left + width > trackWidth)
        return trackWidth - width;
    return std::nullopt;
}

std::optional<double> LeftStop(double left, double width) {
    if (left - width < 0)
        return width;
    return std::nullopt;
}

double KeepOnTrack(double left, double width, double trackWidth) {
    // The inner max keeps the bounds in order, as std::clamp requires, when the knob is wider than
    // the track.
    return std::clamp(left, 0.0, std::max(0.0, trackWidth - width));
}

QRectF KnobFrame(const QRectF &knob) {
    return knob.adjusted(-1, -1, 1, 1);
}

QRect TwipsToPixels(const QRectF &twips) {
    constexpr double t = forms::TwipsPerPixel;
    // Rounding outward keeps partly covered pixels: twips 719 to 856 become pixels 47 to 58, a
    // width of 11.
    const int left = int(std::floor(twips.left() / t));
    const int top = int(std::floor(twips.top() / t));
    const int right = int(std::ceil(twips.right() / t));
    const int bottom = int(std::ceil(twips.bottom() / t));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace slider_rules
