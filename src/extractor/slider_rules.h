#pragma once

#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

// Arithmetic of the settings sliders. Knob positions are left edges in their track's twips.
namespace slider_rules {

inline constexpr int TrackWidth = 8055;
inline constexpr int TrackHeight = 375;
inline constexpr int KnobWidth = 135;
inline constexpr int KnobStartLeft = 720;
inline constexpr int StepSizeSlider = 0;
inline constexpr int ZoomSlider = 3;
inline constexpr int StepSizeCap = 30;

// The read-out of a knob at the given left: left / 250 in "00" (Zoom: left / 79 in "000", kept
// to "001".."100"), rounded half away from zero; negative quotients keep their sign.
QString ReadOut(int slider, double left);

// The Step Size read-out's own cap: the text to write instead, if any.
std::optional<QString> CappedStepSize(const QString &readOut);

// End stops of the Step Size knob; each gives the new left when it applies.
std::optional<double> RightStop(double left, double width = KnobWidth, double trackWidth = TrackWidth);
// Puts the knob back at its own width (not 0), as the slider's range starts at 1.
std::optional<double> LeftStop(double left, double width = KnobWidth);

// The other knobs are kept wholly on their track, so that none can be dragged out of reach.
double KeepOnTrack(double left, double width = KnobWidth, double trackWidth = TrackWidth);

// A knob's frame: its rectangle grown by one unit on every side.
QRectF KnobFrame(const QRectF &knob);

// The smallest whole-pixel rectangle that covers a rectangle given in twips.
QRect TwipsToPixels(const QRectF &twips);

} // namespace slider_rules
