// Start-up of the real program (build/quorvel) on an X display (an Xvfb of the benchmark's own),
// against a bare Qt Widgets window of the same size with a one-item menu bar and one text label.
// Two moments, both seen from the X server by this process, so both sides are timed alike: the map
// of the top-level window (the frame's, under a window manager), and the first drawing into the
// program's window (what the user first sees). Measured without a window manager and under openbox.
// Within each pair the side that starts first alternates; the figures are medians of the paired
// ratios, with the minimum.
#include "fixtures/window_manager.h"
#include "fixtures/xvfb_display.h"
#include "paired_ratios.h"
#include "runner/argument_vector.h"
#include "x_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int Pairs = 25;

struct Start {
    double mapped = -1;
    double painted = -1;
};

// Seconds from starting the program to its window's map and first drawing.
Start startOnce(XWatch &watch, const QString &program) {
    const ArgumentVector argv(QStringList{program});
    watch.drain();
    Start start;
    const double started = monotonicNow();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv.program(), nullptr, nullptr, argv.data(), environ) != 0)
        return start;
    const double deadline = started + 30;
    xcb_window_t window = 0;
    while (start.painted < 0) {
        xcb_generic_event_t *event = watch.next(deadline);
        if (!event)
            break;
        const double now = monotonicNow();
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY && !window) {
            // The program's own window; the toolkit's helper windows are 1 x 1 and never shown.
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (!created->override_redirect && created->width >= 100 && created->parent == watch.root()) {
                window = created->window;
                watch.watchDrawing(window, true);
            }
        } else if (type == XCB_MAP_NOTIFY && start.mapped < 0) {
            if (!reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
                start.mapped = now - started;
        } else if (watch.isDrawing(event) && XWatch::drawnWindow(event) == window && window) {
            start.painted = now - started;
        }
        std::free(event);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return start;
}

// One series of alternating pairs; false when a window was not mapped or painted.
bool series(XWatch &watch, const QString &program, const QString &bare, const char *title) {
    std::printf("\n%s\n", title);
    // Warm the file cache for both.
    startOnce(watch, program);
    startOnce(watch, bare);
    std::vector<double> mapRatios, paintRatios, programMaps, programPaints, bareMaps, barePaints;
    for (int pair = 1; pair <= Pairs; ++pair) {
        Start a, b;
        if (pair % 2) {
            a = startOnce(watch, program);
            b = startOnce(watch, bare);
        } else {
            b = startOnce(watch, bare);
            a = startOnce(watch, program);
        }
        if (a.mapped < 0 || b.mapped < 0 || a.painted < 0 || b.painted < 0) {
            std::fprintf(stderr, "pair %d: a window was not mapped or not painted\n", pair);
            return false;
        }
        programMaps.push_back(a.mapped);
        programPaints.push_back(a.painted);
        bareMaps.push_back(b.mapped);
        barePaints.push_back(b.painted);
        mapRatios.push_back(a.mapped / b.mapped);
        paintRatios.push_back(a.painted / b.painted);
        std::printf("pair %2d (%s first): program map %.1f ms, paint %.1f ms | bare map %.1f ms, paint %.1f "
                    "ms | %.3fx, %.3fx\n",
                    pair, pair % 2 ? "program" : "bare", a.mapped * 1000, a.painted * 1000, b.mapped * 1000,
                    b.painted * 1000, mapRatios.back(), paintRatios.back());
        std::fflush(stdout);
    }
    std::printf(
        "medians: program map %.1f ms, first paint %.1f ms; bare window map %.1f ms, first paint %.1f "
        "ms\n",
        median(programMaps) * 1000, median(programPaints) * 1000, median(bareMaps) * 1000,
        median(barePaints) * 1000);
    std::printf("ratio program / bare window, median of %d paired ratios: map %.3fx (minimum %.3fx); first "
                "paint %.3fx (minimum %.3fx, target <= 1.1x)\n",
                Pairs, median(mapRatios), minimum(mapRatios), median(paintRatios), minimum(paintRatios));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QDir here(QCoreApplication::applicationDirPath());
    const QString program = QDir::cleanPath(here.filePath(QStringLiteral("../quorvel")));
    const QString bare = here.filePath(QStringLiteral("startup_bare_child"));
    if (!QFile::exists(program) || !QFile::exists(bare)) {
        std::fprintf(stderr, "the program or the yardstick is not built\n");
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
    std::printf("display: Xvfb %s, 1920x1200x24\n", qPrintable(display.name()));
    if (!series(watch, program, bare, "no window manager"))
        return 1;
    const WindowManager manager(display.name());
    if (!manager.isRunning())
        return 1;
    return series(watch, program, bare, "under openbox") ? 0 : 1;
}
