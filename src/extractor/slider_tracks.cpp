#include "extractor/slider_tracks.h"

#include "extractor/form3.h"
#include "shared/program_state.h"

#include <cmath>

void DrawSliderTracks(ProgramState &state) {
    Form3 *form = state.extractorWindow;
    if (!form)
        return;
    const int tracks = Form3::SliderCount;
    for (int k = 0; k < tracks; ++k) {
        forms::PictureBox *track = form->Picture2[k];
        const double w = track->Width() * track->scaleFactor();
        const double h = track->Height() * track->scaleFactor();
        track->drawLine(0, h / 2, w, h / 2, QColor(70, 70, 70));
    }
    // Every track shares the scale width of track 0.
    const double width = form->Picture2[0]->Width() * form->Picture2[0]->scaleFactor();
    for (int j = 0; 200.0 * j <= width; ++j) {
        for (int k = 0; k < tracks; ++k) {
            forms::PictureBox *track = form->Picture2[k];
            const double mid = track->Height() * track->scaleFactor() / 2.0;
            track->drawLine(200.0 * j, mid - 30, 200.0 * j, mid + 30, QColor(200, 200, 200));
            if (1000.0 * j <= width)
                track->drawLine(1000.0 * j, mid - 60, 1000.0 * j, mid + 60, QColor(230, 230, 230));
        }
    }
}

void LayKnobFrame(Form3 &form, int k) {
    forms::Label *knob = form.Label1[k];
    forms::Shape *frame = form.Shape2[k];
    if (!knob || !frame)
        return;
    // In twips the frame is 1 larger on every side; in pixels it takes every pixel that touches it.
    const int scale = forms::TwipsPerPixel;
    const int left = int(std::floor((knob->Left() * scale - 1.0) / scale));
    const int top = int(std::floor((knob->Top() * scale - 1.0) / scale));
    const int right = int(std::ceil(((knob->Left() + knob->Width()) * scale + 1.0) / scale));
    const int bottom = int(std::ceil(((knob->Top() + knob->Height()) * scale + 1.0) / scale));
    frame->place(left, top, right - left, bottom - top);
}
