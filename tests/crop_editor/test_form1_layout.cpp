/*
 * Checks where the main window puts its controls, first against fixed numbers at a client area of
 * 1289 x 700 and then against formulas in the client size after resizing, minimising and
 * maximising. The fixed-number rows share one window that is never resized; a test that changes
 * the size builds its own. shownAt() brings a window to a known client size before anything is
 * measured. Since the window system answers resizes later, many checks wait for a value instead of
 * reading it once.
 */
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/event_loop.h"

#include <QScreen>
#include <QtTest>

namespace {

// Every control of the window by name, as the layout places them.
QWidget *control(Form1 &w, const QString &name) {
    // "Label14(" is 8 characters long, so the character at position 8 is the index: "Label14(3)"
    // gives 3. Only one digit is read, which covers 0 to 9.
    if (name.startsWith(QLatin1String("Label14(")))
        return w.Label14[name.mid(8, 1).toInt()];
    const std::map<QString, QWidget *> named{
        {QStringLiteral("VideoFrame"), w.VideoFrame()}, {QStringLiteral("VideoViewport"), w.VideoViewport()},
        {QStringLiteral("VScroll1"), w.VScroll1},       {QStringLiteral("HScroll1"), w.HScroll1},
        {QStringLiteral("Shape5"), w.Shape5},           {QStringLiteral("Label6"), w.Label6},
        {QStringLiteral("Label10"), w.Label10},         {QStringLiteral("Label11"), w.Label11},
        {QStringLiteral("Label12"), w.Label12},         {QStringLiteral("Label13"), w.Label13},
        {QStringLiteral("Shape6"), w.Shape6},           {QStringLiteral("pbar"), w.pbar},
        {QStringLiteral("Shape4"), w.Shape4},           {QStringLiteral("Shape3"), w.Shape3},
        {QStringLiteral("Text1(1)"), w.Text1[1]},       {QStringLiteral("Label5"), w.Label5},
        {QStringLiteral("Label1(15)"), w.Label1[15]},   {QStringLiteral("Command1(6)"), w.Command1[6]}};
    const auto it = named.find(name);
    // A name that is not in the table gives null, which the calling test reports as a failure.
    return it == named.end() ? nullptr : it->second;
}

// The geometry of every control on the window's surface.
std::map<QWidget *, QRect> allGeometries(Form1 &w) {
    std::map<QWidget *, QRect> geometries;
    // The search goes through nested children as well. Each rectangle is relative to the widget's
    // own parent, so moving a frame shows up at the frame and not at what it contains.
    for (QWidget *child : w.surface()->findChildren<QWidget *>())
        geometries[child] = child->geometry();
    return geometries;
}

bool shownAt(Form1 &w, QSize client) {
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    // The size is requested only once the window is exposed, and the result is awaited because the
    // window system may apply it later. False means that the client area did not reach the size
    // within ten seconds.
    w.setClientSize(client.width(), client.height());
    return QTest::qWaitFor([&] { return QSize(w.ScaleWidth(), w.ScaleHeight()) == client; }, 10000);
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Shared by the data rows, which only read it; resizing it would break the rows that follow.
    std::unique_ptr<MainWindowFixture> m_designed; // at the 1289 x 700 client area

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_designed = std::make_unique<MainWindowFixture>(m_dir.path());
        QVERIFY(shownAt(*m_designed->form, {1289, 700}));
    }
    void cleanupTestCase() { m_designed.reset(); }

    void clientArea1289x700_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        // Width and height follow the client area: 1289 - 40 = 1249 and 700 - 292 = 408.
        QTest::newRow("video frame") << "VideoFrame" << QRect(20, 152, 1249, 408);
        // From here to the horizontal scroll bar the positions are relative to the video frame.
        // The viewport reaches down to 391 while the horizontal bar starts at 387, so its last 4
        // rows lie under the bar.
        QTest::newRow("viewport") << "VideoViewport" << QRect(0, 0, 1228, 391);
        QTest::newRow("vertical scroll bar") << "VScroll1" << QRect(1228, 0, 17, 388);
        QTest::newRow("horizontal scroll bar") << "HScroll1" << QRect(0, 387, 1228, 17);
        QTest::newRow("Options frame") << "Shape5" << QRect(20, 599, 1249, 81);
        QTest::newRow("Options caption") << "Label6" << QRect(40, 592, 89, 17);
        // Left edges and widths of Label14(0) to Label14(6). They are fixed, while the common top
        // of 624 comes from the height: 700 - 76.
        const int lefts[] = {40, 144, 248, 344, 440, 584, 680};
        const int widths[] = {89, 89, 89, 89, 137, 89, 89};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(qPrintable(QStringLiteral("toolbar %1").arg(i)))
                << QStringLiteral("Label14(%1)").arg(i) << QRect(lefts[i], 624, widths[i], 17);
        QTest::newRow("Video Duration") << "Label10" << QRect(784, 624, 73, 17);
        QTest::newRow("duration value") << "Label12" << QRect(864, 624, 49, 17);
        QTest::newRow("Current Position") << "Label11" << QRect(928, 624, 81, 17);
        QTest::newRow("position value") << "Label13" << QRect(1016, 624, 49, 17);
        QTest::newRow("window border") << "Shape6" << QRect(2, 2, 1285, 696);
        // The bar takes what the width leaves over, 1289 - 851 = 438, and the frame around it is
        // 22 pixels wider, 460.
        QTest::newRow("progress bar") << "pbar" << QRect(816, 120, 438, 12);
        QTest::newRow("progress frame") << "Shape4" << QRect(808, 104, 460, 41);
        QTest::newRow("selected-video frame") << "Shape3" << QRect(24, 40, 1244, 41);
        // Not laid out: design positions.
        QTest::newRow("path box") << "Text1(1)" << QRect(120, 53, 945, 21);
        QTest::newRow("status caption") << "Label5" << QRect(824, 96, 113, 17);
        QTest::newRow("Right value") << "Label1(15)" << QRect(744, 120, 41, 17);
        QTest::newRow("hidden Reset button") << "Command1(6)" << QRect(752, 584, 105, 33);
    }
    void clientArea1289x700() {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        QWidget *widget = control(*m_designed->form, name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), expected);
    }

    void belowTheMinimumOuterSizeSnapsBack_data() {
        QTest::addColumn<QSize>("requested"); // outer, pixels
        QTest::addColumn<QSize>("expected");
        // Each direction is corrected by itself: the width goes up to 1111 and the height of 800
        // is left alone.
        QTest::newRow("900 wide") << QSize(900, 800) << QSize(1111, 800);
        QTest::newRow("300 high") << QSize(1300, 300) << QSize(1300, 433);
        QTest::newRow("both") << QSize(400, 200) << QSize(1111, 433);
        QTest::newRow("at the minimum") << QSize(1111, 433) << QSize(1111, 433);
    }
    void belowTheMinimumOuterSizeSnapsBack() {
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        MainWindowFixture f(m_dir.path());
        Form1 &w = *f.form;
        QVERIFY(shownAt(w, {1289, 700}));
        // Two separate resizes, so the window may correct itself after the first one already; only
        // the final size is compared.
        w.setOuterWidth(requested.width());
        w.setOuterHeight(requested.height());
        QTRY_COMPARE(QSize(w.outerWidth(), w.outerHeight()), expected);
        // The window system's answers to the resizes change nothing more.
        QVERIFY(testevents::settle());
        QCOMPARE(QSize(w.outerWidth(), w.outerHeight()), expected);
        // 16665 twips is 1111 pixels; 6500 twips comes out at 433 pixels.
        QVERIFY(w.outerWidthTwips() >= 16665);
        // The same minimum is the window's size hint, frame included.
        QCOMPARE(w.minimumSize() + QSize(w.outerWidth() - w.width(), w.outerHeight() - w.height()),
                 QSize(1111, 433));
        // Laid out for the final size.
        const int sw = w.ScaleWidth(), sh = w.ScaleHeight();
        QCOMPARE(w.VideoFrame()->geometry(), QRect(20, 152, sw - 40, sh - 292));
        QCOMPARE(w.Shape6->geometry(), QRect(2, 2, sw - 4, sh - 4));
        QCOMPARE(w.Shape3->Width(), sw - 45);
        QCOMPARE(w.Label14[0]->Top(), sh - 76);
    }

    void minimisingSetsTheFlagAndMovesNothing() {
        MainWindowFixture f(m_dir.path());
        Form1 &w = *f.form;
        QVERIFY(shownAt(w, {1289, 700}));
        QVERIFY(!f.state.MainWindowMinimized);
        // Taken before minimising, so that a control moved by either the minimising or the later
        // resize makes the maps differ.
        const auto before = allGeometries(w);
        w.showMinimized();
        QTRY_VERIFY(f.state.MainWindowMinimized);
        // A size change while minimised does not lay out (the minimum size hint keeps it above the
        // minimum).
        w.setOuterWidth(1200);
        QCOMPARE(w.outerWidth(), 1200);
        QVERIFY(f.state.MainWindowMinimized);
        QVERIFY(allGeometries(w) == before);

        w.showNormal();
        QTRY_VERIFY(!f.state.MainWindowMinimized);
        // The width set while minimised survives the restore, and only then does the layout catch
        // up with it.
        QTRY_COMPARE(w.outerWidth(), 1200);
        QTRY_COMPARE(w.VideoFrame()->Width(), w.ScaleWidth() - 40);
    }

    void maximisingLaysOutTheWholeScreenWithoutTheMinimum() {
        MainWindowFixture f(m_dir.path());
        Form1 &w = *f.form;
        QVERIFY(shownAt(w, {1289, 700}));
        // Set by hand, to show that maximising clears the flag even when no restore came before
        // it.
        f.state.MainWindowMinimized = true;
        w.showMaximized();
        const QRect available = w.screen()->availableGeometry();
        QTRY_COMPARE(w.frameGeometry(), available);
        QVERIFY(!f.state.MainWindowMinimized);
        const int sw = w.ScaleWidth(), sh = w.ScaleHeight();
        QCOMPARE(w.VideoFrame()->geometry(), QRect(20, 152, sw - 40, sh - 292));
        QCOMPARE(w.HScroll1->geometry(), QRect(0, sh - 313, sw - 61, 17));
        QCOMPARE(w.Shape5->geometry(), QRect(20, sh - 101, sw - 40, 81));
        QCOMPARE(w.Label13->Top(), sh - 76);
        QCOMPARE(w.Shape6->geometry(), QRect(2, 2, sw - 4, sh - 4));
        // On a screen narrower than 851 pixels the bar's width would be negative: refused, it stays.
        const int bar = sw - 851;
        // At a width of 1289 the bar gets 438 pixels. At 800 the result would be -51, so the width
        // of 438 from the first layout is expected to remain.
        QCOMPARE(w.pbar->Width(), bar >= 0 ? bar : 438);
        QCOMPARE(w.Shape4->Width(), w.pbar->Width() + 22);
    }

    void canvasAndBarsAreNotTouchedAndTheScrollRangesFollowTheViewport() {
        MainWindowFixture f(m_dir.path());
        Form1 &w = *f.form;
        QVERIFY(shownAt(w, {1289, 700}));
        // The canvas takes its size from these two captions, written with a thousands separator as
        // the window shows them.
        w.Label1[1]->setCaption(QStringLiteral("1,920"));
        w.Label1[3]->setCaption(QStringLiteral("1,080"));
        // Moves a bar away from its starting place, so that a layout that put the bars back would
        // be noticed.
        w.LeftMarker()->setLeft(100);
        w.HScroll1->setValue(40);
        w.VScroll1->setValue(30);
        const QRect canvas = w.MarkerCanvas()->geometry();
        // One step moves the canvas 6 pixels sideways or 10 pixels down: 40 x 6 = 240 and 30 x 10
        // = 300, negative because the canvas shifts left and up.
        QCOMPARE(canvas, QRect(-240, -300, 1920, 1080));
        QList<QRect> bars;
        for (const auto &[index, bar] : w.Picture2)
            bars << bar->geometry();
        // Larger, smaller, then back to the first size. Even the largest leaves both scroll values
        // within range, so they need no clamping.
        for (const QSize client : {QSize(1500, 900), QSize(1150, 450), QSize(1289, 700)}) {
            w.setClientSize(client.width(), client.height());
            QTRY_COMPARE(w.ScaleWidth(), client.width());
            QCOMPARE(w.VideoViewport()->Width(), client.width() - 61);
            QCOMPARE(w.MarkerCanvas()->geometry(), canvas);
            QList<QRect> now;
            for (const auto &[index, bar] : w.Picture2)
                now << bar->geometry();
            QCOMPARE(now, bars);
            // The ranges follow what the viewport shows: the canvas's far corner at its far corner.
            const int shownWidth = qMin(w.VideoViewport()->Width(), w.VScroll1->Left());
            const int shownHeight = qMin(w.VideoViewport()->Height(), w.HScroll1->Top());
            // Both divisions round up, so that the last step reaches the far edge. At 1289 x 700
            // this gives (1920 - 1228 + 5) / 6 = 116, and 116 x 6 = 696 covers the 692 hidden
            // pixels; downwards (1080 - 387 + 9) / 10 = 70 covers 693.
            QCOMPARE(w.HScroll1->Max(), (1920 - shownWidth + 5) / 6);
            QCOMPARE(w.VScroll1->Max(), (1080 - shownHeight + 9) / 10);
            QCOMPARE(w.HScroll1->Value(), 40);
            QCOMPARE(w.VScroll1->Value(), 30);
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "test_form1_layout.moc"
