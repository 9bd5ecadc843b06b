// Times DOSOutputs::ExecuteCommand on a child writing a large output against a bare loop of
// 256-byte read() calls on the same kind of pipe from the same child. Runs alternate, and so does
// the side that starts a pair; the figure per size is the median of the paired ratios, with the
// minimum.
#include "fixtures/bare_run.h"
#include "fixtures/runner_tools.h"
#include "paired_ratios.h"
#include "runner/command_line.h"
#include "runner/dos_outputs.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr long long MiB = 1024 * 1024;
constexpr int Pairs = 9;

QStringList writerArguments(long long bytes) {
    return {fixtureToolPath("writer"), QStringLiteral("fill=%1").arg(bytes)};
}

// Seconds for one bare run; the byte count read goes to *total.
double bareRunSeconds(long long bytes, long long *total) {
    QElapsedTimer timer;
    timer.start();
    *total = bareRun(writerArguments(bytes));
    return timer.nsecsElapsed() / 1e9;
}

// Seconds for one ExecuteCommand, with a handler that looks at every event as a window would.
double runnerRun(long long bytes, long long *total) {
    auto runner = DOSOutputs::Create();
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
    std::vector<double> bareMedians, runnerMedians;
    std::printf("%8s %12s %12s %8s %8s   (medians of %d pairs)\n", "MiB", "bare s", "runner s", "ratio",
                "minimum", Pairs);
    for (const long long size : sizes) {
        std::vector<double> bare, runner, ratios;
        for (int pair = 0; pair < Pairs; ++pair) {
            long long bareTotal = 0, runnerTotal = 0;
            double b = 0, r = 0;
            if (pair % 2) {
                b = bareRunSeconds(size, &bareTotal);
                r = runnerRun(size, &runnerTotal);
            } else {
                r = runnerRun(size, &runnerTotal);
                b = bareRunSeconds(size, &bareTotal);
            }
            if (bareTotal != size || runnerTotal != size) {
                std::fprintf(stderr, "short output: bare %lld, runner %lld of %lld bytes\n", bareTotal,
                             runnerTotal, size);
                return 1;
            }
            bare.push_back(b);
            runner.push_back(r);
            ratios.push_back(r / b);
        }
        bareMedians.push_back(median(bare));
        runnerMedians.push_back(median(runner));
        std::printf("%8lld %12.3f %12.3f %7.2fx %7.2fx\n", size / MiB, bareMedians.back(),
                    runnerMedians.back(), median(ratios), minimum(ratios));
    }
    for (size_t i = 1; i < sizes.size(); ++i) {
        std::printf("growth %lld -> %lld MiB: runner %.2fx, bare %.2fx\n", sizes[i - 1] / MiB, sizes[i] / MiB,
                    runnerMedians[i] / runnerMedians[i - 1], bareMedians[i] / bareMedians[i - 1]);
    }
    return 0;
}
