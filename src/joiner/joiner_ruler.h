#pragma once

namespace forms {
class PictureBox;
}

// Draws the time ruler into the box's persistent image in one painting session: a baseline, then
// for i = 0 .. lastPass a minor tick at 10 i, a major tick at 50 i and the label 1000 i seconds at
// 100 i, in that order (so at every multiple of 50 but 0 the later minor tick covers the top of the
// major one). Marks that start beyond the right edge are left out, so passes after
// RulerLastVisiblePass(width) draw nothing and the image is that of every pass up to the width.
void DrawRuler(forms::PictureBox &ruler, int lastPass);
