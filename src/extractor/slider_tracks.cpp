#include "extractor/slider_tracks.h"

#include "extractor/form3.h"
#include "extractor/slider_rules.h"
#include "shared/program_state.h"

#include <QColor>

namespace {

constexpr int MinorSpacing = 200;
constexpr int MinorsPerMajor = 5;
constexpr double MinorHalfLength = 30;
constexpr double MajorHalfLength = 60;

} // namespace

void DrawSliderTracks(const forms::ControlArray<forms::PictureBox> &tracks) {
    const QColor midline(70, 70, 70);
    const QColor minor(200, 200, 200);
    const QColor major(230, 230, 230);
    for (const auto &[index, track] : tracks) {
        if (!track)
            continue;
        const double w = double(track->Width()) * track->scaleFactor();
        const double middle = double(track->Height()) * track->scaleFactor() / 2;
        track->drawLine(0, middle, w, middle, midline);
    }
    // Every track shares the first one's scale width.
    forms::PictureBox *first = tracks[tracks.LBound()];
    if (!first)
        return;
    const double scaleWidth = double(first->Width()) * first->scaleFactor();
    for (int j = 0; double(j) * MinorSpacing <= scaleWidth; ++j) {
        const double x = double(j) * MinorSpacing;
        for (const auto &[index, track] : tracks) {
            if (!track)
                continue;
            const double middle = double(track->Height()) * track->scaleFactor() / 2;
            track->drawLine(x, middle - MinorHalfLength, x, middle + MinorHalfLength, minor);
            // The major tick at the same place is drawn over the minor one.
            if (j % MinorsPerMajor == 0)
                track->drawLine(x, middle - MajorHalfLength, x, middle + MajorHalfLength, major);
        }
    }
}

void DrawSliderTracks(ProgramState &state) {
    if (Form3 *form = state.extractorWindow)
        DrawSliderTracks(form->Picture2);
}

void LayKnobFrame(Form3 &form, int k) {
    forms::Label *knob = form.Label1[k];
    forms::Shape *frame = form.Shape2[k];
    if (!knob || !frame)
        return;
    constexpr int t = forms::TwipsPerPixel;
    const QRectF knobTwips(knob->Left() * t, knob->Top() * t, knob->Width() * t, knob->Height() * t);
    const QRect pixels = slider_rules::TwipsToPixels(slider_rules::KnobFrame(knobTwips));
    frame->place(pixels.left(), pixels.top(), pixels.width(), pixels.height());
}
