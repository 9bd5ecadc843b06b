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
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, start + delta * step / 4);
    QTest::mouseRelease(window, button, Qt::NoModifier, start + delta);
}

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
        QVERIFY(!m_4k.isEmpty());
        QVERIFY(!m_big.isEmpty() && !m_small.isEmpty());
    }

    void cancelledFirstLoadReadsTheDesignCanvas() {
        auto f = shown(QString());
        QVERIFY(f);
        f->form->mnu_openVideo->trigger();
        QVERIFY(readOut(*f, {0, 0, 412, 244}));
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
        QCOMPARE(w.LeftMarker()->geometry(), QRect(0, 0, 5, 1080));
        QCOMPARE(w.TopMarker()->geometry(), QRect(0, 0, 1920, 5));
        QCOMPARE(w.RightMarker()->geometry(), QRect(1915, 0, 5, 1080));
        QCOMPARE(w.BaseMarker()->geometry(), QRect(0, 1075, 1920, 5));
        // Fully scrolled, the whole canvas has passed the viewport's edges.
        QCOMPARE(w.HScroll1->Max(), 320);
        QCOMPARE(w.VScroll1->Max(), 108);
        QVERIFY(readOut(*f, {0, 0, 1915, 1075}));
        QCOMPARE(f->caption(9), QStringLiteral("1,915"));
        QCOMPARE(f->caption(15), QStringLiteral("1,915"));
        QCOMPARE(f->caption(11), QStringLiteral("1,075"));
        QCOMPARE(f->caption(13), QStringLiteral("1,075"));
        w.HScroll1->setValue(320);
        w.VScroll1->setValue(108);
        QCOMPARE(w.MarkerCanvas()->pos(), QPoint(-1920, -1080));
        // A smaller video lowers the maxima below the positions: the canvas follows them.
        f->load(m_small);
        QCOMPARE(w.HScroll1->Value(), 16);
        QCOMPARE(w.VScroll1->Value(), 8);
        QCOMPARE(w.MarkerCanvas()->pos(), QPoint(-96, -80));
    }

    void leftThenTopBarDragsFrameTheRectangle() {
        auto f = shown(m_big);
        QVERIFY(f);
        Form1 &w = *f->form;
        drag(w.LeftMarker(), {2, 100}, {100, 0});
        QCOMPARE(w.LeftMarker()->Left(), 100);
        QCOMPARE(w.TopMarker()->geometry(), QRect(100, 0, 1815, 5));
        QCOMPARE(w.BaseMarker()->geometry(), QRect(100, 1075, 1815, 5));
        QVERIFY(readOut(*f, {100, 0, 1915, 1075}));
        drag(w.TopMarker(), {400, 2}, {0, 50});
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
        QCOMPARE(w.DragStartX, std::int16_t(3));
        QCOMPARE(w.DragStartY, std::int16_t(20));
        QVERIFY(w.Timer1->Enabled());

        // Left and right held together.
        QWindow *window = w.windowHandle();
        const QPoint at = w.LeftMarker()->mapTo(&w, QPoint(2, 20));
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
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
        QCOMPARE(w.LeftMarker()->Left(), 111);
        QCOMPARE(w.TopMarker()->Left(), 111);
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
        forms::setScreenMousePointer(forms::vbHourglass);
        drag(w.TopMarker(), {40, 2}, {0, 5});
        QVERIFY(w.Timer1->Enabled());
        QCOMPARE(w.Timer1->Interval(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->Enabled(), 3000);
        QCOMPARE(forms::screenMousePointer(), int(forms::vbDefault));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void scrollingMovesTheCanvasAndTheTooltipCountsTheVerticalOffset() {
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        w.Label14[3]->setBackColor(colours::Hover());
        w.VScroll1->setValue(5);
        w.HScroll1->setValue(6);
        QCOMPARE(w.MarkerCanvas()->pos(), QPoint(-36, -50));
        // The viewport, outside the small canvas.
        QTest::mouseMove(w.VideoViewport(), QPoint(300, 40));
        QCOMPARE(w.VideoViewport()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 300 pixels Vertical Position: 90 pixels"));
        QCOMPARE(w.Label14[3]->BackColor(), colours::Background());
        w.VScroll1->setValue(0);
        QTest::mouseMove(w.VideoViewport(), QPoint(300, 41));
        QCOMPARE(w.VideoViewport()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 300 pixels Vertical Position: 41 pixels"));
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
        QTRY_COMPARE(QToolTip::text(), expected);
        testmouse::moveOnto(w.MarkerCanvas(), QPoint(60, 20));
        QCOMPARE(w.MarkerCanvas()->ToolTipText(),
                 QStringLiteral("Horizontal Position: 60 pixels Vertical Position: 20 pixels"));
    }

    void scrollProductsBeyond16BitsLeaveTheCanvas() {
        auto f = shown(QString());
        QVERIFY(f);
        Form1 &w = *f->form;
        w.Label1[3]->setCaption(QStringLiteral("50,000"));
        QCOMPARE(w.VScroll1->Max(), 5000);
        w.VScroll1->setValue(3276);
        QCOMPARE(w.MarkerCanvas()->Top(), -32760);
        w.VScroll1->setValue(3277);
        QCOMPARE(w.MarkerCanvas()->Top(), -32760);
    }

    void everyPartOfA4KCanvasIsReachedWithTheScrollBars() {
        auto f = shown(m_4k);
        QVERIFY(f);
        Form1 &w = *f->form;
        QCOMPARE(w.MarkerCanvas()->size(), QSize(3840, 2160));
        // The thumbs dragged with the mouse to the far ends of their tracks.
        for (forms::ScrollBar *bar : {w.HScroll1, w.VScroll1}) {
            const bool horizontal = bar->orientation() == Qt::Horizontal;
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
            const QPoint to =
                horizontal ? QPoint(bar->width() + 200, from.y()) : QPoint(from.x(), bar->height() + 200);
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(bar, to);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
            QCOMPARE(bar->Value(), bar->Max());
        }
        // The far corner has come into view and gone past: its position on the way is reachable.
        const QSize view = w.VideoViewport()->size();
        QVERIFY(w.MarkerCanvas()->geometry().right() < view.width());
        QVERIFY(w.MarkerCanvas()->geometry().bottom() < view.height());
        w.HScroll1->setValue((3840 - view.width() + 5) / 6);
        w.VScroll1->setValue((2160 - view.height() + 9) / 10);
        const QRect corner(w.BaseMarker()->mapTo(w.VideoViewport(), QPoint(3839, 4)), QSize(1, 1));
        QVERIFY2(QRect(QPoint(0, 0), view).contains(corner),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        QCOMPARE(w.VideoViewport()->childAt(corner.topLeft()), w.BaseMarker());
    }

    void resetMarkersStyleReplacementAfterDraggingOut() {
        // A bar dragged wholly outside the canvas comes back with the next placement on the edges.
        auto f = shown(m_small);
        QVERIFY(f);
        Form1 &w = *f->form;
        drag(w.LeftMarker(), {2, 30}, {-300, 0});
        QCOMPARE(w.LeftMarker()->Left(), -300);
        w.PlaceMarkersOnEdges();
        QCOMPARE(w.LeftMarker()->geometry(), QRect(0, 0, 5, 72));
        QCOMPARE(w.TopMarker()->geometry(), QRect(0, 0, 96, 5));
    }
};

QTEST_MAIN(CanvasTest)
#include "test_form1_canvas.moc"
