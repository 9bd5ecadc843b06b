// Loading a video as the user waits for it: the real program (build/quorvel) on an Xvfb display of
// the benchmark's own, "Load Video" clicked, the file's path typed into the open dialog, and from
// the Return key (pressed through the X server) to the visible result: the source sizes shown in
// their labels, and the video canvas shown. Both moments are read from the screen: every drawing
// the server reports is followed by a read of the two areas, and each moment is the first from
// which its area stays as it ends. Against running the program's two ffprobe command lines
// directly, one after the other, read to their ends. A fresh program for every pair (the load a
// user gets); the side that runs first alternates. The figures are medians of the paired ratios,
// with the minimum (target: at most 1.15x).
#include "fixtures/bare_run.h"
#include "fixtures/media.h"
#include "fixtures/xvfb_display.h"
#include "paired_ratios.h"
#include "program_driver.h"
#include "x_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int Pairs = 15;

// Screen areas in the main window's coordinates: the source width and height labels (below the
// menu bar, whatever its height), and a part of the video area that the canvas covers.
constexpr int SizesLeft = 80, SizesTop = 105, SizesWidth = 154, SizesHeight = 63;
constexpr int CanvasLeft = 40, CanvasTop = 200, CanvasWidth = 300, CanvasHeight = 150;

struct Load {
    double sizesShown = -1;
    double canvasShown = -1;
};

struct Sample {
    double at;
    std::vector<uint8_t> sizes, canvas;
};

// The first sample from which the area stays as it is in the last one.
template <typename Area> double settledAt(const std::vector<Sample> &samples, Area area) {
    const std::vector<uint8_t> &last = area(samples.back());
    double at = samples.back().at;
    for (auto it = samples.rbegin(); it != samples.rend() && area(*it) == last; ++it)
        at = it->at;
    return at;
}

Load loadInProgram(XWatch &watch, const QString &program, const QString &video) {
    Load load;
    driver::Program child(program);
    const QString window = driver::waitForWindow(QStringLiteral("^Quorvel$"), 15000);
    int x = 0, y = 0, width = 0, height = 0;
    if (window.isEmpty() || !watch.geometry(window.toUInt(), x, y, width, height)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return load;
    }
    QThread::msleep(300);
    std::vector<Sample> samples;
    const auto sample = [&](double at) {
        samples.push_back({at, watch.pixels(x + SizesLeft, y + SizesTop, SizesWidth, SizesHeight),
                           watch.pixels(x + CanvasLeft, y + CanvasTop, CanvasWidth, CanvasHeight)});
    };
    sample(0);
    const Sample before = samples.back();
    samples.clear();
    driver::clickIn(window, driver::LoadVideoX, driver::ToolbarY);
    if (driver::waitForWindow(QStringLiteral("^Open Video$"), 10000).isEmpty()) {
        std::fprintf(stderr, "the open dialog did not appear\n");
        return load;
    }
    driver::type(video);
    QThread::msleep(300);
    watch.drain();
    const double pressed = monotonicNow();
    watch.pressKey(watch.returnKey());
    // The load has ended once the screen has been still for a second.
    double lastDrawing = pressed;
    const double deadline = pressed + 60;
    while (monotonicNow() < deadline) {
        xcb_generic_event_t *event = watch.next(lastDrawing + 1.0);
        if (!event)
            break;
        const bool drawing = watch.isDrawing(event);
        std::free(event);
        if (!drawing)
            continue;
        watch.drain();
        lastDrawing = monotonicNow();
        sample(lastDrawing - pressed);
    }
    sample(monotonicNow() - pressed);
    child.end();
    // A key lost on its way (the dialog not yet focused) loads nothing: no figure.
    if (samples.size() < 2 || samples.back().sizes == before.sizes || samples.back().canvas == before.canvas)
        return load;
    load.sizesShown =
        settledAt(samples, [](const Sample &s) -> const std::vector<uint8_t> & { return s.sizes; });
    load.canvasShown =
        settledAt(samples, [](const Sample &s) -> const std::vector<uint8_t> & { return s.canvas; });
    return load;
}

// The program's two command lines, run directly one after the other.
double bareLoad(const QString &ffprobe, const QString &video) {
    const double started = monotonicNow();
    bareRun({ffprobe, QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=width,height:stream_side_data=rotation"), QStringLiteral("-of"),
             QStringLiteral("default=noprint_wrappers=1"), video});
    bareRun({ffprobe, QStringLiteral("-hide_banner"), QStringLiteral("-stats"), QStringLiteral("-i"), video});
    return monotonicNow() - started;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QDir build(
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(".."))));
    const QString program = build.filePath(QStringLiteral("quorvel"));
    // The program runs the tools of its own folder.
    const QString ffprobe = build.filePath(QStringLiteral("ffprobe"));
    if (!QFile::exists(program) || !QFile::exists(ffprobe)) {
        std::fprintf(stderr, "the program is not built: %s\n", qPrintable(program));
        return 1;
    }
    const XvfbDisplay display;
    if (!display.makeCurrent())
        return 1;
    XWatch watch(display.name().toLocal8Bit());
    if (!watch.ready()) {
        std::fprintf(stderr, "no connection to %s, or no DAMAGE or XTEST there\n",
                     qPrintable(display.name()));
        return 1;
    }
    watch.watchDrawing(watch.root(), false);
    std::printf("display: Xvfb %s, 1920x1200x24, no window manager\n", qPrintable(display.name()));
    QTemporaryDir dir;
    const QString video = testmedia::makeVideo(dir.path(), QStringLiteral("a.mp4"), {1920, 1080, 5, true});
    if (video.isEmpty()) {
        std::fprintf(stderr, "could not make the test video\n");
        return 1;
    }
    std::printf("1920x1080, 5 s, h264 with AAC sound\n");
    std::vector<double> sizesRatios, canvasRatios, sizes, canvas, bare;
    for (int pair = 1; pair <= Pairs; ++pair) {
        Load load;
        double direct = 0;
        for (int attempt = 1; attempt <= 3 && load.canvasShown < 0; ++attempt) {
            if (attempt > 1)
                std::printf("pair %2d: the load showed nothing; again\n", pair);
            if (pair % 2) {
                load = loadInProgram(watch, program, video);
                direct = bareLoad(ffprobe, video);
            } else {
                direct = bareLoad(ffprobe, video);
                load = loadInProgram(watch, program, video);
            }
        }
        if (load.sizesShown <= 0 || load.canvasShown <= 0) {
            std::fprintf(stderr, "pair %d: the load showed nothing\n", pair);
            return 1;
        }
        sizes.push_back(load.sizesShown);
        canvas.push_back(load.canvasShown);
        bare.push_back(direct);
        sizesRatios.push_back(load.sizesShown / direct);
        canvasRatios.push_back(load.canvasShown / direct);
        std::printf(
            "pair %2d (%s first): sizes shown %.1f ms, canvas shown %.1f ms | the two ffprobe runs %.1f ms "
            "| %.3fx, %.3fx\n",
            pair, pair % 2 ? "program" : "ffprobe", load.sizesShown * 1000, load.canvasShown * 1000,
            direct * 1000, sizesRatios.back(), canvasRatios.back());
        std::fflush(stdout);
    }
    std::printf("medians: sizes shown %.1f ms, canvas shown %.1f ms, the two ffprobe runs %.1f ms\n",
                median(sizes) * 1000, median(canvas) * 1000, median(bare) * 1000);
    std::printf("ratio program / ffprobe runs, median of %d paired ratios: to the sizes shown %.3fx (minimum "
                "%.3fx); to the canvas shown %.3fx (minimum %.3fx, target <= 1.15x)\n",
                Pairs, median(sizesRatios), minimum(sizesRatios), median(canvasRatios),
                minimum(canvasRatios));
    return 0;
}
