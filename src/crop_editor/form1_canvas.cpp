#include "crop_editor/form1.h"

#include "forms/screen.h"
#include "shared/colours.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <limits>

namespace {

// Pixels the canvas moves for each unit of a scroll bar.
constexpr int HorizontalStep = 6;
constexpr int VerticalStep = 10;

// The units that bring the canvas's far edge to the far edge of what the viewport shows.
int scrollMaximum(int canvasLength, int shownLength, int step) {
    const int beyond = canvasLength - shownLength;
    return beyond <= 0 ? 0 : (beyond + step - 1) / step;
}

// Offsets are computed in 16-bit arithmetic; a product outside that range leaves the canvas as it is.
std::optional<int> scrollOffset(int position, int step) {
    const int product = position * step;
    if (product > std::numeric_limits<std::int16_t>::max() ||
        product < std::numeric_limits<std::int16_t>::min())
        return std::nullopt;
    return -product;
}

} // namespace

void Form1::PlaceMarkersOnEdges() {
    const int w = MarkerCanvas()->Width();
    const int h = MarkerCanvas()->Height();
    LeftMarker()->setLeft(0);
    LeftMarker()->setTop(0);
    LeftMarker()->setHeight(h);
    TopMarker()->setLeft(0);
    TopMarker()->setTop(0);
    TopMarker()->setWidth(w);
    RightMarker()->setTop(0);
    RightMarker()->setHeight(h);
    RightMarker()->setLeft(w - RightMarker()->Width());
    BaseMarker()->setTop(h - BaseMarker()->Height());
    BaseMarker()->setLeft(0);
    BaseMarker()->setWidth(w);
}

void Form1::Picture1_Resize(int Index) {
    if (Index != 2)
        return;
    PlaceMarkersOnEdges();
    setScrollMaxima();
}

void Form1::setScrollMaxima() {
    // Until a video is loaded the hidden design-size canvas has nothing to show: the bars stay put.
    if (!hasPicture()) {
        HScroll1->setMax(0);
        VScroll1->setMax(0);
        return;
    }
    // Fully scrolled, the canvas's far corner lies in the far corner of the viewport's part that
    // the scroll bars leave visible: every part of the canvas can be brought into view, and no
    // more. A lowered maximum pulls the position, and the canvas with it, down to it.
    const int shownWidth = qMin(VideoViewport()->Width(), VScroll1->Left());
    const int shownHeight = qMin(VideoViewport()->Height(), HScroll1->Top());
    HScroll1->setMax(scrollMaximum(MarkerCanvas()->Width(), shownWidth, HorizontalStep));
    VScroll1->setMax(scrollMaximum(MarkerCanvas()->Height(), shownHeight, VerticalStep));
}

bool Form1::hasPicture() const {
    return formats::NumberFromCaption(Label1[1]->Caption()).value_or(0) > 0 &&
           formats::NumberFromCaption(Label1[3]->Caption()).value_or(0) > 0;
}

void Form1::Picture2_MouseDown(int, int, int, double X, double Y) {
    DragStartX = std::int16_t(formats::RoundHalfEven(X));
    DragStartY = std::int16_t(formats::RoundHalfEven(Y));
}

void Form1::Picture2_MouseMove(int Index, int Button, int, double X, double Y) {
    if (Button != forms::LeftButton)
        return;
    // X and Y are measured from the pressed bar's current position, so the grab point stays under
    // the pointer. Nothing is clamped: bars may leave the canvas and cross; a negative size is refused.
    const int dx = int(formats::RoundHalfEven(X)) - DragStartX;
    const int dy = int(formats::RoundHalfEven(Y)) - DragStartY;
    switch (Index) {
    case 0: {
        LeftMarker()->setLeft(LeftMarker()->Left() + dx);
        const int l = LeftMarker()->Left();
        const int r = RightMarker()->Left();
        TopMarker()->setLeft(l);
        TopMarker()->setWidth(r - l);
        BaseMarker()->setLeft(l);
        BaseMarker()->setWidth(r - l);
        break;
    }
    case 1: {
        TopMarker()->setTop(TopMarker()->Top() + dy);
        const int t = TopMarker()->Top();
        const int b = BaseMarker()->Top();
        LeftMarker()->setTop(t);
        RightMarker()->setTop(t);
        LeftMarker()->setHeight(b - t);
        // The right bar also covers the corner square that the base bar leaves open.
        RightMarker()->setHeight(b - t + 5);
        break;
    }
    case 2:
        RightMarker()->setLeft(RightMarker()->Left() + dx);
        TopMarker()->setWidth(RightMarker()->Left() - LeftMarker()->Left());
        BaseMarker()->setWidth(RightMarker()->Left() - LeftMarker()->Left());
        break;
    case 3:
        BaseMarker()->setTop(BaseMarker()->Top() + dy);
        LeftMarker()->setHeight(BaseMarker()->Top() - TopMarker()->Top());
        RightMarker()->setHeight(BaseMarker()->Top() - TopMarker()->Top() + 5);
        break;
    default:
        break;
    }
}

void Form1::Picture2_MouseUp(int, int, int, double, double) {
    Timer1->setEnabled(true);
}

void Form1::Timer1_Timer() {
    forms::setScreenMousePointer(forms::DefaultPointer);
    forms::setScreenMousePointer(forms::ArrowPointer);
    forms::setScreenMousePointer(forms::DefaultPointer);
    Timer1->setEnabled(false);
}

void Form1::Timer2_Timer() {
    const int l = LeftMarker()->Left();
    const int t = TopMarker()->Top();
    const int r = RightMarker()->Left();
    const int b = BaseMarker()->Top();
    Label1[5]->setCaption(formats::Grouped4(l));
    Label1[7]->setCaption(formats::Grouped4(t));
    Label1[9]->setCaption(formats::Grouped4(r - l));
    Label1[11]->setCaption(formats::Grouped4(b - t));
    Label1[15]->setCaption(formats::Grouped4(r));
    Label1[13]->setCaption(formats::Grouped4(b));
    m_state.CropWidth = r - l;
    m_state.CropHeight = b - t;
    m_state.CropLeft = l;
    m_state.CropTop = t;
}

void Form1::VScroll1_Change() {
    if (const auto top = scrollOffset(VScroll1->Value(), VerticalStep))
        MarkerCanvas()->setTop(*top);
}

void Form1::HScroll1_Change() {
    if (const auto left = scrollOffset(HScroll1->Value(), HorizontalStep))
        MarkerCanvas()->setLeft(*left);
}

void Form1::Picture1_MouseMove(int Index, int, int, double X, double Y) {
    for (const auto &[index, label] : Label14)
        label->setBackColor(colours::Background());
    if (Index != 1 && Index != 2)
        return;
    const double offset = std::abs(MarkerCanvas()->Top());
    Picture1[Index]->setToolTipText(
        QStringLiteral("Horizontal Position: %1 pixels Vertical Position: %2 pixels")
            .arg(QString::number(X), QString::number(Y + offset)));
}

void Form1::connectCanvas() {
    for (const auto &[index, box] : Picture1) {
        connect(box, &forms::Control::Resize, this, [this, i = index] { Picture1_Resize(i); });
        connect(box, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Picture1_MouseMove(i, b, s, x, y); });
    }
    for (const auto &[index, bar] : Picture2) {
        connect(bar, &forms::Control::MouseDown, this,
                [this, i = index](int b, int s, double x, double y) { Picture2_MouseDown(i, b, s, x, y); });
        connect(bar, &forms::Control::MouseMove, this,
                [this, i = index](int b, int s, double x, double y) { Picture2_MouseMove(i, b, s, x, y); });
        connect(bar, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Picture2_MouseUp(i, b, s, x, y); });
    }
    connect(Timer1, &forms::Timer::Tick, this, &Form1::Timer1_Timer);
    connect(Timer2, &forms::Timer::Tick, this, &Form1::Timer2_Timer);
    connect(VScroll1, &forms::ScrollBar::Change, this, &Form1::VScroll1_Change);
    connect(VScroll1, &forms::ScrollBar::Scroll, this, &Form1::VScroll1_Scroll);
    connect(HScroll1, &forms::ScrollBar::Change, this, &Form1::HScroll1_Change);
    connect(HScroll1, &forms::ScrollBar::Scroll, this, &Form1::HScroll1_Scroll);
}
