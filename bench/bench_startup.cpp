// Start-up of the real program (build/quorvel) until its main window is mapped on an X display (an
// Xvfb of the benchmark's own, no window manager), against a bare Qt Widgets window of the same size
// with a one-item menu bar and one text label. The map is seen by the X server's own notification to
// this process, so both sides are timed alike. Runs alternate; the figure is the median of the paired
// ratios, with the minimum.
#include "fixtures/xvfb_display.h"
#include "paired_ratios.h"
#include "runner/argument_vector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

extern char **environ;

namespace {

constexpr int Pairs = 15;

double monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Told of every window mapped on the root window, as a window manager is.
class MapWatch {
public:
    explicit MapWatch(const QByteArray &display) : m_connection(xcb_connect(display.constData(), nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    bool ready() const { return m_ready; }
    void drain() {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }
    // The moment the next top-level window (not a menu or tooltip) is mapped; negative on timeout.
    double waitForMap(double timeoutSeconds) {
        const double deadline = monotonicNow() + timeoutSeconds;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (monotonicNow() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                    !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
                std::free(event);
                if (mapped)
                    return monotonicNow();
            }
            poll(&fd, 1, 5);
        }
        return -1;
    }

private:
    xcb_connection_t *m_connection;
    bool m_ready = false;
};

// Seconds from starting the program to its window's map; negative on failure.
double startOnce(MapWatch &watch, const QString &program) {
    const ArgumentVector argv(QStringList{program});
    watch.drain();
    const double started = monotonicNow();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv.program(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    const double mapped = watch.waitForMap(30);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return mapped < 0 ? -1 : mapped - started;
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
    MapWatch watch(display.name().toLocal8Bit());
    if (!watch.ready()) {
        std::fprintf(stderr, "no connection to %s\n", qPrintable(display.name()));
        return 1;
    }
    std::printf("display: Xvfb %s, 1920x1200x24, no window manager\n", qPrintable(display.name()));
    // Warm the file cache for both.
    startOnce(watch, program);
    startOnce(watch, bare);
    std::vector<double> ratios, programTimes, bareTimes;
    for (int pair = 1; pair <= Pairs; ++pair) {
        const double a = startOnce(watch, program);
        const double b = startOnce(watch, bare);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "pair %d: a window was not mapped\n", pair);
            return 1;
        }
        programTimes.push_back(a);
        bareTimes.push_back(b);
        ratios.push_back(a / b);
        std::printf("pair %2d: program %.1f ms, bare window %.1f ms, ratio %.3fx\n", pair, a * 1000, b * 1000,
                    ratios.back());
    }
    std::printf("median start-up until mapped: program %.1f ms, bare window %.1f ms\n",
                median(programTimes) * 1000, median(bareTimes) * 1000);
    std::printf(
        "ratio program / bare window, median of %d paired ratios: %.3fx (minimum %.3fx, target <= 1.1x)\n",
        Pairs, median(ratios), minimum(ratios));
    return 0;
}
