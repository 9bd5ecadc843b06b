#include "extractor/slider_tracks.h"

#include "extractor/form3.h"
#include "extractor/slider_rules.h"
#include "shared/program_state.h"

#include <QColor>

#include <memory>
#include <vector>

namespace {

constexpr int MinorSpacing = 200;
constexpr int MajorSpacing = 1000;
constexpr double MinorHalfLength = 30;
constexpr double MajorHalfLength = 60;

} // namespace

void DrawSliderTracks(const forms::ControlArray<forms::PictureBox> &tracks) {
    const QColor midline(70, 70, 70);
    const QColor minor(200, 200, 200);
    const QColor major(230, 230, 230);
    // One painter a track for all its ticks, not one a tick.
    std::vector<std::unique_ptr<forms::PictureBox::DrawingSession>> sessions;
    for (const auto &[index, track] : tracks)
        if (track)
            sessions.push_back(std::make_unique<forms::PictureBox::DrawingSession>(*track));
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
    // Pass j draws the minor tick at 200j, then the major tick at 1000j while that still lies on the
    // track: the minors of later passes lie over the majors' middles, except at 0.
    for (int j = 0; double(j) * MinorSpacing <= scaleWidth; ++j) {
        const double minorX = double(j) * MinorSpacing;
        const double majorX = double(j) * MajorSpacing;
        for (const auto &[index, track] : tracks) {
            if (!track)
                continue;
            const double middle = double(track->Height()) * track->scaleFactor() / 2;
            track->drawLine(minorX, middle - MinorHalfLength, minorX, middle + MinorHalfLength, minor);
            if (majorX <= scaleWidth)
                track->drawLine(majorX, middle - MajorHalfLength, majorX, middle + MajorHalfLength, major);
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
