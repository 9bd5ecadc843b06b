#include "extractor/slider_tracks.h"

#include <QtTest>

#include <cmath>
#include <set>
#include <vector>

namespace {

// Columns of the image where a pixel of the colour appears, and the rows it covers there.
struct Ticks {
    std::set<int> columns;
    std::set<int> rows;
};

Ticks ticksOf(const QImage &image, QRgb colour) {
    Ticks ticks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                ticks.columns.insert(x);
                ticks.rows.insert(y);
            }
    return ticks;
}

// Whether the columns are one for each tick position (in twips), each within the pixel that holds it:
// how a fractional pixel position is rounded is the painter's choice.
bool oneColumnPerTick(const std::set<int> &columns, int spacing, bool skipMajors) {
    std::vector<double> positions;
    for (int x = 0; x <= 8055; x += spacing)
        if (!skipMajors || x % 1000 != 0)
            positions.push_back(x / 15.0);
    if (columns.size() != positions.size())
        return false;
    auto column = columns.begin();
    for (double position : positions)
        if (std::abs(*column++ - position) >= 1.0)
            return false;
    return true;
}

} // namespace

class TestForm3Sliders : public QObject {
    Q_OBJECT
private slots:
    void tracksDrawnOnceIntoTheirImages();
};

void TestForm3Sliders::tracksDrawnOnceIntoTheirImages() {
    QWidget window;
    forms::ControlArray<forms::PictureBox> tracks;
    for (int k = 0; k < 7; ++k) {
        auto *track = new forms::PictureBox(&window);
        track->setScaleFactor(15);
        track->place(208, 240 + 32 * k, 537, 25);
        track->setPersistentImage(true);
        tracks.add(k, track);
    }
    DrawSliderTracks(tracks);

    const QRgb midline = qRgb(70, 70, 70), minor = qRgb(200, 200, 200), major = qRgb(230, 230, 230);
    for (int k = 0; k < 7; ++k) {
        const QImage image = tracks[k]->image().copy(0, 0, 537, 25);
        // The midline at 187.5 twips (12.5 px) runs the whole width, broken only by the ticks.
        const Ticks line = ticksOf(image, midline);
        QCOMPARE(line.rows.size(), size_t(1));
        QVERIFY(*line.rows.begin() == 12 || *line.rows.begin() == 13);
        QCOMPARE(line.columns.size(), size_t(537 - 41));
        // 41 minor ticks every 200 twips, 9 major every 1000 drawn over them: 32 minors show.
        const Ticks minors = ticksOf(image, minor);
        QCOMPARE(minors.columns.size(), size_t(41 - 9));
        QVERIFY(oneColumnPerTick(minors.columns, 200, true));
        const Ticks majors = ticksOf(image, major);
        QCOMPARE(majors.columns.size(), size_t(9));
        QVERIFY(oneColumnPerTick(majors.columns, 1000, false));
        // Minor 60 twips long (4 px), major 120 twips (8 px), both centred on the midline.
        QVERIFY(minors.rows.size() >= 4 && minors.rows.size() <= 5);
        QVERIFY(majors.rows.size() >= 8 && majors.rows.size() <= 9);
        QVERIFY(*majors.rows.begin() < *minors.rows.begin());
        QVERIFY(*majors.rows.rbegin() > *minors.rows.rbegin());
        QVERIFY(*minors.rows.begin() < *line.rows.begin() && *line.rows.begin() < *minors.rows.rbegin());
    }
}

QTEST_MAIN(TestForm3Sliders)
#include "test_form3_sliders.moc"
