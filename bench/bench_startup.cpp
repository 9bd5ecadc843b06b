// Time from process start until the main window is shown, against a bare Qt window program, in one
// run with alternating repetitions. Prints the medians and their ratio (target: at most 1.5x).
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Seconds from starting the child until it reports its window shown; negative on failure.
double startOnce(const QString &program, const QStringList &arguments = {}) {
    QProcess child;
    const double started = monotonicNow();
    child.start(program, arguments);
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return -1;
    const double shown = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
    return shown - started;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString form1 = QDir(dir).filePath(QStringLiteral("startup_form1_child"));
    const QString bare = QDir(dir).filePath(QStringLiteral("startup_bare_child"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    constexpr int Repetitions = 15;
    std::vector<double> form1Times, bareTimes, menuTimes;
    startOnce(form1); // warm the file cache for both
    startOnce(bare);
    for (int i = 0; i < Repetitions; ++i) {
        const double a = startOnce(form1);
        const double b = startOnce(bare);
        const double c = startOnce(bare, {QStringLiteral("--menu")});
        if (a < 0 || b < 0 || c < 0) {
            std::fprintf(stderr, "a start-up child failed\n");
            return 1;
        }
        form1Times.push_back(a);
        bareTimes.push_back(b);
        menuTimes.push_back(c);
    }
    const double a = median(form1Times), b = median(bareTimes);
    std::printf("start-up until shown (median of %d): main window %.1f ms, bare Qt window %.1f ms\n",
                Repetitions, a * 1000, b * 1000);
    std::printf("ratio %.2fx (target <= 1.50x)\n", a / b);
    const double c = median(menuTimes);
    std::printf("bare Qt window with a menu bar %.1f ms: ratio %.2fx\n", c * 1000, a / c);
    return 0;
}
