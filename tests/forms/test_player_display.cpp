// Playback on a real X display without a graphics processor (its own Xvfb), where the toolkit's
// frame conversion would run OpenGL in software: a 4K video must play, and memory stay bounded.
#include "fixtures/media.h"
#include "fixtures/process_status.h"
#include "fixtures/xvfb_display.h"
#include "forms/media_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

namespace {

// The process's resident memory in MB.
double residentMegabytes() {
    return statusMegabytes(QStringLiteral("self"), "VmRSS");
}

} // namespace

class PlayerDisplayTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString video(const QString &name, int width, int height) const {
        testmedia::VideoSpec spec;
        spec.width = width;
        spec.height = height;
        spec.seconds = 4;
        spec.rate = 30;
        return testmedia::makeVideo(m_dir.path(), name, spec);
    }

    // The player in a window of the main window's default size, as a user sees a large video.
    struct Shown {
        QWidget window;
        forms::MediaPlayer player{&window};
        explicit Shown(QSize video) {
            window.resize(1289, 751);
            player.place(0, 0, video.width(), video.height());
            window.show();
        }
    };

private slots:
    // Decoded frames at 1080p are 3 MB each (8 MB as RGB): a small number of them in flight stays far
    // below the bound, while converting through a software OpenGL context took ~450 MB in all.
    void residentMemoryPlaying1080pStaysBounded() {
        constexpr double BoundMB = 360;
        const QString video = this->video(QStringLiteral("hd.mp4"), 1920, 1080);
        QVERIFY(!video.isEmpty());
        Shown shown({1920, 1080});
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.player.setURL(video);
        double peak = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && (shown.player.positionSeconds() < 1 || shown.player.isPlaying())) {
            peak = qMax(peak, residentMegabytes());
            QTest::qWait(50);
        }
        QVERIFY(shown.player.frameCounts().painted > 60);
        QVERIFY2(peak > 0 && peak < BoundMB, qPrintable(QStringLiteral("%1 MB").arg(peak)));
    }

    void a4kVideoPlays() {
        const QString video = this->video(QStringLiteral("uhd.mp4"), 3840, 2160);
        QVERIFY(!video.isEmpty());
        Shown shown({3840, 2160});
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.player.setURL(video);
        QTRY_VERIFY_WITH_TIMEOUT(shown.player.positionSeconds() > 1.0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.player.isPlaying(), 10000);
        const auto counts = shown.player.frameCounts();
        // 120 frames in the file. How many are shown depends on the machine's load (the benchmark
        // measures it); a conversion through software OpenGL shows one or a handful.
        QVERIFY2(counts.painted >= 40, qPrintable(QString::number(counts.painted)));
        QCOMPARE(counts.delivered, counts.painted + counts.dropped + counts.waiting);
    }
};

// The test needs a display server of its own: it starts Xvfb on a free display before the
// application connects, and ends it afterwards.
int main(int argc, char **argv) {
    int result = 1;
    {
        const XvfbDisplay display;
        if (!display.makeCurrent())
            return 1;
        QApplication app(argc, argv);
        PlayerDisplayTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "test_player_display.moc"
