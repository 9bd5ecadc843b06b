// Times DOSOutputs::ExecuteCommand on a child writing a large output against a bare loop of
// 256-byte read() calls on the same kind of pipe from the same child.
#include "fixtures/runner_tools.h"
#include "runner/command_line.h"
#include "runner/dos_outputs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr long long MiB = 1024 * 1024;
constexpr int Repetitions = 5;

QStringList writerArguments(long long bytes) {
    return {fixtureToolPath("writer"), QStringLiteral("fill=%1").arg(bytes)};
}

// Seconds for one bare run; the byte count read goes to *total.
double bareRun(long long bytes, long long *total) {
    std::vector<QByteArray> encoded;
    for (const QString &argument : writerArguments(bytes))
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }
    char buffer[256];
    *total = 0;
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        *total += n;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return timer.nsecsElapsed() / 1e9;
}

// Seconds for one ExecuteCommand, with a handler that looks at every event as a window would.
double runnerRun(long long bytes, long long *total) {
    auto runner = std::make_shared<DOSOutputs>();
    long long seen = 0;
    QObject::connect(runner.get(), &DOSOutputs::ReceiveOutputs,
                     [&seen](QString &CommandOutputs) { seen += CommandOutputs.size(); });
    QString line;
    for (const QString &argument : writerArguments(bytes))
        line += QuoteArgument(argument) + u' ';
    QElapsedTimer timer;
    timer.start();
    const QString result = runner->ExecuteCommand(line);
    const double seconds = timer.nsecsElapsed() / 1e9;
    *total = result.size() == seen ? seen : -1;
    return seconds;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const std::vector<long long> sizes{32 * MiB, 64 * MiB, 128 * MiB};
    std::vector<double> bareBest, runnerBest;
    std::printf("%8s %12s %12s %8s   (best of %d)\n", "MiB", "bare s", "runner s", "ratio", Repetitions);
    for (const long long size : sizes) {
        double bare = std::numeric_limits<double>::max();
        double runner = std::numeric_limits<double>::max();
        for (int i = 0; i < Repetitions; ++i) {
            long long bareTotal = 0, runnerTotal = 0;
            bare = std::min(bare, bareRun(size, &bareTotal));
            runner = std::min(runner, runnerRun(size, &runnerTotal));
            if (bareTotal != size || runnerTotal != size) {
                std::fprintf(stderr, "short output: bare %lld, runner %lld of %lld bytes\n", bareTotal,
                             runnerTotal, size);
                return 1;
            }
        }
        bareBest.push_back(bare);
        runnerBest.push_back(runner);
        std::printf("%8lld %12.3f %12.3f %7.2fx\n", size / MiB, bare, runner, runner / bare);
    }
    for (size_t i = 1; i < sizes.size(); ++i) {
        std::printf("growth %lld -> %lld MiB: runner %.2fx, bare %.2fx\n", sizes[i - 1] / MiB, sizes[i] / MiB,
                    runnerBest[i] / runnerBest[i - 1], bareBest[i] / bareBest[i - 1]);
    }
    return 0;
}
