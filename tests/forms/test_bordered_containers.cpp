/*
 * Shows a box at a known place in a real window, puts a child into it, and examines the grabbed
 * image or the mouse signals. BoxOnWindow supplies the window and the box. A test adds its
 * children first and calls show() afterwards, because Qt does not show a child added to a parent
 * that is already visible. Border, box and child have different colours, so a single pixel tells
 * which of them was painted there.
 */
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/shape.h"

#include <QtTest>

namespace {

const QColor BoxBack(0, 0, 128);
const QColor ChildColour(Qt::red);
const QRect BoxPlace(10, 10, 100, 50);

// The pixels of the one-pixel border around `box` (in the image) that do not show the border colour.
QStringList coveredBorderPixels(const QImage &image, const QRect &box) {
    // Image pixels are read as window coordinates, which holds at a device pixel ratio of 1. Both
    // loops visit the corners, so a covered corner is listed twice. An empty list means that the
    // whole border shows.
    QStringList covered;
    auto check = [&](int x, int y) {
        if (image.pixelColor(x, y) != QColor(Qt::black))
            covered << QStringLiteral("%1,%2").arg(x).arg(y);
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        check(x, box.top());
        check(x, box.bottom());
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        check(box.left(), y);
        check(box.right(), y);
    }
    return covered;
}

// A bordered box on a window, shown.
struct BoxOnWindow {
    // Declared before the box, whose constructor needs it as parent. The window then deletes the
    // box, and the box deletes the children that the tests give it.
    QWidget window;
    forms::PictureBox *box;

    explicit BoxOnWindow(bool border = true) : box(new forms::PictureBox(&window)) {
        window.resize(200, 100);
        box->place(BoxPlace.x(), BoxPlace.y(), BoxPlace.width(), BoxPlace.height());
        box->setBackColor(BoxBack);
        box->setBorder(border);
    }
    // False when the window is not exposed within Qt's timeout, so callers check it before they
    // grab an image or send a press.
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

// A bordered container's children are placed within its inner area, inside the border, and clipped
// to it: a child at 0,0 starts just inside the border and covers none of it.
class BorderedContainersTest : public QObject {
    Q_OBJECT

private slots:
    void childrenLieInsideTheBorder_data() {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QRect>("place"); // design place in the box
        // 98 x 48 is the 100 x 50 box less one border pixel on each side. The 300 x 100 rows reach
        // beyond that, so they would paint over the right and bottom border if they were not
        // clipped.
        QTest::newRow("picture box filling the box") << "box" << QRect(0, 0, 98, 48);
        QTest::newRow("picture box larger than the box") << "box" << QRect(0, 0, 300, 100);
        QTest::newRow("picture box scrolled left") << "box" << QRect(-40, 0, 300, 100);
        QTest::newRow("made before the border") << "box before border" << QRect(0, 0, 300, 100);
        QTest::newRow("raised after a sibling") << "box raised" << QRect(0, 0, 300, 100);
        QTest::newRow("opaque label") << "label" << QRect(0, 0, 300, 100);
        QTest::newRow("line along the top") << "line" << QRect(0, 0, 98, 1);
    }
    void childrenLieInsideTheBorder() {
        QFETCH(QString, child);
        QFETCH(QRect, place);
        // One row starts without a border and turns it on after the child is placed, so setBorder
        // has to shift and clip a child that is already there.
        BoxOnWindow on(child != QLatin1String("box before border"));
        forms::Control *placed = nullptr;
        if (child == QLatin1String("label")) {
            auto *label = new forms::Label(on.box, QString());
            // Without an opaque back the label would let the box show through, and the test could
            // not see where it lies.
            label->setBackStyle(forms::BackStyle::Opaque);
            label->setBackColor(ChildColour);
            label->place(place.x(), place.y(), place.width(), place.height());
            placed = label;
        } else if (child == QLatin1String("line")) {
            auto *line = new forms::Line(on.box);
            line->setBorderColor(ChildColour);
            // QRect::right() is left + width - 1, so the 98 wide place gives a line from x 0 to x
            // 97, the full inner width.
            line->setEnds(place.left(), place.top(), place.right(), place.top());
            placed = line;
        } else {
            auto *inner = new forms::PictureBox(on.box);
            inner->setBackColor(ChildColour);
            inner->place(place.x(), place.y(), place.width(), place.height());
            placed = inner;
            if (child == QLatin1String("box before border")) {
                on.box->setBorder(true);
            } else if (child == QLatin1String("box raised")) {
                // A second child, owned by the box, gives raise() something to pass. The changed
                // stacking order must not cost the first child its clipping.
                new forms::PictureBox(on.box);
                inner->raise();
            }
        }
        QVERIFY(on.show());
        const QImage image = on.window.grab().toImage();
        const QStringList covered = coveredBorderPixels(image, BoxPlace);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char(' '))));
        // Just inside the border: the child's first pixel, at the place its design gives it.
        QCOMPARE(image.pixelColor(BoxPlace.topLeft() + QPoint(1, 1)), ChildColour);
        // Left and Top report the design place without the border's offset: the row at -40 reads
        // back -40, although the child is drawn one pixel further right.
        QCOMPARE(QPoint(placed->Left(), placed->Top()), place.topLeft());
    }

    void theBoxMeasuresThePointerFromInsideItsBorder() {
        BoxOnWindow on;
        on.box->setScaleFactor(15);
        auto *child = new forms::PictureBox(on.box);
        child->place(0, 0, 300, 20);
        QVERIFY(on.show());
        QList<QPointF> onBox, onChild;
        connect(on.box, &forms::Control::MouseDown, this, [&](int, int, double x, double y) {
            onBox.append({x, y});
        });
        connect(child, &forms::Control::MouseDown, this, [&](int, int, double x, double y) {
            onChild.append({x, y});
        });
        // Presses go in through the window, so that Qt picks the widget under the point. Sent
        // straight to a widget, they would bypass the clipping under test.
        QWindow *window = on.window.windowHandle();
        auto press = [&](QPoint inBox) {
            const QPoint at = BoxPlace.topLeft() + inBox;
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            // Until the release, Qt keeps sending mouse events to the pressed widget, so the next
            // press could reach the wrong one.
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        };
        press(QPoint(5, 30)); // on the box, below the child
        // The border takes one pixel off each coordinate before scaling: 5 - 1 = 4 and 30 - 1 =
        // 29, which become 60 and 435.
        QCOMPARE(onBox, (QList<QPointF>{{4 * 15, 29 * 15}}));
        press(QPoint(1, 1)); // the child's first pixel
        QCOMPARE(onChild, (QList<QPointF>{{0, 0}}));
        // The border is no part of the child lying under it, nor of the box's inner area.
        press(QPoint(0, 5));
        // This is x 99, the right border column. The child is 300 wide and covers row 5, so an
        // unclipped child would receive this press and raise its count.
        press(QPoint(BoxPlace.width() - 1, 5));
        QCOMPARE(onChild.size(), 1);
        QCOMPARE(onBox.size(), 1);
    }

    void aBoxWithoutBorderKeepsItsWholeArea() {
        BoxOnWindow on(false);
        auto *child = new forms::PictureBox(on.box);
        child->setBackColor(ChildColour);
        child->place(0, 0, 300, 100);
        QVERIFY(on.show());
        // The child keeps its full size although the box shows just 100 x 50 of it; clipping does
        // not change the geometry.
        QCOMPARE(child->geometry(), QRect(0, 0, 300, 100));
        QCOMPARE(on.window.grab().toImage().pixelColor(BoxPlace.topLeft()), ChildColour);
    }
};

QTEST_MAIN(BorderedContainersTest)
#include "test_bordered_containers.moc"
