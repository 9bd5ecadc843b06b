/*
 * Drives the crop canvas of the main window with synthetic mouse, wheel and scroll-bar input, then
 * checks bar geometry, scroll ranges, tooltips and the crop figures. initTestCase makes a tool
 * folder and three silent one-second videos once; the tests share these paths but build their own
 * window through shown(), so no window state passes between them. A drag moves a marker bar at
 * once, while the crop figures may reach the fixture's state later, which is why readOut() waits
 * and the geometry is compared directly. Scrolling shifts the canvas inside its viewport, 6 pixels
 * a step across and 10 down.
 */
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "forms/screen.h"
#include "shared/colours.h"

#include <QDir>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QtTest>

using testmedia::VideoSpec;

namespace {

// Presses on the bar at `grab` (in the bar), moves the pointer by `delta` in a few steps, releases.
// The events enter through the window, as the window system's do, so the pressed bar keeps the
// pointer (the implicit grab) when it leaves the bar.
void drag(QWidget *bar, QPoint grab, QPoint delta, Qt::MouseButton button = Qt::LeftButton) {
    QWindow *window = bar->window()->windowHandle();
    const QPoint start = bar->mapTo(bar->window(), grab);
    QTest::mouseMove(window, start);
    QTest::mousePress(window, button, Qt::NoModifier, start);
    // Multiplying before dividing makes the last step land on `delta` itself: for 100 the steps
    // are 25, 50, 75 and 100.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, start + delta * step / 4);
    QTest::mouseRelease(window, button, Qt::NoModifier, start + delta);
}

// Holds edges, not a size: r is the left edge of the right bar and b the top edge of the base bar,
// so r - l is the crop width and may be negative.
struct Rect {
    int l, t, r, b;
};

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tools;
    QString m_big;
    QString m_small;
    QString m_4k;

    // The part of the viewport that the scroll bars leave visible.
    static QSize shownPart(Form1 &w) {
        return {qMin(w.VideoViewport()->width(), w.VScroll1->x()),
                qMin(w.VideoViewport()->height(), w.HScroll1->y())};
    }
    // The canvas's bottom-right pixel is shown, at most one scroll step from the shown corner.
    static void farCornerInView(Form1 &w) {
        // A failed check returns from this helper alone: the test is marked as failed, but the
        // caller's next line still runs.
        const QSize view = shownPart(w);
        const QPoint corner = w.MarkerCanvas()->mapTo(
            w.VideoViewport(), QPoint(w.MarkerCanvas()->width() - 1, w.MarkerCanvas()->height() - 1));
        QVERIFY2(QRect(QPoint(0, 0), view).contains(corner),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        // Maxima are rounded up, so full scroll overshoots by up to 5 pixels across and 9 down.
        // With a view 500 wide, 1920 needs 1420 / 6, rounded up to 237 steps or 1422 pixels; the
        // corner at 1919 then lies at 497, within 494 to 499.
        QVERIFY(corner.x() >= view.width() - 6 && corner.y() >= view.height() - 10);
        // The right and base bars overlap in the corner pixel, and the base bar must be the upper
        // one there.
        QCOMPARE(w.VideoViewport()->childAt(corner), w.BaseMarker());
    }

    // Builds a fresh window and loads `video` unless the name is empty. Null means the window was
    // not exposed in time, so callers check the pointer before using it.
    std::unique_ptr<MainWindowFixture> shown(const QString &video) {
        auto f = std::make_unique<MainWindowFixture>(m_tools);
        f->form->show();
        if (!QTest::qWaitForWindowExposed(f->form.get()))
            return nullptr;
        if (!video.isEmpty())
            f->load(video);
        return f;
    }
    // Waits for the next crop read-out.
    static bool readOut(MainWindowFixture &f, Rect expected) {
        // Events are processed while it polls, which lets the window's timers run. The state holds
        // left, top and a size, so the expected edges are turned into differences; a match that is
        // already there returns at once.
        return QTest::qWaitFor([&] {
            return f.state.CropLeft == expected.l && f.state.CropTop == expected.t &&
                   f.state.CropWidth == expected.r - expected.l &&
                   f.state.CropHeight == expected.b - expected.t;
        });
    }

private slots:
    void initTestCase() {
        m_tools = testmedia::makeToolFolder(QDir(m_dir.path()).filePath(QStringLiteral("tools")));
        m_big =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("big.mp4"), VideoSpec{1920, 1080, 1, false});
        m_small =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("small.mp4"), VideoSpec{96, 72, 1, false});
        m_4k =
            testmedia::makeVideo(m_dir.path(), QStringLiteral("4k.mp4"), VideoSpec{3840, 2160, 1, false, 5});
        // A failure here makes Qt Test skip the test functions, so none of them runs with an empty
        // path.
        QVERIFY(!m_4k.isEmpty());
        QVERIFY(!m_big.isEmpty() && !m_small.isEmpty());
    }

    void cancelledFirstLoadReadsTheDesignCanvas() {
        auto f = shown(QString());
        QVERIFY(f);
        f->form->mnu_openVideo->trigger();
        QVERIFY(readOut(*f, {0, 0, 412, 244}));
        // Captions have a comma before the last three digits and are padded to four: 412 reads
        // 0,412. With left and top at 0 the right edge equals the width and the bottom edge the
        // height, so both numbers appear twice.
        const QStringList expected{"0,000", "0,000", "0,412", "0,244", "0,244", "0,412"};
        QStringList captions;
        for (int i : {5, 7, 9, 11, 13, 15})
            captions << f->caption(i);
        QCOMPARE(captions, expected);
    }

    void videoPutsBarsOnItsEdgesAndSetsScrollMaxima() {
        auto f = shown(m_big);
        QVERIFY(f);
        Form1 &w = *f->form;
        // Bars are 5 thick and lie inside the picture: 1920 - 5 = 1915 and 1080 - 5 = 1075. They
        // span the full side, so they overlap in the corners.
        QCOMPARE(w.LeftMarker()->geometry(), QRect(0, 0, 5, 1080));
        QCOMPARE(w.TopMarker()->geometry(), QRect(0, 0, 1920, 5));
        QCOMPARE(w.RightMarker()->geometry(), QRect(1915, 0, 5, 1080));
        QCOMPARE(w.BaseMarker()->geometry(), QRect(0, 1075, 1920, 5));
        // Fully scrolled, the canvas's far corner lies in the far corner of what the viewport
        // shows above and left of the scroll bars.
        const QSize view = shownPart(w);
        // Adding 5 before dividing by 6, and 9 before dividing by 10, rounds up; rounding down
        // could leave the last few pixels out of reach.
        QCOMPARE(w.HScroll1->Max(), (1920 - view.width() + 5) / 6);
        QCOMPARE(w.VScroll1->Max(), (1080 - view.height() + 9) / 10);
        // The right and bottom edges are read at the near side of their bars, so the whole 1920 x
        // 1080 picture reads as 1915 x 1075.
        QVERIFY(readOut(*f, {0, 0, 1915, 1075}));
        QCOMPARE(f->caption(9), QStringLiteral("1,915"));
        QCOMPARE(f->caption(15), QStringLiteral("1,915"));
        QCOMPARE(f->caption(11), QStringLiteral("1,075"));
        QCOMPARE(f->caption(13), QStringLiteral("1,075"));
        w.HScroll1->setValue(w.HScroll1->Max());
        w.VScroll1->setValue(w.VScroll1->Max());
        QCOMPARE(w.MarkerCanvas()->pos(), QPoint(-6 * w.HScroll1->Max(), -10 * w.VScroll1->Max()));
        farCornerInView(w);
        // A video smaller than the viewport lowers the maxima to 0: the canvas follows them back.
        f->load(m_small);
        QCOMPARE(w.HScroll1->Value(), 0);
        QCOMPARE(w.VScroll1->Value(), 0);
        QCOMPARE(w.MarkerCanvas()->pos(), QPoint(0, 0));
    }

    void leftThenTopBarDragsFrameTheRectangle() {
        auto f = shown(m_big);
        QVERIFY(f);
        Form1 &w = *f->form;
        drag(w.LeftMarker(), {2, 100}, {100, 0});
        QCOMPARE(w.LeftMarker()->Left(), 100);
        // Top and base bar now run from the left bar to the near side of the right one: 1915 - 100
        // = 1815.
        QCOMPARE(w.TopMarker()->geometry(), QRect(100, 0, 1815, 5));
        QCOMPARE(w.BaseMarker()->geometry(), QRect(100, 1075, 1815, 5));
        QVERIFY(readOut(*f, {100, 0, 1915, 1075}));
        drag(w.TopMarker(), {400, 2}, {0, 50});
        // The left bar ends where the base bar begins, 1075 - 50 = 1025; the right one also covers
        // the base bar's 5 pixels, hence 1030.
        QCOMPARE(w.LeftMarker()->geometry(), QRect(100, 50, 5, 1025));
        QCOMPARE(w.RightMarker()->geometry(), QRect(1915, 50, 5, 1030));
        QVERIFY(readOut(*f, {100, 50, 1915, 1075}));
        QCOMPARE(f->caption(5), QStringLiteral("0,100"));
        QCOMPARE(f->caption(7), QStringLiteral("0,050"));
        QCOMPARE(f->caption(11), QStringLiteral("1,025"));
    }

    void rightAndBaseBarsMoveOnTheirOwnAxis() {
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        drag(w.RightMarker(), {2, 30}, {-20, 15}); // the vertical part is ignored
        QCOMPARE(w.RightMarker()->geometry(), QRect(71, 0, 5, 72));
        QCOMPARE(w.TopMarker()->Width(), 71);
        QCOMPARE(w.BaseMarker()->Width(), 71);
        drag(w.BaseMarker(), {30, 2}, {25, -10});
        // 67 - 10 = 57; the 25 across is ignored, and the width stays at the 71 left by the first
        // drag.
        QCOMPARE(w.BaseMarker()->geometry(), QRect(0, 57, 71, 5));
        QCOMPARE(w.LeftMarker()->Height(), 57);
        QCOMPARE(w.RightMarker()->Height(), 62);
        QVERIFY(readOut(*f, {0, 0, 71, 57}));
    }

    void otherButtonsMoveNothingButStillRecordAndArm() {
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        drag(w.LeftMarker(), {3, 20}, {30, 0}, Qt::RightButton);
        QCOMPARE(w.LeftMarker()->Left(), 0);
        // The press stores the point grabbed inside the bar whichever button it is, so the values
        // equal the `grab` given above. The casts give QCOMPARE two operands of the same type.
        QCOMPARE(w.DragStartX, std::int16_t(3));
        QCOMPARE(w.DragStartY, std::int16_t(20));
        QVERIFY(w.Timer1->Enabled());

        // Left and right held together.
        QWindow *window = w.windowHandle();
        const QPoint at = w.LeftMarker()->mapTo(&w, QPoint(2, 20));
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
        // Both buttons are down during this move. The bar follows the left button alone, so the
        // combination must leave it at 0.
        QTest::mouseMove(window, at + QPoint(40, 0));
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at + QPoint(40, 0));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 0));
        QCOMPARE(w.LeftMarker()->Left(), 0);
    }

    void crossedBarsKeepTheirLastWidth() {
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        // Past the right bar (at 91) by 20.
        drag(w.LeftMarker(), {2, 30}, {111, 0});
        // 91 + 20 = 111 lies beyond the 96 wide canvas; the moves still arrive because the pressed
        // bar holds the pointer.
        QCOMPARE(w.LeftMarker()->Left(), 111);
        QCOMPARE(w.TopMarker()->Left(), 111);
        // The width wanted would be 91 - 111 = -20, which a widget cannot take. The check accepts
        // the width that is left, provided both bars agree on it; the crop figures below do carry
        // the negative number.
        QVERIFY(w.TopMarker()->Width() >= 0);
        QCOMPARE(w.TopMarker()->Width(), w.BaseMarker()->Width());
        QVERIFY(readOut(*f, {111, 0, 91, 67}));
        QCOMPARE(f->caption(9), QStringLiteral("-0,020"));
        QCOMPARE(f->state.CropWidth, -20);
    }

    void pointerResetOneSecondAfterRelease() {
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        // Set first, so that the return to the default pointer can be seen.
        forms::setScreenMousePointer(forms::WaitPointer);
        drag(w.TopMarker(), {40, 2}, {0, 5});
        QVERIFY(w.Timer1->Enabled());
        QCOMPARE(w.Timer1->Interval(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->Enabled(), 10000);
        QCOMPARE(forms::screenMousePointer(), int(forms::DefaultPointer));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void scrollingMovesTheCanvasAndTheTooltipCountsTheVerticalOffset() {
        auto f = shown(m_big);
        QVERIFY(f);
        Form1 &w = *f->form;
        // Highlighted by hand, so that the move over the canvas has something to clear.
        w.Label14[3]->setBackColor(colours::Hover());
        w.VScroll1->setValue(5);
        w.HScroll1->setValue(6);
        QCOMPARE(w.MarkerCanvas()->pos(), QPoint(-36, -50));
        // The pointer at (300, 40) of the viewport is at (336, 90) of the canvas; the vertical
        // number adds the canvas's offset, the horizontal one does not.
        testmouse::moveOnto(w.VideoViewport(), QPoint(301, 40));
        // Arriving from a neighbouring point makes this a real move. The canvas offset of 50
        // counts twice in the vertical number: 40 + 50 = 90, then 90 + 50 = 140.
        testmouse::moveOnto(w.VideoViewport(), QPoint(300, 40));
        QCOMPARE(w.MarkerCanvas()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 336 pixels Vertical Position: 140 pixels"));
        QCOMPARE(w.Label14[3]->BackColor(), colours::Background());
        w.VScroll1->setValue(0);
        testmouse::moveOnto(w.VideoViewport(), QPoint(300, 41));
        QCOMPARE(w.MarkerCanvas()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 336 pixels Vertical Position: 41 pixels"));
        // The viewport's own tooltip, where it shows no canvas.
        w.Picture1_MouseMove(1, 0, 0, 30, 40);
        QCOMPARE(w.VideoViewport()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 30 pixels Vertical Position: 40 pixels"));
    }

    void tooltipFollowsThePointerOverThePicture() {
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        const QString expected =
            QStringLiteral("Horizontal Position: 40 pixels Vertical Position: 30 pixels");
        // Inside the player's picture, clear of the bars.
        testmouse::moveOnto(w.MarkerCanvas(), QPoint(41, 31));
        testmouse::moveOnto(w.MarkerCanvas(), QPoint(40, 30));
        QCOMPARE(w.MarkerCanvas()->ToolTipText(), expected);
        // The widget's text is set at once, but the popup appears after a delay, so it is waited
        // for.
        QTRY_COMPARE(QToolTip::text(), expected);
        testmouse::moveOnto(w.MarkerCanvas(), QPoint(60, 20));
        QCOMPARE(w.MarkerCanvas()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 60 pixels Vertical Position: 20 pixels"));
    }

    void scrollProductsBeyond16BitsLeaveTheCanvas() {
        auto f = shown(QString());
        QVERIFY(f);
        Form1 &w = *f->form;
        w.Label1[1]->setCaption(QStringLiteral("0,417"));
        w.Label1[3]->setCaption(QStringLiteral("50,000"));
        // The captions set the canvas size, so the scroll range follows from the 50000 without a
        // video.
        QCOMPARE(w.VScroll1->Max(), (50000 - shownPart(w).height() + 9) / 10);
        w.VScroll1->setValue(3276);
        // 3276 * 10 = 32760 still fits a signed 16-bit number, whose limit is 32767; 3277 * 10 =
        // 32770 does not, and the canvas keeps its last position.
        QCOMPARE(w.MarkerCanvas()->Top(), -32760);
        w.VScroll1->setValue(3277);
        QCOMPARE(w.MarkerCanvas()->Top(), -32760);
    }

    // At the minimum window size the hidden design-size canvas is taller than the viewport; with no
    // video loaded the scroll bars still have nothing to move: a click on an arrow or the track, or
    // the wheel, leaves them and the canvas where they are. Loading gives them their range, Start
    // Fresh takes it away again.
    void scrollBarsStayPutUntilAVideoIsLoaded() {
        auto f = shown(QString());
        QVERIFY(f);
        Form1 &w = *f->form;
        w.setOuterWidth(400);
        w.setOuterHeight(200);
        // The 200 asked for is below the smallest height allowed, so the window settles at 433.
        QTRY_COMPARE(w.outerHeight(), 433);
        QVERIFY(w.MarkerCanvas()->height() > shownPart(w).height());
        const auto stayPut = [&] {
            for (forms::ScrollBar *bar : {w.HScroll1, w.VScroll1}) {
                QCOMPARE(bar->Max(), 0);
                const bool horizontal = bar->orientation() == Qt::Horizontal;
                const QPoint farArrow = horizontal ? QPoint(bar->width() - 5, bar->height() / 2)
                                                   : QPoint(bar->width() / 2, bar->height() - 5);
                const QPoint track = bar->rect().center();
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, farArrow);
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, track);
                // An angle delta of -120 is one wheel notch down, which would raise the value if
                // the bar had a range.
                QWheelEvent wheel(QPointF(track), bar->mapToGlobal(QPointF(track)), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(bar, &wheel);
                QCOMPARE(bar->Value(), 0);
            }
            QCOMPARE(w.MarkerCanvas()->pos(), QPoint(0, 0));
        };
        stayPut();
        w.mnu_openVideo->trigger(); // cancelled: the read-out runs on the design canvas
        stayPut();
        f->load(m_big);
        QVERIFY(w.HScroll1->Max() > 0 && w.VScroll1->Max() > 0);
        w.VScroll1->setValue(3);
        QCOMPARE(w.MarkerCanvas()->Top(), -30);
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        f->dialogs.answerMessage(forms::MsgResult::Yes);
        w.Command1[6]->click();
        QCOMPARE(w.VScroll1->Value(), 0);
        stayPut();
    }

    void everyPartOfA4KCanvasIsReachedWithTheScrollBars() {
        auto f = shown(m_4k);
        QVERIFY(f);
        Form1 &w = *f->form;
        QCOMPARE(w.MarkerCanvas()->size(), QSize(3840, 2160));
        // The thumbs dragged with the mouse to the far ends of their tracks.
        for (forms::ScrollBar *bar : {w.HScroll1, w.VScroll1}) {
            const bool horizontal = bar->orientation() == Qt::Horizontal;
            // initStyleOption is protected, so the option is filled by hand from the bar; range,
            // value and page step decide where the style puts the thumb.
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = bar->value();
            option.sliderValue = bar->value();
            option.pageStep = bar->pageStep();
            option.singleStep = bar->singleStep();
            const QRect thumb =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
            const QPoint from = thumb.center();
            // The target is 200 pixels past the end, so the maximum limits the value rather than
            // the exact drop point.
            const QPoint to =
                horizontal ? QPoint(bar->width() + 200, from.y()) : QPoint(from.x(), bar->height() + 200);
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(bar, to);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
            QCOMPARE(bar->Value(), bar->Max());
        }
        farCornerInView(w);
    }

    void resetMarkersStyleReplacementAfterDraggingOut() {
        // A bar dragged wholly outside the canvas comes back with the next placement on the edges.
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        drag(w.LeftMarker(), {2, 30}, {-300, 0});
        QCOMPARE(w.LeftMarker()->Left(), -300);
        // The top bar follows a drag of the left one, so its geometry has to be restored as well.
        w.PlaceMarkersOnEdges();
        QCOMPARE(w.LeftMarker()->geometry(), QRect(0, 0, 5, 72));
        QCOMPARE(w.TopMarker()->geometry(), QRect(0, 0, 96, 5));
    }
};

QTEST_MAIN(CanvasTest)
#include "test_form1_canvas.moc"
