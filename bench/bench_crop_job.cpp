// A crop job as the user waits for it, in the real program (build/quorvel) on an Xvfb display of
// the benchmark's own under openbox: the video loaded, "Crop Video" clicked, the output path typed
// into the save dialog, and from the Return key (pressed through the X server) to the end of the
// job's last drawing on the screen ("Cropping Successful"). Against the command line the program
// ran (read from the child it started), run directly and read to its end through a pipe. Three
// figures: from the Return (with the crop-job window's start on its second timer tick), the ffmpeg
// phase alone (the child's life), and the processor time the display server and the window
// manager spent during the ffmpeg phase, redrawing. A fresh program for every pair; the side that
// runs first alternates; the figures are medians of paired ratios, with the minimum, for 1080p
// sources of 10 and 30 s.
#include "fixtures/bare_run.h"
#include "fixtures/media.h"
#include "fixtures/window_manager.h"
#include "fixtures/xvfb_display.h"
#include "paired_ratios.h"
#include "program_driver.h"
#include "x_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Pairs = 9;

// User plus system seconds of a process, all threads; 0 when it cannot be read.
double processCpu(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// This process's children of that name (the display server, the window manager).
std::vector<qint64> ownChildren(const QByteArray &name) {
    std::vector<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QByteArray comm =
            text.mid(text.indexOf('(') + 1, text.lastIndexOf(')') - text.indexOf('(') - 1);
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (comm == name && fields.value(1).toLongLong() == getpid())
            found.push_back(pid);
    }
    return found;
}

double cpuOf(const std::vector<qint64> &pids) {
    double sum = 0;
    for (const qint64 pid : pids)
        sum += processCpu(pid);
    return sum;
}

// The ffmpeg child of pid, or 0. The program has other children now and then (the toolkit's
// helpers, each a copy of the program until it runs its own file).
qint64 ffmpegChildOf(qint64 pid) {
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().trimmed().split(' ')) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child)));
            if (!child.isEmpty() && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "ffmpeg")
                return child.toLongLong();
        }
    }
    return 0;
}

QStringList commandLineOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QStringList arguments;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &argument : file.readAll().split('\0'))
            if (!argument.isEmpty())
                arguments << QString::fromLocal8Bit(argument);
    return arguments;
}

struct Job {
    double fromReturn = -1;  // Return in the save dialog to the job window's last drawing
    double ffmpegPhase = -1; // the ffmpeg child's life
    double redrawCpu = 0;    // display server and window manager during the ffmpeg phase
    double programCpu = 0;   // the program itself during the ffmpeg phase
    QStringList commandLine; // what the program ran
};

Job cropInProgram(XWatch &watch, const QString &program, const QString &video, const QString &output,
                  const std::vector<qint64> &display) {
    Job job;
    driver::Program child(program);
    const QString window = driver::waitForWindow(QStringLiteral("^Quorvel$"), 15000);
    int x = 0, y = 0, width = 0, height = 0;
    if (window.isEmpty() || !watch.geometry(window.toUInt(), x, y, width, height)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return job;
    }
    QThread::msleep(300);
    const int toolbar = driver::toolbarY(height);
    driver::clickIn(window, driver::LoadVideoX, toolbar);
    if (driver::waitForWindow(QStringLiteral("^Open Video$"), 10000).isEmpty()) {
        std::fprintf(stderr, "the open dialog did not appear\n");
        return job;
    }
    // A dialog just shown may not have its focus yet.
    QThread::msleep(300);
    driver::type(video);
    driver::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    if (!driver::waitForNoWindow(QStringLiteral("^Open Video$"), 10000)) {
        return job;
    }
    // The load's two probes run after the dialog has gone.
    QThread::msleep(1500);
    driver::clickIn(window, driver::CropVideoX, toolbar);
    if (driver::waitForWindow(QStringLiteral("^Save Cropped Video As$"), 10000).isEmpty()) {
        std::fprintf(stderr, "the save dialog did not appear\n");
        return job;
    }
    QThread::msleep(300);
    driver::type(output);
    QThread::msleep(300);

    watch.drain();
    const double pressed = monotonicNow();
    watch.pressKey(watch.returnKey());
    double started = -1, ended = -1, lastDrawing = -1, cpuAtStart = 0, programAtStart = 0;
    qint64 ffmpeg = 0;
    for (const double deadline = pressed + 600; monotonicNow() < deadline;) {
        while (xcb_generic_event_t *event = watch.next(monotonicNow() + 0.002)) {
            if (watch.isDrawing(event))
                lastDrawing = monotonicNow();
            std::free(event);
        }
        // A key lost on its way to the save dialog starts no job.
        if (!ffmpeg && monotonicNow() - pressed > 20)
            break;
        if (ended < 0) {
            const qint64 now = ffmpegChildOf(child.process.processId());
            if (!ffmpeg && now) {
                started = monotonicNow();
                ffmpeg = now;
                cpuAtStart = cpuOf(display);
                programAtStart = processCpu(child.process.processId());
                job.commandLine = commandLineOf(ffmpeg);
            } else if (ffmpeg && now != ffmpeg) {
                ended = monotonicNow();
                job.redrawCpu = cpuOf(display) - cpuAtStart;
                job.programCpu = processCpu(child.process.processId()) - programAtStart;
            }
        } else if (monotonicNow() - std::max(ended, lastDrawing) > 1.0) {
            break;
        }
    }
    child.end();
    if (ended < 0 || job.commandLine.isEmpty())
        return job;
    job.ffmpegPhase = ended - started;
    job.fromReturn = std::max(ended, lastDrawing) - pressed;
    return job;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString program =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../quorvel")));
    if (!QFile::exists(program)) {
        std::fprintf(stderr, "the program is not built: %s\n", qPrintable(program));
        return 1;
    }
    const XvfbDisplay display;
    if (!display.makeCurrent())
        return 1;
    XWatch watch(display.name().toLocal8Bit());
    const WindowManager manager(display.name());
    if (!watch.ready() || !manager.isRunning()) {
        std::fprintf(stderr, "no connection to %s, no DAMAGE or XTEST there, or no openbox\n",
                     qPrintable(display.name()));
        return 1;
    }
    watch.watchDrawing(watch.root(), false);
    std::vector<qint64> server = ownChildren("Xvfb");
    for (const qint64 pid : ownChildren("openbox"))
        server.push_back(pid);
    std::printf("display: Xvfb %s, 1920x1200x24, openbox (%zu processes watched for redrawing)\n",
                qPrintable(display.name()), server.size());
    QTemporaryDir dir;
    std::vector<double> allPhaseRatios;
    for (const double seconds : {10.0, 30.0}) {
        const QString video = testmedia::makeVideo(dir.path(), QStringLiteral("source-%1.mp4").arg(seconds),
                                                   testmedia::VideoSpec{1920, 1080, seconds, true});
        if (video.isEmpty()) {
            std::fprintf(stderr, "could not make the source video\n");
            return 1;
        }
        const QString output = QDir(dir.path()).filePath(QStringLiteral("cropped.mp4"));
        std::printf("\n1920x1080, %.0f s, h264 with AAC sound, cropped by the markers' default rectangle\n",
                    seconds);
        std::vector<double> fromReturn, phase, redraw, directRedraw;
        // The direct run needs the command line, so a pair that starts with it takes the one the
        // program ran in the pair before.
        QStringList lastCommandLine;
        for (int pair = 1; pair <= Pairs; ++pair) {
            Job job;
            double direct = -1, directCpu = 0;
            const auto runDirect = [&] {
                QFile::remove(output);
                const double cpuBefore = cpuOf(server);
                const double t = monotonicNow();
                if (!job.commandLine.isEmpty() && bareRun(job.commandLine) >= 0 && QFile::exists(output))
                    direct = monotonicNow() - t;
                directCpu = cpuOf(server) - cpuBefore;
            };
            for (int attempt = 1; attempt <= 3 && (job.fromReturn < 0 || direct < 0); ++attempt) {
                if (attempt > 1)
                    std::printf("pair %d: no job ran; again\n", pair);
                direct = -1;
                if (pair % 2 || lastCommandLine.isEmpty()) {
                    QFile::remove(output);
                    job = cropInProgram(watch, program, video, output, server);
                    runDirect();
                } else {
                    job.commandLine = lastCommandLine;
                    runDirect();
                    QFile::remove(output);
                    job = cropInProgram(watch, program, video, output, server);
                }
            }
            if (job.fromReturn < 0 || direct < 0) {
                std::fprintf(stderr, "pair %d failed: program %.3f s, direct %.3f s\n", pair, job.fromReturn,
                             direct);
                return 1;
            }
            lastCommandLine = job.commandLine;
            fromReturn.push_back(job.fromReturn / direct);
            phase.push_back(job.ffmpegPhase / direct);
            redraw.push_back(job.redrawCpu);
            directRedraw.push_back(directCpu);
            std::printf("pair %d (%s first): program %.3f s from Return, %.3f s ffmpeg phase, display %.2f s "
                        "CPU, program %.2f s CPU | "
                        "direct %.3f s, display %.2f s CPU | %.3fx, %.3fx\n",
                        pair, pair % 2 ? "program" : "direct", job.fromReturn, job.ffmpegPhase, job.redrawCpu,
                        job.programCpu, direct, directCpu, fromReturn.back(), phase.back());
            if (pair == 1)
                std::printf("        command line: %s\n", qPrintable(job.commandLine.join(QLatin1Char(' '))));
            std::fflush(stdout);
        }
        std::printf(
            "%.0f s: from Return %.3fx (minimum %.3fx); ffmpeg phase alone %.3fx (minimum %.3fx, target <= "
            "1.03x); display server and window manager CPU during the job: program %.2f s (maximum "
            "%.2f s), direct %.2f s\n",
            seconds, median(fromReturn), minimum(fromReturn), median(phase), minimum(phase), median(redraw),
            *std::max_element(redraw.begin(), redraw.end()), median(directRedraw));
        allPhaseRatios.insert(allPhaseRatios.end(), phase.begin(), phase.end());
    }
    std::printf("\nratio program / direct, ffmpeg phase alone, median of %zu pairs over 10 and 30 s: %.3fx "
                "(minimum %.3fx)\n",
                allPhaseRatios.size(), median(allPhaseRatios), minimum(allPhaseRatios));
    return 0;
}
