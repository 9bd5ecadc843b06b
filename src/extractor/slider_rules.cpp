#include "extractor/slider_rules.h"

#include "forms/form.h"
#include "shared/formats.h"

#include <algorithm>
#include <cmath>

namespace slider_rules {

qint64 LeadingNumber(const QString &text) {
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    qint64 value = 0;
    // Captions are short; the cap only keeps a pathological text from overflowing.
    constexpr qint64 Limit = qint64(1) << 52;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min(Limit, value * 10 + (text[at].unicode() - u'0'));
    return negative ? -value : value;
}

QString ReadOut(int slider, double left) {
    if (slider != ZoomSlider)
        return formats::Padded(formats::RoundHalfAwayFromZero(left / 250.0), 2);
    const QString text = formats::Padded(formats::RoundHalfAwayFromZero(left / 79.0), 3);
    const qint64 value = LeadingNumber(text);
    if (value > 100)
        return QStringLiteral("100");
    if (value < 1)
        return QStringLiteral("001");
    return text;
}

std::optional<QString> CappedStepSize(const QString &readOut) {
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
    return std::clamp(left, 0.0, std::max(0.0, trackWidth - width));
}

QRectF KnobFrame(const QRectF &knob) {
    return knob.adjusted(-1, -1, 1, 1);
}

QRect TwipsToPixels(const QRectF &twips) {
    constexpr double t = forms::TwipsPerPixel;
    const int left = int(std::floor(twips.left() / t));
    const int top = int(std::floor(twips.top() / t));
    const int right = int(std::ceil(twips.right() / t));
    const int bottom = int(std::ceil(twips.bottom() / t));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace slider_rules
