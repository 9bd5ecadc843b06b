#include "fixtures/crop_editor_fixture.h"
#include "fixtures/event_loop.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "forms/media_player.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Mean absolute difference per channel between the overlapping parts of two images, with b shifted.
double meanDifference(const QImage &a, const QImage &b, QPoint shift = {}) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    qint64 count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QPoint q = QPoint(col, row) + shift;
            if (!y.rect().contains(q))
                continue;
            const QRgb p = x.pixel(col, row), r = y.pixel(q);
            total +=
                std::abs(qRed(p) - qRed(r)) + std::abs(qGreen(p) - qGreen(r)) + std::abs(qBlue(p) - qBlue(r));
            count += 3;
        }
    return count ? total / double(count) : 1e9;
}

// How much of the image is of the given colour (within a small tolerance).
double shareOf(const QImage &image, QColor colour) {
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    qint64 hits = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            if (std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
                    std::abs(qBlue(p) - colour.blue()) <
                60)
                ++hits;
        }
    return x.isNull() ? 0 : double(hits) / double(x.width() * x.height());
}

// A player filling a holder of the given size, the holder shown unless asked otherwise.
struct ShownPlayer {
    QWidget holder;
    forms::MediaPlayer player{&holder};
    explicit ShownPlayer(QSize size, bool shown = true) {
        holder.resize(size);
        player.place(0, 0, size.width(), size.height());
        if (shown)
            holder.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&holder); }
    // Plays the video and pauses once a frame is shown.
    bool pausedOnFirstFrame(const QString &video) {
        player.setURL(video);
        if (!QTest::qWaitFor([&] { return !player.frameSize().isEmpty(); }, 10000))
            return false;
        player.pause();
        if (!QTest::qWaitFor([&] { return player.isPaused(); }, 5000))
            return false;
        // A frame on its way at the pause lands before the picture is looked at.
        testevents::settle();
        return true;
    }
};

bool countsAddUp(const forms::MediaPlayer::FrameCounts &c) {
    return c.delivered == c.painted + c.dropped + c.waiting && c.waiting <= 1;
}

} // namespace

Q_DECLARE_METATYPE(QStringList)

class MediaPlayerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    static QString ffmpeg() { return QStringLiteral(QUORVEL_SYSTEM_FFMPEG); }

    // A 3 s video of one colour.
    QString solid(const QString &colour) const {
        const QString video = path(colour + QStringLiteral(".mp4"));
        testmedia::runTool(ffmpeg(),
                           {"-v", "error", "-f", "lavfi", "-i", "color=c=" + colour + ":size=160x120:rate=25",
                            "-t", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-y", video});
        return video;
    }

private slots:
    void showsThePausedVideoPixelForPixelFromItsTopLeft() {
        // A still picture as a video, so every frame is the reference frame.
        const QString still = QDir(m_dir.path()).filePath(QStringLiteral("still.png"));
        const QString video = QDir(m_dir.path()).filePath(QStringLiteral("still.mp4"));
        const QString reference = QDir(m_dir.path()).filePath(QStringLiteral("reference.png"));
        const QString ffmpeg = QStringLiteral(QUORVEL_SYSTEM_FFMPEG);
        testmedia::runTool(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=1",
                                    "-frames:v", "1", "-y", still});
        testmedia::runTool(ffmpeg, {"-v", "error", "-loop", "1", "-i", still, "-t", "3", "-r", "25", "-c:v",
                                    "libx264", "-pix_fmt", "yuv420p", "-y", video});
        testmedia::runTool(ffmpeg, {"-v", "error", "-i", video, "-frames:v", "1", "-y", reference});
        const QImage expected(reference);
        QCOMPARE(expected.size(), QSize(320, 240));

        // Larger than the video: the picture must neither stretch nor centre.
        ShownPlayer view({400, 300});
        forms::MediaPlayer &player = view.player;
        QVERIFY(view.exposed());
        QVERIFY(view.pausedOnFirstFrame(video));
        QCOMPARE(player.frameSize(), QSize(320, 240));

        const QImage shown = player.grab().toImage().copy(0, 0, 320, 240);
        const double aligned = meanDifference(shown, expected);
        QVERIFY2(aligned < 6, qPrintable(QString::number(aligned)));
        // The same comparison a few pixels off is far worse: the view is not shifted or scaled.
        QVERIFY(meanDifference(shown, expected, {3, 0}) > aligned * 3);
        QVERIFY(meanDifference(shown, expected.scaled(400, 300), {}) > aligned * 3);
        // Outside the picture the view is black.
        QCOMPARE(player.grab().toImage().pixelColor(360, 280), QColor(Qt::black));
    }

    // Each case reaches the view in another layout (planar, semi-planar, packed, grey, 10-bit, RGB, full
    // range) or turned by the file's display matrix; the view must match ffmpeg's own decoding.
    void showsEachPixelLayoutAndTurnAsFfmpegDecodesIt_data() {
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("rotation");
        const QStringList x264{"-c:v", "libx264", "-pix_fmt"};
        QTest::newRow("h264 4:2:0") << (x264 + QStringList{"yuv420p"}) << "mp4" << 0;
        QTest::newRow("h264 4:2:2") << (x264 + QStringList{"yuv422p"}) << "mp4" << 0;
        QTest::newRow("h264 4:4:4") << (x264 + QStringList{"yuv444p"}) << "mp4" << 0;
        QTest::newRow("h264 10-bit") << (x264 + QStringList{"yuv420p10le"}) << "mp4" << 0;
        QTest::newRow("raw UYVY") << QStringList{"-c:v", "rawvideo", "-pix_fmt", "uyvy422"} << "mkv" << 0;
        QTest::newRow("raw YUYV") << QStringList{"-c:v", "rawvideo", "-pix_fmt", "yuyv422"} << "mkv" << 0;
        QTest::newRow("raw grey") << QStringList{"-c:v", "rawvideo", "-pix_fmt", "gray"} << "avi" << 0;
        QTest::newRow("raw BGRA") << QStringList{"-c:v", "rawvideo", "-pix_fmt", "bgra"} << "avi" << 0;
        QTest::newRow("PNG (RGB)") << QStringList{"-c:v", "png"} << "mkv" << 0;
        QTest::newRow("JPEG (full range)")
            << QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"} << "avi" << 0;
        QTest::newRow("turned 90") << (x264 + QStringList{"yuv420p"}) << "mp4" << 90;
        QTest::newRow("turned 180") << (x264 + QStringList{"yuv420p"}) << "mp4" << 180;
        QTest::newRow("turned 270") << (x264 + QStringList{"yuv420p"}) << "mp4" << 270;
    }

    void showsEachPixelLayoutAndTurnAsFfmpegDecodesIt() {
        QFETCH(QStringList, encoding);
        QFETCH(QString, container);
        QFETCH(int, rotation);
        const QString name =
            QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W"), "_");
        const QString still = path(QStringLiteral("layout.png"));
        const QString video = path(name + QLatin1Char('.') + container);
        const QString reference = path(name + QStringLiteral("-reference.png"));
        // 160 x 120: small enough that both sides take the picture as standard-definition colour.
        testmedia::runTool(ffmpeg(), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=1",
                                      "-frames:v", "1", "-y", still});
        const QString encoded = rotation ? path(name + QStringLiteral("-upright.") + container) : video;
        testmedia::runTool(ffmpeg(),
                           QStringList{"-v", "error", "-loop", "1", "-i", still, "-t", "2", "-r", "25"}
                               << encoding << "-y" << encoded);
        // The turn is a display matrix on the stream, as phones write it.
        if (rotation)
            testmedia::runTool(ffmpeg(), {"-v", "error", "-i", encoded, "-c", "copy", "-metadata:s:v:0",
                                          QStringLiteral("rotate=%1").arg(rotation), "-y", video});
        // ffmpeg turns the picture upright by the display matrix, as a player must.
        testmedia::runTool(ffmpeg(), {"-v", "error", "-i", video, "-frames:v", "1", "-y", reference});
        const QImage expected(reference);
        QCOMPARE(expected.size(), rotation % 180 ? QSize(120, 160) : QSize(160, 120));

        ShownPlayer view({200, 200});
        forms::MediaPlayer &player = view.player;
        QVERIFY(view.exposed());
        QVERIFY(view.pausedOnFirstFrame(video));
        QCOMPARE(player.frameSize(), expected.size());
        const QImage shown = player.grab().toImage().copy(QRect(QPoint(), expected.size()));
        const double difference = meanDifference(shown, expected);
        QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
    }

    // A new or closed media takes the old picture with it at once: no paint after the change shows a
    // frame of the media before, and every frame delivered is either painted or counted as dropped.
    void theOldPictureGoesWhenTheMediaChangesOrCloses() {
        const QString red = solid(QStringLiteral("red")), blue = solid(QStringLiteral("blue"));
        ShownPlayer view({160, 120});
        forms::MediaPlayer &player = view.player;
        QVERIFY(view.exposed());
        player.setURL(red);
        QTRY_VERIFY_WITH_TIMEOUT(shareOf(player.grab().toImage(), Qt::red) > 0.9, 10000);

        player.setURL(blue);
        QVERIFY(shareOf(player.grab().toImage(), Qt::black) > 0.99);
        // Every pass of the event loop until the new video shows and has delivered ten frames: never a
        // red picture meanwhile.
        const qint64 deliveredAtChange = player.frameCounts().delivered;
        bool redShown = false;
        bool blueShown = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QImage shown = player.grab().toImage();
                redShown = redShown || shareOf(shown, Qt::red) >= 0.01;
                blueShown = blueShown || shareOf(shown, Qt::blue) > 0.9;
                return blueShown && player.frameCounts().delivered > deliveredAtChange + 10;
            },
            20000));
        QVERIFY(!redShown);

        player.setURL(QString());
        QVERIFY(shareOf(player.grab().toImage(), Qt::black) > 0.99);
        // No frame comes any more, not even one the closed media had decoded.
        const qint64 deliveredAtClose = player.frameCounts().delivered;
        QVERIFY(!QTest::qWaitFor(
            [&] {
                return player.frameCounts().delivered != deliveredAtClose ||
                       shareOf(player.grab().toImage(), Qt::black) <= 0.99;
            },
            500));
        QVERIFY(player.frameSize().isEmpty());
        const auto counts = player.frameCounts();
        QVERIFY(counts.delivered > 10);
        QVERIFY(countsAddUp(counts));
        QCOMPARE(counts.waiting, 0);
    }

    // A shown player paints frames to the end; a hidden one paints none and counts them all as dropped.
    // How many of them a shown one paints depends on the machine's load (bench_playback measures it).
    void everyFrameIsPaintedOrCountedAsDropped() {
        const QString video = solid(QStringLiteral("green"));
        for (const bool visible : {true, false}) {
            ShownPlayer view({160, 120}, visible);
            forms::MediaPlayer &player = view.player;
            if (visible)
                QVERIFY(view.exposed());
            player.setURL(video);
            QTRY_VERIFY_WITH_TIMEOUT(player.positionSeconds() > 0.5, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 40000);
            const auto counts = player.frameCounts();
            // 75 frames in the file: none is delivered twice.
            QVERIFY2(counts.delivered > 0 && counts.delivered <= 76,
                     qPrintable(QString::number(counts.delivered)));
            QVERIFY(countsAddUp(counts));
            if (visible)
                QVERIFY2(counts.painted > 0, qPrintable(QString::number(counts.painted)));
            else
                QCOMPARE(counts.painted, 0);
        }
    }

    // Loading another video in the main window closes the one in the view: its picture does not stay
    // beside the new video's name and sizes until "Run Video".
    void loadingAnotherVideoClearsTheView() {
        const QString red = solid(QStringLiteral("red")), blue = solid(QStringLiteral("blue"));
        MainWindowFixture f(testmedia::makeToolFolder(path(QStringLiteral("tools"))));
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto shown = [&] { return w.wmp->grab().toImage(); };
        f.load(red);
        testmouse::clickOn(w.Label14[1]); // "Run Video"
        QTRY_VERIFY_WITH_TIMEOUT(shareOf(shown(), Qt::red) > 0.9, 10000);

        f.load(blue);
        QCOMPARE(w.Text1[1]->Text(), blue);
        QVERIFY(w.wmp->URL().isEmpty());
        QVERIFY(shareOf(shown(), Qt::black) > 0.99);
        // No frame of the red video comes after the load.
        const qint64 deliveredAtLoad = w.wmp->frameCounts().delivered;
        QVERIFY(!QTest::qWaitFor(
            [&] {
                return w.wmp->frameCounts().delivered != deliveredAtLoad ||
                       shareOf(shown(), Qt::black) <= 0.99;
            },
            500));
        testmouse::clickOn(w.Label14[1]);
        QTRY_VERIFY_WITH_TIMEOUT(shareOf(shown(), Qt::blue) > 0.9, 10000);
    }

    // A "Run Video" pressed while the probe of a newly chosen video still runs plays that video: the
    // load closes the view's old video before its probe, not after it.
    void aRunDuringTheProbePlaysTheNewVideo() {
        const QString red = solid(QStringLiteral("red")), blue = solid(QStringLiteral("blue"));
        const QString tools = path(QStringLiteral("slow-tools"));
        // Each probe answers a second late; during the duration query the window lets events run.
        testmedia::writeScript(
            tools, QStringLiteral("ffprobe"),
            QStringLiteral("sleep 1\nexec %1 \"$@\"").arg(QStringLiteral(QUORVEL_SYSTEM_FFPROBE)));
        MainWindowFixture f(tools);
        Form1 &w = *f.form;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.load(red);
        testmouse::clickOn(w.Label14[1]);
        QTRY_VERIFY_WITH_TIMEOUT(shareOf(w.wmp->grab().toImage(), Qt::red) > 0.9, 10000);

        bool probing = true, clickedDuringProbe = false;
        QTimer::singleShot(1500, &w, [&] {
            clickedDuringProbe = probing;
            testmouse::clickOn(w.Label14[1]);
        });
        f.load(blue);
        probing = false;
        QVERIFY(clickedDuringProbe);
        QCOMPARE(w.wmp->URL(), blue);
        QTRY_VERIFY_WITH_TIMEOUT(shareOf(w.wmp->grab().toImage(), Qt::blue) > 0.9, 10000);
    }

    void valuesSetBeforeTheBackEndAreKept() {
        forms::MediaPlayer player(nullptr);
        player.setVolume(30);
        player.setVolume(101); // refused
        player.setBalance(-30);
        player.stop(); // nothing open: nothing to do
        QVERIFY(!player.hasBackEnd());
        QCOMPARE(player.volume(), 30);
        QCOMPARE(player.balance(), -30);
        QVERIFY(player.currentPositionString().isEmpty());
        QVERIFY(!player.currentMediaDuration().has_value());
    }
};

QTEST_MAIN(MediaPlayerTest)
#include "test_media_player.moc"
