// Times a crop job of a 1280 x 720, 20 s video run through the crop-job window (its runner, its
// per-chunk event processing and progress display) against the same ffmpeg command line spawned
// directly with its output discarded. Runs alternate; best and median of each are printed.
#include "fixtures/crop_job_fixture.h"
#include "fixtures/media.h"
#include "runner/argument_vector.h"
#include "runner/command_line.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

constexpr int Repetitions = 5;
const QString CropArgs = QStringLiteral("1275:715:0:0");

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
    const double seconds = timer.nsecsElapsed() / 1e9;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Seconds from "Cropping..." to "Cropping Successful" in a crop-job window; -1 on failure.
double windowRun(MainWindowFixture &f) {
    CropJob job(f);
    QElapsedTimer timer;
    QObject::connect(job.window->Label1[2], &forms::Label::Change, job.window, [&] {
        if (job.window->Label1[2]->Caption().endsWith(QLatin1String("Status: Cropping...")))
            timer.start();
    });
    double seconds = -1;
    QObject::connect(job.window->Label1[2], &forms::Label::Change, job.window, [&] {
        if (job.window->Label1[2]->Caption().endsWith(QLatin1String("Cropping Successful")))
            seconds = timer.nsecsElapsed() / 1e9;
    });
    if (!job.waitForEnd())
        return -1;
    job.window->close();
    return QTest::qWaitFor([&] { return job.window.isNull(); }) ? seconds : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString video = testmedia::makeVideo(dir.path(), QStringLiteral("source.mp4"),
                                               testmedia::VideoSpec{1280, 720, 20, true});
    if (video.isEmpty()) {
        std::fprintf(stderr, "could not make the source video\n");
        return 1;
    }
    MainWindowFixture f(testmedia::makeToolFolder(QDir(dir.path()).filePath(QStringLiteral("tools"))));
    f.load(video);
    f.state.CropFilterArgs = CropArgs;
    const QString output = QDir(dir.path()).filePath(QStringLiteral("cropped.mp4"));
    f.state.OutputFilePath = output;
    const QString commandLine = QuoteArgument(f.state.toolPath(QStringLiteral("ffmpeg"))) +
                                QStringLiteral(" -i ") + QuoteArgument(video) + QStringLiteral(" -vf crop=") +
                                CropArgs + QLatin1Char(' ') + QuoteArgument(output);

    std::vector<double> direct, window;
    for (int i = 0; i < Repetitions; ++i) {
        QFile::remove(output);
        direct.push_back(directRun(commandLine));
        QFile::remove(output);
        window.push_back(windowRun(f));
        if (direct.back() < 0 || window.back() < 0) {
            std::fprintf(stderr, "run %d failed: direct %.3f s, window %.3f s\n", i + 1, direct.back(),
                         window.back());
            return 1;
        }
        std::printf("run %d: direct %.3f s, window %.3f s\n", i + 1, direct.back(), window.back());
    }
    const double bestDirect = *std::min_element(direct.begin(), direct.end());
    const double bestWindow = *std::min_element(window.begin(), window.end());
    std::printf("best of %d:   direct %.3f s, window %.3f s, ratio %.3fx\n", Repetitions, bestDirect,
                bestWindow, bestWindow / bestDirect);
    std::printf("median of %d: direct %.3f s, window %.3f s, ratio %.3fx\n", Repetitions, median(direct),
                median(window), median(window) / median(direct));
    return 0;
}
