// Adding a section ("Add Video Section" released, the file chosen, the probe read and the bar,
// row and totals made) against running the same ffprobe command line directly, alternating in one
// run. Every add counts, the first too; the side that runs first alternates from pair to pair. The
// figure is the median of the paired ratios, with the minimum (target: at most 1.1x).
#include "fixtures/bare_run.h"
#include "fixtures/media.h"
#include "joiner/joiner_fixture.h"
#include "paired_ratios.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString tools = testmedia::makeToolFolder(QDir(dir.path()).filePath(QStringLiteral("tools")));
    const QString video =
        testmedia::makeVideo(dir.path(), QStringLiteral("section.mp4"), {1280, 720, 25, true});
    const QString ffprobe = QDir(tools).filePath(QStringLiteral("ffprobe"));

    constexpr int Pairs = 21;
    std::vector<double> ratios, adds, bare;
    JoinerFixture f(tools);
    auto addOnce = [&] {
        const int bars = f.window->Picture2.Count();
        QElapsedTimer timer;
        timer.start();
        f.add(video);
        const double ms = timer.nsecsElapsed() / 1e6;
        return f.window->Picture2.Count() == bars + 1 ? ms : -1;
    };
    auto bareOnce = [&] {
        QElapsedTimer timer;
        timer.start();
        bareRun(
            {ffprobe, QStringLiteral("-hide_banner"), QStringLiteral("-stats"), QStringLiteral("-i"), video});
        return timer.nsecsElapsed() / 1e6;
    };
    for (int i = 0; i < Pairs; ++i) {
        double add = 0, run = 0;
        if (i % 2) {
            run = bareOnce();
            add = addOnce();
        } else {
            add = addOnce();
            run = bareOnce();
        }
        if (add < 0) {
            std::fprintf(stderr, "the add made no section\n");
            return 1;
        }
        adds.push_back(add);
        bare.push_back(run);
        ratios.push_back(add / run);
    }
    std::printf("add a section: median %.1f ms; the bare ffprobe run: median %.1f ms\n", median(adds),
                median(bare));
    std::printf("ratio median %.3fx, minimum %.3fx over %d pairs (target <= 1.1x)\n", median(ratios),
                minimum(ratios), Pairs);
    return 0;
}
