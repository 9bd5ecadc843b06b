// CPU time per second of 1920 x 1080 playback: the main window's player (forms::MediaPlayer, shown
// on an offscreen window) against ffplay playing the same file with SDL's dummy video and audio
// drivers, one after the other in one run.
#include "fixtures/media.h"
#include "forms/media_player.h"
#include "runner/argument_vector.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Both fields stay zero when a run fails or times out. perSecond() then gives 0 instead of
// dividing by zero, and main() takes that 0 as a run that did not play. For example, 3 s of CPU
// over 10 s of wall time gives 0.3.
struct Usage {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double perSecond() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds : 0; }
};

double seconds(const timeval &t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Counts user plus system time of all threads of this process since it started, so only the
// difference between two calls measures playback.
double processCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// From the first advance of the position to the end of the media.
Usage playInPlayer(const QString &video) {
    QWidget window;
    window.resize(1920, 1080);
    forms::MediaPlayer player(&window);
    player.place(0, 0, 1920, 1080);
    window.show();

    Usage usage;
    QElapsedTimer wall;
    double cpuAtStart = 0;
    bool started = false;
    QEventLoop loop;
    QTimer poll;
    // Two states, told apart by started. Waiting for a position above zero keeps window setup and
    // the opening of the file out of both figures. The first poll that finds the player stopped
    // after that takes the end readings and leaves the loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!started && player.isPlaying() && player.positionSeconds() > 0) {
            started = true;
            cpuAtStart = processCpu();
            wall.start();
        } else if (started && !player.isPlaying()) {
            usage.cpuSeconds = processCpu() - cpuAtStart;
            usage.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
            loop.quit();
        }
    });
    poll.start(10);
    // Bounds the wait if playback never starts or never ends. The usage is then returned with its
    // zeros.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    player.setURL(video);
    loop.exec();
    return usage;
}

// The whole ffplay run, start to exit; its CPU time as the kernel accounts it to the child.
Usage playInFfplay(const QString &video) {
    // Set in this process's own environment, which posix_spawn hands to the child through environ.
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    const ArgumentVector argv(QStringList{QStringLiteral(QUORVEL_SYSTEM_FFPLAY), QStringLiteral("-autoexit"),
                                          QStringLiteral("-loglevel"), QStringLiteral("quiet"),
                                          QStringLiteral("-i"), video});

    Usage usage;
    QElapsedTimer wall;
    wall.start();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv.program(), nullptr, nullptr, argv.data(), environ) != 0)
        return usage;
    int status = 0;
    rusage child{};
    if (wait4(pid, &status, 0, &child) != pid)
        return usage;
    // Unlike the player's figure, this span includes the start and exit of ffplay, and so does its
    // CPU time.
    usage.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    usage.cpuSeconds = seconds(child.ru_utime) + seconds(child.ru_stime);
    return usage;
}

} // namespace

int main(int argc, char **argv) {
    // Qt reads the platform when QApplication is constructed, so this has to come first. A
    // platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    testmedia::VideoSpec hd;
    hd.width = 1920;
    hd.height = 1080;
    hd.seconds = 10;
    const QString video = testmedia::makeVideo(dir.path(), QStringLiteral("hd.mp4"), hd);
    if (video.isEmpty()) {
        std::fprintf(stderr, "could not make the test video\n");
        return 1;
    }

    const Usage player = playInPlayer(video);
    const Usage ffplay = playInFfplay(video);
    std::printf("1920x1080, %.0f s, 25 fps, with sound\n", hd.seconds);
    std::printf("player: %6.2f s CPU over %6.2f s playing = %.3f CPU s per second\n", player.cpuSeconds,
                player.wallSeconds, player.perSecond());
    std::printf("ffplay: %6.2f s CPU over %6.2f s playing = %.3f CPU s per second\n", ffplay.cpuSeconds,
                ffplay.wallSeconds, ffplay.perSecond());
    // Also keeps the division below from having a zero divisor.
    if (player.perSecond() <= 0 || ffplay.perSecond() <= 0) {
        std::fprintf(stderr, "a run did not play\n");
        return 1;
    }
    const double ratio = player.perSecond() / ffplay.perSecond();
    std::printf("ratio player / ffplay: %.2fx (target at most 1.5x)\n", ratio);
    // Exit code 0 means within the target, 2 above it, and 1 is left for runs that gave no figure:
    // 0.36 against 0.30 is 1.2x and gives 0, 0.48 against 0.30 is 1.6x and gives 2.
    return ratio <= 1.5 ? 0 : 2;
}
