/*
 * Handles hovering and dragging of the settings sliders and keeps their read-outs in step. A
 * knob's position lives only in its label and is read and written in twips through knobLeft and
 * setKnobLeft. A press stores the grab point in KnobGrabX, and the drag that follows depends on
 * it. Step Size differs from the other sliders: it has its own end stops, applied from several
 * handlers, and its read-out is capped whenever its caption changes.
 */
#include "extractor/form3.h"

#include "extractor/slider_rules.h"
#include "extractor/slider_tracks.h"
#include "shared/colours.h"
#include "shared/formats.h"

namespace {

const QColor HighlightColour(255, 255, 255);

// Label2 holds two captions per slider: slider 3 has its name at 6 and its read-out at 7.
int ReadOutIndex(int k) {
    return 2 * k + 1;
}
int NameIndex(int k) {
    return 2 * k;
}

} // namespace

void Form3::connectSliders() {
    for (const auto &[index, knob] : Label1) {
        connect(knob, &forms::Control::MouseDown, this,
                [this, i = index](int b, int s, double x, double y) { Label1_MouseDown(i, b, s, x, y); });
        connect(knob, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Label1_MouseMove(i, b, s, x, y); });
        connect(knob, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Label1_MouseUp(i, b, s, x, y); });
    }
    for (const auto &[index, track] : Picture2)
        connect(track, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Picture2_MouseMove(i, b, s, x, y); });
    for (const auto &[index, caption] : Label2)
        connect(caption, &forms::Label::Change, this, [this, i = index] { Label2_Change(i); });
}

double Form3::knobLeft(int k) const {
    return double(Label1[k]->Left()) * Label1[k]->scaleFactor();
}

// Rounds to a whole pixel, so the value read back can differ: at 15 twips per pixel, 157 is stored
// as pixel 10 and reads as 150.
void Form3::setKnobLeft(int k, double twips) {
    Label1[k]->setLeft(int(formats::RoundHalfAwayFromZero(twips / Label1[k]->scaleFactor())));
}

// Moves only the knob; callers that want the cap shown write it themselves when this returns true.
bool Form3::stepSizeRightStop() {
    const int k = slider_rules::StepSizeSlider;
    const double width = Label1[k]->Width() * Label1[k]->scaleFactor();
    const double trackWidth = Picture2[k]->Width() * Picture2[k]->scaleFactor();
    const std::optional<double> stop = slider_rules::RightStop(knobLeft(k), width, trackWidth);
    if (stop)
        setKnobLeft(k, *stop);
    return stop.has_value();
}

// Unlike the right stop, this one also sets the read-out.
void Form3::stepSizeLeftStop() {
    const int k = slider_rules::StepSizeSlider;
    const double width = Label1[k]->Width() * Label1[k]->scaleFactor();
    if (const std::optional<double> stop = slider_rules::LeftStop(knobLeft(k), width)) {
        setKnobLeft(k, *stop);
        Label2[ReadOutIndex(k)]->setCaption(QStringLiteral("1"));
    }
}

void Form3::Label1_MouseDown(int, int, int, double X, double) {
    KnobGrabX = std::int16_t(formats::RoundHalfEven(X));
}

void Form3::Label1_MouseMove(int Index, int Button, int, double X, double) {
    const bool dragging = Button == forms::LeftButton;
    // Every caption and knob back to normal, then the hovered knob, its range caption and, in a drag,
    // its name caption white: each control gets its final colour at once, so one that stays white
    // is not repainted on every move.
    for (const auto &[i, caption] : Label2)
        caption->setForeColor(dragging && i == NameIndex(Index) ? HighlightColour : colours::Text());
    for (int i = 0; i < SliderCount; ++i) {
        Label1[i]->setBackColor(i == Index ? HighlightColour : colours::Panel());
        Label3[i]->setForeColor(i == Index ? HighlightColour : colours::Text());
    }
    if (dragging) {
        // Comes before the new left is worked out, so the drag continues from the stop. The
        // position set below is not held to the right stop until a later move or the release.
        stepSizeRightStop();
        // X is measured from the knob's current left, so the grab point stays under the pointer.
        double left = knobLeft(Index) + X - KnobGrabX;
        // The Step Size knob keeps its own stops; the others stay on their track, where they can
        // always be grabbed again.
        if (Index != slider_rules::StepSizeSlider) {
            const double width = Label1[Index]->Width() * Label1[Index]->scaleFactor();
            left = slider_rules::KeepOnTrack(left, width,
                                             Picture2[Index]->Width() * Picture2[Index]->scaleFactor());
        }
        setKnobLeft(Index, left);
        // All frames are laid again, because the right stop may have shifted the Step Size knob
        // while another was being dragged.
        for (int i = 0; i < SliderCount; ++i)
            LayKnobFrame(*this, i);
        // Uses the position read back after rounding, so the text matches where the knob really
        // stands.
        Label2[ReadOutIndex(Index)]->setCaption(slider_rules::ReadOut(Index, knobLeft(Index)));
    }
    // Runs last, on plain hovering too, so that at the left stop its "1" replaces the read-out
    // just written.
    stepSizeLeftStop();
}

void Form3::Picture2_MouseMove(int Index, int, int, double, double) {
    Shape1->show();
    for (int i = 0; i < SliderCount; ++i)
        Label1[i]->setBackColor(colours::Panel());
    forms::PictureBox *track = Picture2[Index];
    // The frame lies one pixel outside the track on each side: a track at 20, 100 wide, gets a
    // frame at 19, 102 wide.
    Shape1->place(track->Left() - 1, track->Top() - 1, track->Width() + 2, track->Height() + 2);
    LayKnobFrame(*this, Index);
    if (stepSizeRightStop())
        Label2[ReadOutIndex(slider_rules::StepSizeSlider)]->setCaption(
            QString::number(slider_rules::StepSizeCap));
    stepSizeLeftStop();
}

// Settles the Step Size knob after a drag, whichever knob was released.
void Form3::Label1_MouseUp(int, int, int, double, double) {
    if (stepSizeRightStop())
        Label2[ReadOutIndex(slider_rules::StepSizeSlider)]->setCaption(
            QString::number(slider_rules::StepSizeCap));
}

void Form3::Label2_Change(int Index) {
    if (Index != ReadOutIndex(slider_rules::StepSizeSlider))
        return;
    // Setting the caption here can raise Change again, so CappedStepSize must return nothing for
    // text that is already capped.
    if (const std::optional<QString> capped = slider_rules::CappedStepSize(Label2[Index]->Caption()))
        Label2[Index]->setCaption(*capped);
}
