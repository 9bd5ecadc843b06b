// Playback in the real program against ffplay, on an X display without a graphics processor (an Xvfb
// of the benchmark's own). The program (build/quorvel) is driven as a user drives it, with xdotool:
// "Load Video", the file's path typed into the open dialog, "Run Video", to the end of the media. Its
// frame counts come from its own log (the quorvel.player category). ffplay shows the same file on
// the same display with SDL's software renderer. Sound goes to no device on either side: no sound
// server is reachable (PULSE_SERVER unset), so the program's audio falls back to GStreamer's fake
// sink, and ffplay uses SDL's dummy audio driver; both still pace playback by the audio clock.
// Two kinds of file at each size: the test suite's (testsrc, -preset ultrafast, unusually cheap to
// decode) and a normally encoded one (testsrc2, -preset fast -crf 20). Besides the ratios, the
// program's own figures: its peak resident memory (bound 360 MB at 1080p) and the frames it painted
// per second of media. Runs alternate program / ffplay, and so does the side that starts a pair; the
// figures are medians of the paired ratios, with the minimum (the maximum for memory).
#include "fixtures/media.h"
#include "fixtures/process_status.h"
#include "fixtures/xvfb_display.h"
#include "paired_ratios.h"
#include "program_driver.h"
#include "runner/argument_vector.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int Pairs = 9;
constexpr double Seconds = 6;
constexpr int Rate = 30;
constexpr double ResidentBoundMB1080p = 360;

// A normally encoded file, as a camera or an editor writes one: costlier to decode than the
// suite's ultrafast test files.
QString makeNormalVideo(const QString &dir, QSize size) {
    const QString path =
        QDir(dir).filePath(QStringLiteral("normal-%1x%2.mp4").arg(size.width()).arg(size.height()));
    const QString seconds = QString::number(Seconds);
    int rc = 0;
    testmedia::runTool(QStringLiteral(QUORVEL_SYSTEM_FFMPEG),
                       {QStringLiteral("-v"),
                        QStringLiteral("error"),
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(Rate)
                            .arg(seconds),
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                        QStringLiteral("-map"),
                        QStringLiteral("0"),
                        QStringLiteral("-map"),
                        QStringLiteral("1"),
                        QStringLiteral("-c:v"),
                        QStringLiteral("libx264"),
                        QStringLiteral("-preset"),
                        QStringLiteral("fast"),
                        QStringLiteral("-crf"),
                        QStringLiteral("20"),
                        QStringLiteral("-pix_fmt"),
                        QStringLiteral("yuv420p"),
                        QStringLiteral("-c:a"),
                        QStringLiteral("aac"),
                        QStringLiteral("-y"),
                        path},
                       true, &rc);
    return rc == 0 ? path : QString();
}

double maximum(const std::vector<double> &values) {
    return *std::max_element(values.begin(), values.end());
}

struct Run {
    double cpuSeconds = -1;
    qint64 displayed = 0;
    double residentMB = 0;
};

double seconds(const timeval &t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// User plus system time of a running process, all threads.
double processCpu(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

using driver::clickIn;
using driver::LoadVideoX;
using driver::RunVideoX;
using driver::ToolbarY;
using driver::waitForWindow;
using driver::xdotool;

Run playInProgram(const QString &program, const QString &video) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvel.player.info=true"));
    driver::Program child(program, QProcess::SeparateChannels, env);
    Run run;
    const QString window = waitForWindow(QStringLiteral("^Quorvel$"), 15000);
    if (window.isEmpty()) {
        std::fprintf(stderr, "the main window did not appear\n");
        return run;
    }
    clickIn(window, LoadVideoX, ToolbarY);
    if (waitForWindow(QStringLiteral("^Open Video$"), 10000).isEmpty()) {
        std::fprintf(stderr, "the open dialog did not appear\n");
        return run;
    }
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"), video});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    // The probe has run once the dialog has gone and the window is back.
    QElapsedTimer t;
    for (t.start(); t.elapsed() < 10000 && !waitForWindow(QStringLiteral("^Open Video$"), 0).isEmpty();)
        QThread::msleep(50);
    QThread::msleep(500);

    const double cpuBefore = processCpu(child.process.processId());
    clickIn(window, RunVideoX, ToolbarY);
    static const QRegularExpression endLine(
        QStringLiteral("end of media: frames delivered (\\d+), painted (\\d+)"));
    QByteArray log;
    for (t.start(); t.elapsed() < 60000;) {
        child.process.waitForReadyRead(100);
        log += child.process.readAllStandardError();
        const QRegularExpressionMatch m = endLine.match(QString::fromLocal8Bit(log));
        if (m.hasMatch()) {
            run.cpuSeconds = processCpu(child.process.processId()) - cpuBefore;
            run.residentMB = statusMegabytes(QString::number(child.process.processId()), "VmHWM");
            run.displayed = m.captured(2).toLongLong();
            break;
        }
    }
    if (run.cpuSeconds < 0)
        std::fprintf(stderr, "the program did not reach the end of the media\n");
    return run;
}

// The whole ffplay run, start to exit, as the kernel accounts it to the child; its dropped frames from
// its own status line ("fd=").
Run playInFfplay(const QString &video, const QString &logFile, qint64 fileFrames) {
    const ArgumentVector argv(QStringList{QStringLiteral(QUORVEL_SYSTEM_FFPLAY), QStringLiteral("-autoexit"),
                                          QStringLiteral("-hide_banner"), QStringLiteral("-i"), video});
    std::vector<QByteArray> envText;
    for (char **e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("PULSE_SERVER=") && !QByteArray(*e).startsWith("SDL_"))
            envText.emplace_back(*e);
    envText.emplace_back("SDL_RENDER_DRIVER=software");
    envText.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char *> envp;
    for (QByteArray &e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray logPath = logFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv.program(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return run;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.residentMB = double(usage.ru_maxrss) / 1024.0;
    QFile log(logFile);
    log.open(QIODevice::ReadOnly);
    static const QRegularExpression dropped(QStringLiteral("fd=\\s*(\\d+)"));
    qint64 drops = 0;
    for (auto it = dropped.globalMatch(QString::fromLocal8Bit(log.readAll())); it.hasNext();)
        drops = it.next().captured(1).toLongLong();
    run.displayed = fileFrames - drops;
    return run;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quorvel"));
    if (!QFile::exists(program)) {
        std::fprintf(stderr, "the program is not built: %s\n", qPrintable(program));
        return 1;
    }
    const XvfbDisplay display;
    if (!display.makeCurrent())
        return 1;
    std::printf("display: Xvfb %s, 1920x1200x24, no window manager, software rendering only\n",
                qPrintable(display.name()));
    QTemporaryDir dir;
    std::vector<double> allCpuRatios;
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        for (const bool normal : {false, true}) {
            testmedia::VideoSpec spec;
            spec.width = size.width();
            spec.height = size.height();
            spec.seconds = Seconds;
            spec.rate = Rate;
            const QString video =
                normal
                    ? makeNormalVideo(dir.path(), size)
                    : testmedia::makeVideo(
                          dir.path(), QStringLiteral("%1x%2.mp4").arg(size.width()).arg(size.height()), spec);
            if (video.isEmpty()) {
                std::fprintf(stderr, "could not make the test video\n");
                return 1;
            }
            const qint64 frames =
                testmedia::runTool(QStringLiteral(QUORVEL_SYSTEM_FFPROBE),
                                   {QStringLiteral("-v"), QStringLiteral("error"),
                                    QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
                                    QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                                    QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"),
                                    QStringLiteral("csv=p=0"), video})
                    .trimmed()
                    .toLongLong();
            const char *kind = normal ? "testsrc2, -preset fast -crf 20" : "testsrc, -preset ultrafast";
            std::printf("\n%dx%d, %.0f s, %d fps (%lld frames), h264 (%s) with AAC sound\n", size.width(),
                        size.height(), Seconds, Rate, frames, kind);
            std::vector<double> cpuRatios, memoryRatios, shares, residents, paintedPerSecond;
            for (int pair = 1; pair <= Pairs; ++pair) {
                const QString log = QDir(dir.path()).filePath(QStringLiteral("ffplay.log"));
                Run ours, theirs;
                const auto played = [&] {
                    return ours.cpuSeconds >= 0 && theirs.cpuSeconds >= 0 && ours.displayed > 0 &&
                           theirs.displayed > 0;
                };
                // A key lost on the way to the open dialog (a loaded machine) plays nothing: the pair
                // is run again.
                for (int attempt = 1; attempt <= 3 && !played(); ++attempt) {
                    if (pair % 2) {
                        ours = playInProgram(program, video);
                        theirs = playInFfplay(video, log, frames);
                    } else {
                        theirs = playInFfplay(video, log, frames);
                        ours = playInProgram(program, video);
                    }
                }
                if (!played()) {
                    std::fprintf(stderr, "pair %d: a run did not play to its end\n", pair);
                    return 1;
                }
                const double ourPerFrame = ours.cpuSeconds / double(ours.displayed);
                const double theirPerFrame = theirs.cpuSeconds / double(theirs.displayed);
                cpuRatios.push_back(ourPerFrame / theirPerFrame);
                memoryRatios.push_back(ours.residentMB / theirs.residentMB);
                shares.push_back(double(ours.displayed) / double(frames));
                residents.push_back(ours.residentMB);
                paintedPerSecond.push_back(double(ours.displayed) / Seconds);
                std::printf(
                    "pair %d: program %.2f s CPU, %lld frames painted, %.0f MB | ffplay %.2f s CPU, %lld "
                    "frames shown, %.0f MB | CPU per frame %.2fx, memory %.2fx\n",
                    pair, ours.cpuSeconds, ours.displayed, ours.residentMB, theirs.cpuSeconds,
                    theirs.displayed, theirs.residentMB, cpuRatios.back(), memoryRatios.back());
                std::fflush(stdout);
            }
            std::printf("%dx%d %s: CPU per displayed frame %.2fx (minimum %.2fx, target <= 1.0x); frames "
                        "displayed %.1f %% (minimum %.1f %%, target >= 95 %%); resident memory %.2fx "
                        "(minimum %.2fx, target <= 1.2x)\n",
                        size.width(), size.height(), kind, median(cpuRatios), minimum(cpuRatios),
                        100 * median(shares), 100 * minimum(shares), median(memoryRatios),
                        minimum(memoryRatios));
            std::printf(
                "%dx%d %s: program's peak resident memory %.0f MB (maximum %.0f MB%s); frames painted "
                "%.1f per second of media (minimum %.1f, the file has %d)\n",
                size.width(), size.height(), kind, median(residents), maximum(residents),
                size.width() == 1920 ? qPrintable(QStringLiteral(", bound %1 MB").arg(ResidentBoundMB1080p))
                                     : "",
                median(paintedPerSecond), minimum(paintedPerSecond), Rate);
            allCpuRatios.insert(allCpuRatios.end(), cpuRatios.begin(), cpuRatios.end());
        }
    }
    std::printf("\nratio program / ffplay, CPU s per displayed frame, median of %zu pairs over both sizes "
                "and kinds: %.2fx "
                "(minimum %.2fx)\n",
                allCpuRatios.size(), median(allCpuRatios), minimum(allCpuRatios));
    return 0;
}
