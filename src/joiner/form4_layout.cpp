/*
 * Moves the controls when the window is resized or scrolled. The geometry is computed in floating
 * point by joiner_rules::LayOut and rounded to pixels only when a control is placed, so rounding
 * errors do not build up in m_layout.
 */
#include "joiner/form4.h"

#include "shared/formats.h"

namespace {

using joiner_rules::Pixel;

// A template because the boxes go to controls of different classes that share the place call.
template <class Control> void placeBox(Control *control, const joiner_rules::Box &box) {
    control->place(Pixel(box.L), Pixel(box.T), Pixel(box.W), Pixel(box.H));
}

void placeLine(forms::Line *line, const joiner_rules::Ends &ends) {
    line->setEnds(Pixel(ends.X1), Pixel(ends.Y1), Pixel(ends.X2), Pixel(ends.Y2));
}

} // namespace

void Form4::Form_Resize() {
    // A minimised window's client area is empty: the placements that stay possible are made.
    const double SW = isMinimized() ? 0 : ScaleWidth();
    const double SH = isMinimized() ? 0 : ScaleHeight();
    // Updates m_layout in place, so it must run before the placements below.
    joiner_rules::LayOut(m_layout, SW, SH);
    placeBox(Picture3, m_layout.panel);
    placeBox(TimelineFrame(), m_layout.frame);
    placeBox(List1, m_layout.list);
    placeBox(ListView1, m_layout.listView);
    placeBox(VScroll1, m_layout.vScroll);
    placeBox(HScroll1, m_layout.hScroll);
    placeBox(Viewport(), m_layout.viewport);
    placeBox(Shape2, m_layout.outline);
    placeLine(Line2, m_layout.line2);
    placeLine(Line3, m_layout.line3);
    Label3[6]->setLeft(Pixel(m_layout.statusLeft));
}

void Form4::HScroll1_Change() {
    // The strip is 7000 pixels wide, which fits the 16-bit cast; a width above 32767 would not.
    HScroll1->setMax(std::int16_t(Strip()->Width()));
    // At value 300 the strip's left edge lies at -300, and the ruler follows it.
    Strip()->setLeft(-HScroll1->Value());
    Picture5->setLeft(Strip()->Left());
}

void Form4::Picture5_MouseMove(int, int, double X, double) {
    // X is measured from the ruler's own left edge, so the scroll position is already accounted
    // for.
    Picture5->setToolTipText(formats::TimeOfDay(X * joiner_rules::SecondsPerPixel));
}
