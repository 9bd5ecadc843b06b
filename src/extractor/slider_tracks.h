#pragma once

class Form3;
class ProgramState;

// Draws the scale of the seven slider tracks of the extractor window (reached through its single
// instance) into their persistent images: a midline, minor ticks every 200 twips and major ticks
// every 1000 twips.
void DrawSliderTracks(ProgramState &state);

// Lays knob k's frame one twip outside the knob on every side.
void LayKnobFrame(Form3 &form, int k);
