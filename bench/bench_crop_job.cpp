// A crop job as the user waits for it: from "Crop Video" accepted in the main window (the save dialog
// answered) to "Cropping Successful" in the crop-job window, against the command line that window ran,
// run directly with its output discarded. Two figures: with the window's start on its second timer
// tick, and the ffmpeg phase alone ("Cropping..." to "Cropping Successful"). The windows run in this
// process (their status text cannot be read from outside it) on an Xvfb display of the benchmark's
// own. Runs alternate; the figures are medians of paired ratios, with the minimum, for 5, 20 and 60 s.
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "fixtures/mouse.h"
#include "fixtures/xvfb_display.h"
#include "paired_ratios.h"

#include "crop_editor/form2.h"
#include "runner/argument_vector.h"
#include "runner/command_line.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int Pairs = 9;
constexpr int CropButton = 5;

// Seconds for one run of the command line with stdin, stdout and stderr on /dev/null; -1 on failure.
double directRun(const QString &commandLine) {
    const ArgumentVector argv(SplitCommandLine(commandLine));
    QElapsedTimer timer;
    timer.start();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv.program(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

struct WindowRun {
    double fromAccepted = -1; // "Crop Video" accepted to "Cropping Successful"
    double ffmpegPhase = -1;  // "Cropping..." to "Cropping Successful"
    QString commandLine;      // what the window's runner ran
};

WindowRun windowRun(MainWindowFixture &f, const QString &output) {
    WindowRun run;
    QElapsedTimer clock;
    double croppingAt = -1;
    bool ended = false;
    f.dialogs.answerFile(output);
    clock.start();
    testmouse::clickOn(f.form->Label14[CropButton]);
    QPointer<Form2> job = f.state.cropJobWindow;
    if (!job)
        return run;
    QObject::connect(job->Label1[2], &forms::Label::Change, job, [&] {
        const QString status = job->Label1[2]->Caption();
        const double now = double(clock.nsecsElapsed()) / 1e9;
        if (status.endsWith(QLatin1String("Status: Cropping...")))
            croppingAt = now;
        else if (status.endsWith(QLatin1String("Cropping Successful"))) {
            run.fromAccepted = now;
            run.ffmpegPhase = now - croppingAt;
            ended = true;
        } else if (status.endsWith(QLatin1String("Cropping Failed")))
            ended = true;
        if (job->objDOS && run.commandLine.isEmpty())
            run.commandLine = job->objDOS->CommandLine();
    });
    const bool finished = QTest::qWaitFor([&] { return ended; }, 300000);
    job->close();
    if (!QTest::qWaitFor([&] { return job.isNull(); }, 10000) || !finished)
        run.fromAccepted = -1;
    return run;
}

} // namespace

int main(int argc, char **argv) {
    const XvfbDisplay display;
    if (!display.makeCurrent())
        return 1;
    QApplication app(argc, argv);
    std::printf("display: Xvfb %s, 1920x1200x24, no window manager\n", qPrintable(display.name()));
    QTemporaryDir dir;
    MainWindowFixture f(testmedia::makeToolFolder(QDir(dir.path()).filePath(QStringLiteral("tools"))));
    f.form->show();
    if (!QTest::qWaitForWindowExposed(f.form.get()))
        return 1;
    std::vector<double> allPhaseRatios;
    for (const double seconds : {5.0, 20.0, 60.0}) {
        const QString video = testmedia::makeVideo(dir.path(), QStringLiteral("source-%1.mp4").arg(seconds),
                                                   testmedia::VideoSpec{640, 360, seconds, true});
        if (video.isEmpty()) {
            std::fprintf(stderr, "could not make the source video\n");
            return 1;
        }
        f.load(video);
        const QString output = QDir(dir.path()).filePath(QStringLiteral("cropped.mp4"));
        std::printf("\n640x360, %.0f s, h264 with AAC sound, cropped by the markers' default rectangle\n",
                    seconds);
        std::vector<double> withStart, phase;
        for (int pair = 1; pair <= Pairs; ++pair) {
            QFile::remove(output);
            const WindowRun window = windowRun(f, output);
            QFile::remove(output);
            const double direct = window.commandLine.isEmpty() ? -1 : directRun(window.commandLine);
            if (window.fromAccepted < 0 || direct < 0) {
                std::fprintf(stderr, "pair %d failed: window %.3f s, direct %.3f s\n", pair,
                             window.fromAccepted, direct);
                return 1;
            }
            withStart.push_back(window.fromAccepted / direct);
            phase.push_back(window.ffmpegPhase / direct);
            std::printf("pair %d: window %.3f s from Crop accepted, %.3f s ffmpeg phase | direct %.3f s | "
                        "%.3fx, %.3fx\n",
                        pair, window.fromAccepted, window.ffmpegPhase, direct, withStart.back(),
                        phase.back());
            std::fflush(stdout);
            if (pair == 1)
                std::printf("        command line: %s\n", qPrintable(window.commandLine));
        }
        std::printf(
            "%.0f s: with the two-tick start %.3fx (minimum %.3fx); ffmpeg phase alone %.3fx (minimum "
            "%.3fx, target <= 1.03x)\n",
            seconds, median(withStart), minimum(withStart), median(phase), minimum(phase));
        allPhaseRatios.insert(allPhaseRatios.end(), phase.begin(), phase.end());
    }
    std::printf("\nratio window / direct, ffmpeg phase alone, median of %zu pairs over 5, 20 and 60 s: %.3fx "
                "(minimum %.3fx)\n",
                allPhaseRatios.size(), median(allPhaseRatios), minimum(allPhaseRatios));
    return 0;
}
