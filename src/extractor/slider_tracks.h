#pragma once

#include "forms/control_array.h"
#include "forms/picture_box.h"

class Form3;
class ProgramState;

// Draws the scale of every slider track into its persistent image, in the tracks' twips: a midline
// minor ticks every 200 twips and longer major ticks every 1000. Drawn once at load;
// the window system repaints the tracks from their images, so dragging a knob never redraws one.
void DrawSliderTracks(const forms::ControlArray<forms::PictureBox> &tracks);
// The same for the tracks of the single extractor window.
void DrawSliderTracks(ProgramState &state);

// The knob-frame rule: knob k's frame one twip outside the knob on every side.
void LayKnobFrame(Form3 &form, int k);
