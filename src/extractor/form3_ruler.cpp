/*
 * Draws the time scale on the ruler and scrolls the ruler sideways under its viewport. The scroll
 * position is kept nowhere but in the ruler's own left edge: the two scroll labels change it
 * through scrollStep, the thumb through its drag handler, and each works from the value the last
 * one left. ThumbGrabX carries the grab point from a thumb press to the moves that follow.
 * DrawTimeLabels takes its label spacing from the text in Text4, so that text has to be in place
 * before it runs.
 */
#include "extractor/form3.h"

#include "extractor/ruler_rules.h"
#include "extractor/text_rules.h"
#include "shared/colours.h"

#include <cmath>

namespace {
const QColor MinorTickColour(128, 128, 0);
} // namespace

void Form3::connectRuler() {
    for (const auto &[index, l] : Label7) {
        connect(l, &forms::Control::MouseDown, this,
                [this, i = index](int b, int s, double x, double y) { Label7_MouseDown(i, b, s, x, y); });
        connect(l, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Label7_MouseUp(i, b, s, x, y); });
        connect(l, &forms::Control::DblClick, this, [this, i = index] { Label7_DblClick(i); });
        connect(l, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Label7_MouseMove(i, b, s, x, y); });
    }
    connect(Picture5, &forms::Control::MouseMove, this, &Form3::Picture5_MouseMove);
    connect(Picture6, &forms::Control::MouseDown, this, &Form3::Picture6_MouseDown);
    connect(Picture6, &forms::Control::MouseMove, this, &Form3::Picture6_MouseMove);
}

void Form3::DrawTimeLabels() {
    forms::PictureBox *r = Ruler();
    const int w = r->Width();
    const int h = r->Height();
    Text3->setText(QString::number(w));
    r->Cls();
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSizeF(8);
    r->setFont(labelFont);
    r->setForeColor(colours::Text());
    // Thousands of ticks and labels: one painter for all of them, not one each.
    const forms::PictureBox::DrawingSession session(*r);
    r->drawLine(0, ruler_rules::BaselineY(h), w, ruler_rules::BaselineY(h), colours::Frame());
    const double step = ruler_rules::LabelStep(LeadingNumber(Text4->Text()));
    // Passes run on while their minor ticks still fall on the ruler: everything later lies beyond its
    // right edge, and so would a label or major tick past it. A step of 0 draws pass 0 only.
    for (int i = 0; i <= w; ++i) {
        const ruler_rules::TickPlace at = ruler_rules::TickAt(i, step);
        if (at.Minor > w || (i > 0 && step <= 0))
            break;
        // Major and minor places are tested apart, since a pass whose label has left the ruler can
        // still owe its minor ticks.
        if (at.Major <= w) {
            r->CurrentX = at.Major;
            r->CurrentY = 7;
            r->Print(ruler_rules::LabelText(i, step));
            r->drawLine(at.Major, 0, at.Major, 6, colours::Text());
        }
        // Minor ticks are 2 pixels long and major ones 5 at the bottom edge: on a ruler 40 high
        // they start at 38 and 35.
        r->drawLine(at.Minor, 0, at.Minor, 2, MinorTickColour);
        if (at.Major <= w)
            r->drawLine(at.Major, h - 5, at.Major, h, MinorTickColour);
        r->drawLine(at.Minor, h - 2, at.Minor, h, MinorTickColour);
    }
}

// Index 0 moves toward the start by leftwardStep; the other label ignores that step and goes by
// the widths of ruler and viewport.
void Form3::scrollStep(int index, int leftwardStep) {
    forms::PictureBox *r = Ruler();
    const int left = index == 0 ? ruler_rules::ScrollTowardStart(r->Left(), leftwardStep)
                                : ruler_rules::ScrollTowardEnd(r->Left(), r->Width(), Viewport()->Width());
    r->setLeft(left);
    HScroll1->setMax(r->Width());
}

void Form3::Label7_MouseDown(int Index, int, int, double, double) {
    scrollStep(Index, ruler_rules::PressStep);
}

// The release steps again, so one click asks for two steps.
void Form3::Label7_MouseUp(int Index, int, int, double, double) {
    scrollStep(Index, ruler_rules::PressStep);
}

void Form3::Label7_DblClick(int Index) {
    // ">" steps as for a press.
    scrollStep(Index, ruler_rules::DoubleClickStep);
}

void Form3::setScrollLabelLook(forms::Label &label, bool highlighted) {
    label.setForeColor(highlighted ? QColor(255, 255, 255) : colours::Text());
    QFont f = label.font();
    f.setBold(highlighted);
    f.setPointSizeF(highlighted ? 10 : 8);
    label.setFont(f);
}

void Form3::Label7_MouseMove(int Index, int, int, double, double) {
    // Both labels are reset first, or moving straight from one to the other would leave both
    // highlighted.
    for (int i = 0; i <= 1; ++i)
        setScrollLabelLook(*Label7[i], false);
    setScrollLabelLook(*Label7[Index], true);
}

void Form3::Picture5_MouseMove(int, int, double, double) {
    for (int i = 0; i <= 1; ++i)
        setScrollLabelLook(*Label7[i], false);
}

void Form3::Picture6_MouseDown(int, int, double X, double) {
    ThumbGrabX = std::int16_t(std::lround(X));
}

void Form3::Picture6_MouseMove(int Button, int, double X, double) {
    if (Button != forms::LeftButton)
        return;
    // With the thumb at 100, grabbed at 5 and X now 12, it goes to 107. It moves before ThumbSnap
    // reads its place, so the ruler follows the new position.
    Picture6->setLeft(int(std::lround(Picture6->Left() + X - ThumbGrabX)));
    const double left = ruler_rules::ThumbSnap(Picture6->Left(), Picture5->Width(), Ruler()->Left());
    Ruler()->setLeft(int(std::lround(left)));
}
