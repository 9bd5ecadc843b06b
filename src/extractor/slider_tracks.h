#pragma once

#include "forms/control_array.h"
#include "forms/picture_box.h"

// Draws the scale of every slider track into its persistent image, in the tracks' twips: a midline
// and, every 200 twips, a minor tick, with a longer major tick over every fifth. Drawn once at load;
// the window system repaints the tracks from their images, so dragging a knob never redraws one.
void DrawSliderTracks(const forms::ControlArray<forms::PictureBox> &tracks);
