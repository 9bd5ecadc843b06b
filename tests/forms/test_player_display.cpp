// Playback on a real X display without a graphics processor (its own Xvfb), where the toolkit's
// frame conversion would run OpenGL in software: large videos must play.
#include "fixtures/media.h"
#include "fixtures/xvfb_display.h"
#include "forms/media_player.h"

#include <QApplication>
#include <QtTest>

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
    // How fast the frames come and how much memory playing takes is measured by bench_playback;
    // here a large video has to play to its end with its frames painted, however busy the machine.
    void aLargeVideoPlaysToItsEnd_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1080p") << QSize(1920, 1080);
        QTest::newRow("4K") << QSize(3840, 2160);
    }
    void aLargeVideoPlaysToItsEnd() {
        QFETCH(QSize, size);
        const QString video = this->video(QStringLiteral("%1x%2.mp4").arg(size.width()).arg(size.height()),
                                          size.width(), size.height());
        QVERIFY(!video.isEmpty());
        Shown shown(size);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.player.setURL(video);
        // The 4 s file ends in about 5 s on an idle machine; the deadlines are ten times that.
        QTRY_VERIFY_WITH_TIMEOUT(shown.player.positionSeconds() > 1.0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.player.isPlaying(), 50000);
        // Ended at its end, where the position stays, not stopped by a failure on the way.
        QVERIFY2(shown.player.positionSeconds() > 3.5,
                 qPrintable(QString::number(shown.player.positionSeconds())));
        const auto counts = shown.player.frameCounts();
        // Not only the first picture: the view followed the playback.
        QVERIFY2(counts.painted >= 2, qPrintable(QString::number(counts.painted)));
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
