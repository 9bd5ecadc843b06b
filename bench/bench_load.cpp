// Time from "Load Video" accepting a file until the value labels and sizes are set, against running
// the same two ffprobe command lines directly, alternating, in one run (target: at most 1.15x).
#include "fixtures/bare_run.h"
#include "fixtures/crop_editor_fixture.h"
#include "fixtures/media.h"
#include "paired_ratios.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString tools = testmedia::makeToolFolder(QDir(dir.path()).filePath(QStringLiteral("tools")));
    const QString a = testmedia::makeVideo(dir.path(), QStringLiteral("a.mp4"), {1920, 1080, 5, true});
    const QString b = QDir(dir.path()).filePath(QStringLiteral("b.mp4"));
    QFile::copy(a, b);
    const QString ffprobe = QDir(tools).filePath(QStringLiteral("ffprobe"));

    MainWindowFixture f(tools);
    constexpr int Repetitions = 21;
    std::vector<double> loads, bare;
    for (int i = 0; i < Repetitions; ++i) {
        // Alternate the file so that every load changes the path box and probes.
        const QString file = i % 2 ? a : b;
        QElapsedTimer timer;
        timer.start();
        f.load(file);
        loads.push_back(timer.nsecsElapsed() / 1e6);
        if (f.form->MarkerCanvas()->width() != 1920 || f.caption(3) != QStringLiteral("1,080")) {
            std::fprintf(stderr, "the load did not set the size\n");
            return 1;
        }
        timer.restart();
        bareRun({ffprobe, "-v", "error", "-show_entries", "stream=width,height", "-of",
                 "default=noprint_wrappers=1", file});
        bareRun({ffprobe, "-hide_banner", "-stats", "-i", file});
        bare.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double l = median(loads), r = median(bare);
    std::printf(
        "load until labels and sizes are set (median of %d): %.1f ms; the two ffprobe runs: %.1f ms\n",
        Repetitions, l, r);
    std::printf("ratio %.3fx (target <= 1.15x)\n", l / r);
    return 0;
}
