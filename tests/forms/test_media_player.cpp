#include "fixtures/media.h"
#include "forms/media_player.h"

#include <QDir>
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

} // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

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

        QWidget holder;
        holder.resize(400, 300);
        forms::MediaPlayer player(&holder);
        // Larger than the video: the picture must neither stretch nor centre.
        player.place(0, 0, 400, 300);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        player.setURL(video);
        QTRY_VERIFY_WITH_TIMEOUT(!player.frameSize().isEmpty(), 10000);
        player.pause();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPaused(), 5000);
        QTest::qWait(200);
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
