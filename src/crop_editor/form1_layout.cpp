#include "crop_editor/form1.h"

#include "shared/program_state.h"

namespace {

// Outer size in twips below which a resize snaps back.
constexpr int MinimumOuterWidthTwips = 16665;
constexpr int MinimumOuterHeightTwips = 6500;

} // namespace

void Form1::setMinimumOuterSize() {
    // The minimum also as a size hint, so a window manager stops the border there rather than
    // letting it pass and snapping back. The frame is known only once the window is shown and
    // placed, so the hint is renewed on every move and resize; but only in the normal state, to
    // which the minimum belongs: a maximised window's frame has no borders.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const int frameWidth = outerWidth() - width();
    const int frameHeight = outerHeight() - height();
    setMinimumSize(MinimumOuterWidthTwips / forms::TwipsPerPixel - frameWidth,
                   MinimumOuterHeightTwips / forms::TwipsPerPixel - frameHeight);
}

void Form1::moveEvent(QMoveEvent *event) {
    forms::Form::moveEvent(event);
    setMinimumOuterSize();
}

void Form1::Form_Resize() {
    setMinimumOuterSize();
    // A minimised, maximised or full-screen window keeps the size the window system gives it.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Each snap resizes the window from inside this handler; the nested run lays out the final
        // size and so does this one afterwards.
        if (outerWidthTwips() < MinimumOuterWidthTwips)
            setOuterWidthTwips(MinimumOuterWidthTwips);
        if (outerHeightTwips() < MinimumOuterHeightTwips)
            setOuterHeightTwips(MinimumOuterHeightTwips);
    }
    if (isMinimized()) {
        m_state.MainWindowMinimized = true;
        return;
    }
    m_state.MainWindowMinimized = false;

    forms::PictureBox *frame = VideoFrame();
    frame->setLeft(20);
    frame->setWidth(ScaleWidth() - 40);
    frame->setHeight(ScaleHeight() - frame->Top() - 140);

    VideoViewport()->setLeft(0);
    VideoViewport()->setTop(0);
    VideoViewport()->setHeight(frame->Height() - HScroll1->Height());
    VideoViewport()->setWidth(frame->Width() - VScroll1->Width() - 4);

    VScroll1->setTop(0);
    VScroll1->setLeft(frame->Width() - VScroll1->Width() - 4);
    VScroll1->setHeight(frame->Height() - HScroll1->Height() - 3);

    HScroll1->setTop(frame->Height() - HScroll1->Height() - 4);
    HScroll1->setLeft(0);
    HScroll1->setWidth(frame->Width() - VScroll1->Width() - 4);

    Shape5->setTop(ScaleHeight() - Shape5->Height() - 20);
    Shape5->setLeft(frame->Left());
    Shape5->setWidth(frame->Width());
    Label6->setTop(Shape5->Top() - 7);
    for (const auto &[index, label] : Label14)
        label->setTop(Label6->Top() + Label6->Height() + 15);
    Label10->setTop(Label14[0]->Top());
    Label11->setTop(Label10->Top());
    Label12->setTop(Label10->Top());
    Label13->setTop(Label10->Top());

    Shape6->setLeft(2);
    Shape6->setTop(2);
    Shape6->setWidth(ScaleWidth() - 4);
    Shape6->setHeight(ScaleHeight() - 4);

    pbar->setWidth(ScaleWidth() - 35 - pbar->Left());
    Shape4->setWidth(pbar->Width() + 22);
    Shape3->setWidth(ScaleWidth() - 45);
    // What the viewport shows has changed: the scroll ranges follow it.
    setScrollMaxima();
}
