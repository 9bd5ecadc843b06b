/*
 * Checks the extractor's ruler both as a picture and as a strip that scrolls. The image tests
 * compare tick columns with computed positions, and labels with the same text printed alone on a
 * scratch control. They never show the window, because the ruler is drawn while the window is
 * being built. The tests with real mouse input show it first, then follow the ruler's left edge,
 * the order of events or the look of the scroll labels. The hidden thumb's handlers are called
 * directly instead.
 */
#include "extractor/ruler_rules.h"
#include "extractor_fixture.h"
#include "forms/picture_box.h"
#include "shared/colours.h"

#include <QtTest>

namespace {

const QColor Olive(128, 128, 0);

// The columns of one row of the image that hold the colour.
QList<int> columnsOf(const QImage &image, int row, const QColor &colour) {
    QList<int> columns;
    // Scanning from left to right leaves the list in ascending order, which matchesPositions
    // relies on when it pairs entry i with position i.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, row) == colour)
            columns.append(x);
    return columns;
}

// Every column lies within a pixel of one of the positions i * spacing, and each position has one.
bool matchesPositions(const QList<int> &columns, int count, double spacing) {
    // Comparing the sizes first keeps the index below in range. It also catches a missing tick, or
    // one that is two columns wide.
    if (columns.size() != count)
        return false;
    // A distance of exactly 1 still passes, which leaves room for rounding fractional positions to
    // whole columns.
    for (int i = 0; i < count; ++i)
        if (std::abs(columns[i] - i * spacing) > 1)
            return false;
    return true;
}

// The text as the ruler's own Print draws it, alone, at (x, 7) on an image of the given width.
QImage printedAlone(const forms::PictureBox &ruler, const QString &text, double x, int width) {
    // The holder is declared first so that it is destroyed last. The scratch control then leaves
    // its parent before the parent goes; in the other order the holder would delete a child that
    // lives on the stack.
    QWidget holder;
    forms::PictureBox scratch(&holder);
    scratch.place(0, 0, width, ruler.Height());
    scratch.setFont(ruler.font());
    scratch.setForeColor(ruler.ForeColor());
    scratch.setPersistentImage(true);
    scratch.CurrentX = x;
    scratch.CurrentY = 7;
    scratch.Print(text);
    // Returned by value, so the pixels outlive the scratch control.
    return scratch.image();
}

bool sameRegion(const QImage &a, const QImage &b, const QRect &region) {
    // QRect's bottom() and right() are inclusive, hence <=. The region must lie inside both
    // images, since pixel() needs valid coordinates.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// A pixel that is not fully transparent counts as ink, whatever its colour, so this works on
// images with a clear background.
bool hasInk(const QImage &image, const QRect &region) {
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

class Form3RulerTest : public QObject {
    Q_OBJECT

private slots:
    void rulerIsDrawnOnceAtLoad() {
        ExtractorFixture f;
        forms::PictureBox *r = f.form->Ruler();
        QCOMPARE(f.form->Text3->Text(), QStringLiteral("1825"));
        QCOMPARE(r->Width(), 1825);
        QCOMPARE(r->Height(), 41);
        QCOMPARE(r->Left(), 0);
        QCOMPARE(r->BackColor(), colours::Panel());
        const QImage &image = r->image();
        QCOMPARE(image.width(), 1825);

        // The baseline at y = 26 across the whole ruler, over nothing else.
        QCOMPARE(columnsOf(image, 26, colours::Frame()).size(), 1825);
        // Major ticks are 64.33 pixels apart: 29 fit, the last at 28 * 64.33 = 1801.3. Minor ticks
        // are 8.04 apart: 227 fit, the last at about 1817.4, and the next would fall at 1825.5,
        // past the edge.
        const double step = 4825.0 / 75;
        // Top: minor ticks in olive at rows 0 to 2 (the majors lie under minors drawn later), the
        // majors alone below them; bottom: majors from row 36, minors from row 39.
        QVERIFY(matchesPositions(columnsOf(image, 1, Olive), 227, step / 8));
        QVERIFY(columnsOf(image, 1, colours::Text()).isEmpty());
        QVERIFY(matchesPositions(columnsOf(image, 4, colours::Text()), 29, step));
        QVERIFY(columnsOf(image, 4, Olive).isEmpty());
        QVERIFY(matchesPositions(columnsOf(image, 37, Olive), 29, step));
        QVERIFY(matchesPositions(columnsOf(image, 40, Olive), 227, step / 8));
        // Minor ticks reach the right edge.
        QVERIFY(columnsOf(image, 40, Olive).last() >= 1816);
        // Between the rows of ink the image stays clear.
        QCOMPARE(qAlpha(image.pixel(30, 31)), 0);
        // Column 8 carries the first minor tick, so a clear pixel at row 5 shows that the tick
        // stops above it.
        QCOMPARE(qAlpha(image.pixel(8, 5)), 0);
    }

    void labelsReadTheRoundedTimes_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("truncated");
        // Position 2 * 64.33 = 128.67 rounds to 129 seconds, 00:02:09, where cutting off the
        // fraction would give 128. For i = 14, 900.67 becomes 901 in the same way.
        QTest::newRow("i = 2") << 2 << "00:02:09"
                               << "00:02:08";
        QTest::newRow("i = 14") << 14 << "00:15:01"
                                << "00:15:00";
        // Rounding and truncating agree at 0, so the third column simply holds a different text
        // that must not match.
        QTest::newRow("i = 0") << 0 << "00:00:00"
                               << "00:00:01";
    }
    void labelsReadTheRoundedTimes() {
        QFETCH(int, i);
        QFETCH(QString, text);
        QFETCH(QString, truncated);
        ExtractorFixture f;
        forms::PictureBox *r = f.form->Ruler();
        const double x = i * 4825.0 / 75;
        // 50 columns are fewer than the 64.33 between labels, so the next label stays out of the
        // box, and rows 7 to 21 end above the baseline at 26.
        const QRect box(int(x), 7, 50, 15);
        // Without this check two blank regions would count as equal.
        QVERIFY(hasInk(r->image(), box));
        QVERIFY(sameRegion(r->image(), printedAlone(*r, text, x, 1825), box));
        QVERIFY(!sameRegion(r->image(), printedAlone(*r, truncated, x, 1825), box));
    }

    void lastLabelIsCutByTheRightEdge() {
        ExtractorFixture f;
        forms::PictureBox *r = f.form->Ruler();
        const double x = 28 * 4825.0 / 75;
        // The comparison image is wider than the ruler, so the label is complete there. Its
        // columns 1801 to 1824 must match the ruler, and the ink from 1825 on shows that the label
        // really runs past the edge.
        const QImage alone = printedAlone(*r, QStringLiteral("00:30:01"), x, 1900);
        const QRect onRuler(1801, 7, 1825 - 1801, 15);
        QVERIFY(sameRegion(r->image(), alone, onRuler));
        QVERIFY(hasInk(alone, QRect(1825, 7, 40, 15)));
    }

    void drawingAgainGivesTheSameImage() {
        ExtractorFixture f;
        // A copy of its own keeps the first drawing apart from whatever the second call does to
        // the ruler's image.
        const QImage first = f.form->Ruler()->image().copy();
        f.form->DrawTimeLabels();
        QCOMPARE(f.form->Ruler()->image(), first);
    }

    void doubleClickArrivesAsPressReleaseDoubleClickRelease() {
        ExtractorFixture f;
        QVERIFY(f.show());
        forms::Label *less = f.form->Label7[0];
        QStringList events;
        connect(less, &forms::Control::MouseDown, [&] { events << QStringLiteral("down"); });
        connect(less, &forms::Control::MouseUp, [&] { events << QStringLiteral("up"); });
        connect(less, &forms::Control::DblClick, [&] { events << QStringLiteral("dblclick"); });
        QTest::mouseDClick(f.window(), Qt::LeftButton, {}, f.at(less));
        // The second press arrives as DblClick with no MouseDown of its own. The four positions
        // per double click in scrollLabels_data rest on this order.
        QCOMPARE(events, QStringList({"down", "up", "dblclick", "up"}));
    }

    // Real input on the scroll labels: a click (press, release) or the window system's double click
    // (press, release, double click, release), from a start position.
    void scrollLabels_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QList<int>>("after"); // the ruler's left after each event
        const int left = Qt::LeftButton, right = Qt::RightButton;
        QTest::newRow("< at 0 stays") << 0 << 0 << left << false << QList<int>{0, 0};
        QTest::newRow("< click from -100") << -100 << 0 << left << false << QList<int>{-80, -60};
        QTest::newRow("< right button") << -100 << 0 << right << false << QList<int>{-80, -60};
        // On "<" the press and the release add 20 each and the double click adds 200. From -60
        // that would reach 140, so the ruler stops at 0 and the last release leaves it there.
        QTest::newRow("< double from -100 ends at 0")
            << -100 << 0 << left << true << QList<int>{-80, -60, 0, 0};
        // Far enough from 0 the full steps show: -600 + 20 + 20 + 200 + 20 = -340.
        QTest::newRow("< double from -600 ends at -340")
            << -600 << 0 << left << true << QList<int>{-580, -560, -360, -340};
        QTest::newRow("> click from 0") << 0 << 1 << left << false << QList<int>{-20, -40};
        QTest::newRow("> right button") << 0 << 1 << right << false << QList<int>{-20, -40};
        // On ">" the double click moves only 20, like the other events, so four events make 80.
        QTest::newRow("> double from 0 ends at -80")
            << 0 << 1 << left << true << QList<int>{-20, -40, -60, -80};
        // The press uses up the last 20 pixels, and the release finds the ruler already at its
        // limit.
        QTest::newRow("> from -940 stops at -960") << -940 << 1 << left << false << QList<int>{-960, -960};
        QTest::newRow("> at -960 stays") << -960 << 1 << left << true << QList<int>{-960, -960, -960, -960};
    }
    void scrollLabels() {
        QFETCH(int, start);
        QFETCH(int, label);
        QFETCH(int, button);
        QFETCH(bool, doubleClick);
        QFETCH(QList<int>, after);
        ExtractorFixture f;
        QVERIFY(f.show());
        forms::PictureBox *r = f.form->Ruler();
        r->setLeft(start);
        const QImage drawn = r->image().copy();
        forms::Label *l = f.form->Label7[label];
        // Connected after the window's own handlers, so each step is read as its event ends.
        QList<int> seen;
        auto record = [&] { seen << r->Left(); };
        connect(l, &forms::Control::MouseDown, this, record);
        connect(l, &forms::Control::MouseUp, this, record);
        connect(l, &forms::Control::DblClick, this, record);
        const auto b = Qt::MouseButton(button);
        if (doubleClick) {
            QTest::mouseDClick(f.window(), b, {}, f.at(l));
        } else {
            QTest::mousePress(f.window(), b, {}, f.at(l));
            QTest::mouseRelease(f.window(), b, {}, f.at(l));
        }
        QCOMPARE(seen, after);
        QCOMPARE(r->Left(), after.last());
        QCOMPARE(f.form->HScroll1->Max(), 1825);
        // The ruler moves with its markers; its image is not drawn again.
        const QPoint onViewport = f.form->StartMarker()->mapTo(f.form->Viewport(), QPoint());
        // The start marker stands at 8 on the ruler, so with the ruler at -80 it appears at -72.
        // mapTo counts from the viewport's outer corner and the ruler's left from its inner area,
        // so innerOrigin is taken off.
        QCOMPARE(onViewport.x() - forms::innerOrigin(f.form->Viewport()).x(), after.last() + 8);
        QCOMPARE(r->image(), drawn);
    }

    void hoverHighlightsOneScrollLabel() {
        ExtractorFixture f;
        QVERIFY(f.show());
        forms::Label *less = f.form->Label7[0];
        forms::Label *more = f.form->Label7[1];
        auto isHighlighted = [](forms::Label *l) {
            return l->ForeColor() == QColor(255, 255, 255) && l->font().bold() &&
                   l->font().pointSizeF() == 10;
        };
        auto isNormal = [](forms::Label *l) {
            return l->ForeColor() == colours::Text() && !l->font().bold() && l->font().pointSizeF() == 8;
        };
        QTest::mouseMove(f.window(), f.at(less));
        QVERIFY(isHighlighted(less));
        QVERIFY(isNormal(more));
        // The larger bold font must not resize the label.
        QCOMPARE(less->size(), QSize(17, 17));
        QCOMPARE(less->BackColor(), colours::Panel());
        QTest::mouseMove(f.window(), f.at(more));
        QVERIFY(isNormal(less));
        QVERIFY(isHighlighted(more));
        // Onto the strip between the labels.
        QTest::mouseMove(f.window(), f.at(f.form->Picture5, QPoint(400, 4)));
        QVERIFY(isNormal(less));
        QVERIFY(isNormal(more));
        // Highlighted again first, so that leaving for the window's surface has something to
        // clear.
        QTest::mouseMove(f.window(), f.at(more));
        QVERIFY(isHighlighted(more));
        // Onto the window's own surface.
        QTest::mouseMove(f.window(), f.at(f.form->surface(), QPoint(20, 100)));
        QVERIFY(isNormal(more));
    }

    // The thumb is hidden, so no pointer reaches it: its handlers are called as the window would.
    void hiddenThumbSnapsTheRuler_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("pressX");
        QTest::addColumn<double>("moveX");
        QTest::addColumn<int>("thumbLeft");
        QTest::addColumn<int>("rulerLeft");
        // The thumb moves by moveX minus the recorded grab: 432 + (5 - 211) - 5 = 221. Pressing at
        // 4.6 tells rounding from truncation, as a grab of 4 would give 222.
        QTest::newRow("past a quarter") << 1 << 4.6 << 5.0 - 211 << 221 << -220;
        // One pixel less, 432 - 212 = 220, and the ruler goes to 0 instead of -220: it jumps
        // between fixed positions and does not follow the thumb.
        QTest::newRow("at the quarter mark") << 1 << 4.0 << 4.0 - 212 << 220 << 0;
        QTest::newRow("past half") << 1 << 2.0 << 2.0 + 9 << 441 << -441;
        QTest::newRow("right button moves nothing") << 2 << 4.0 << 100.0 << 432 << -300;
        QTest::newRow("left and right together move nothing") << 3 << 4.0 << 100.0 << 432 << -300;
    }
    void hiddenThumbSnapsTheRuler() {
        QFETCH(int, button);
        QFETCH(double, pressX);
        QFETCH(double, moveX);
        QFETCH(int, thumbLeft);
        QFETCH(int, rulerLeft);
        ExtractorFixture f;
        QVERIFY(f.form->Picture6->isHidden());
        QCOMPARE(f.form->Picture6->geometry(), QRect(432, 2, 9, 19));
        // Starting at -300, which none of the snapped rows expects, tells a ruler that was moved
        // to 0 from one that was left alone.
        f.form->Ruler()->setLeft(-300);
        // The press records the grab point even for button 2; which buttons may move the thumb is
        // decided in the move handler.
        f.form->Picture6_MouseDown(2, 0, pressX, 3);
        // QCOMPARE wants the same type on both sides, hence the cast to 16 bits.
        QCOMPARE(f.form->ThumbGrabX, std::int16_t(std::lround(pressX)));
        f.form->Picture6_MouseMove(button, 0, moveX, 3);
        QCOMPARE(f.form->Picture6->Left(), thumbLeft);
        QCOMPARE(f.form->Ruler()->Left(), rulerLeft);
    }
};

QTEST_MAIN(Form3RulerTest)
#include "test_form3_ruler.moc"
