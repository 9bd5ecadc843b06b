// Times a stream-copy join of three 60 s 1280 x 720 sections through the joiner window ("Join All
// Sections", from ffmpeg's start to the closing box) against the same ffmpeg command line run
// directly and read to its end. ffmpeg is started through a small wrapper that notes the moment it
// hands over to ffmpeg, on both sides alike. The window's pause before ffmpeg (list file and wait)
// is reported apart. Runs alternate; the median and the minimum of the paired ratios are printed.
#include "fixtures/bare_run.h"
#include "fixtures/media.h"
#include "joiner/join_fixture.h"
#include "joiner/join_rules.h"
#include "paired_ratios.h"
#include "runner/command_line.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// With 21 pairs the window side goes first in 11 of them and the direct side in 10.
constexpr int Pairs = 21;

// Wall-clock time, because it is subtracted from the stamp that `date` writes in another process
// and both must count from the same epoch. A monotonic clock would not match it.
qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The moment the wrapper handed over to ffmpeg, or -1.
qint64 stampNs(const QString &stampFile) {
    QFile file(stampFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // An empty or half-written stamp does not parse, so it gives -1 just as a missing file does.
    const qint64 ns = file.readAll().trimmed().toLongLong(&ok);
    return ok ? ns : -1;
}

} // namespace

int main(int argc, char **argv) {
    // QApplication reads this variable when it is constructed, so the default has to be set before
    // that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir d(dir.path());

    QStringList sections;
    for (const char *name : {"A.mp4", "B.mp4", "C.mp4"}) {
        sections << testmedia::makeVideo(dir.path(), QString::fromLatin1(name),
                                         testmedia::VideoSpec{1280, 720, 60, true});
        if (sections.constLast().isEmpty()) {
            std::fprintf(stderr, "could not make the sections\n");
            return 1;
        }
    }
    const QString tools = testmedia::makeToolFolder(d.filePath(QStringLiteral("tools")));
    const QString stamp = d.filePath(QStringLiteral("stamp"));
    // `exec` replaces the shell with ffmpeg, so the process that was started is the one that ends
    // with ffmpeg's own exit status, and "$@" hands the arguments on unsplit. The stamp is written
    // before that, which keeps the shell's own start out of both timings.
    testmedia::writeScript(tools, QStringLiteral("ffmpeg"),
                           QStringLiteral("date +%s%N > '") + stamp +
                               QStringLiteral("'; exec '" QUORVEL_SYSTEM_FFMPEG "' \"$@\""));
    const QString ffmpeg = QDir(tools).filePath(QStringLiteral("ffmpeg"));

    JoinFixture f(tools, d.filePath(QStringLiteral("cache")));
    for (const QString &section : sections)
        f.add(section);
    const QString windowOut = d.filePath(QStringLiteral("window.mp4"));
    qint64 joiningAt = 0;
    // Only this exact caption sets the time; the label's other changes leave it alone. Each join
    // overwrites the value of the one before.
    QObject::connect(f.window->Label3[6], &forms::Label::Change, f.window, [&] {
        if (f.window->Label3[6]->Caption() == QLatin1String("Process: Joining Your Videos..."))
            joiningAt = nowNs();
    });

    const QString list = d.filePath(QStringLiteral("bare-files.txt"));
    {
        // The block closes the file, and so flushes it, before any ffmpeg reads the list.
        QFile file(list);
        if (!file.open(QIODevice::WriteOnly) || file.write(*join_rules::ConcatListText(sections)) < 0)
            return 1;
    }
    const QString bareOut = d.filePath(QStringLiteral("bare.mp4"));
    // The wrapper's path goes in here, so the direct run leaves a stamp too.
    const QStringList bareArguments = SplitCommandLine(join_rules::ConcatCommandLine(ffmpeg, list, bareOut));

    std::vector<double> ratios, windowTimes, bareTimes, pauses;
    for (int i = 0; i < Pairs; ++i) {
        double window = -1, bare = -1;
        for (int side = 0; side < 2; ++side) {
            // Without this, a run that never reached the wrapper would be timed from the previous
            // run's stamp.
            QFile::remove(stamp);
            // For i = 0, side 0 is the window; for i = 1, side 0 is the direct run. Either way
            // each side runs once a pair.
            const bool windowSide = (side == 0) == (i % 2 == 0);
            if (windowSide) {
                QFile::remove(windowOut);
                f.dialogs.answerFile(windowOut);
                // The message list grows over the whole run, so a good join is one that adds
                // exactly one box, with the success text.
                const int boxes = f.dialogs.messages.size();
                f.join();
                const qint64 end = nowNs();
                if (f.dialogs.messages.size() != boxes + 1 ||
                    f.dialogs.messages.constLast().text !=
                        QLatin1String("Your Videos have been joined successfully.")) {
                    // value() gives an empty message when no box was added, where indexing would
                    // run past the end.
                    std::fprintf(stderr, "join %d failed: %s\n", i + 1,
                                 qPrintable(f.dialogs.messages.value(boxes).text));
                    return 1;
                }
                window = (end - stampNs(stamp)) / 1e9;
                pauses.push_back((stampNs(stamp) - joiningAt) / 1e9);
            } else {
                QFile::remove(bareOut);
                // The old output was removed just above, so a non-zero size can only come from
                // this run.
                if (bareRun(bareArguments) < 0 || !QFileInfo(bareOut).size())
                    return 1;
                bare = (nowNs() - stampNs(stamp)) / 1e9;
            }
        }
        windowTimes.push_back(window);
        bareTimes.push_back(bare);
        // A window time of 2.10 s against 2.00 s direct gives 1.05, right at the target.
        ratios.push_back(window / bare);
        std::printf("pair %2d: window %.3f s, direct %.3f s, ratio %.3fx (pause before ffmpeg %.3f s)\n",
                    i + 1, window, bare, window / bare, pauses.back());
    }
    std::printf("ffmpeg's start to the box, %d pairs: median window %.3f s, median direct %.3f s\n", Pairs,
                median(windowTimes), median(bareTimes));
    std::printf("paired ratio: median %.3fx, minimum %.3fx (target <= 1.05x)\n", median(ratios),
                minimum(ratios));
    // This time lies before the stamp, so it is not part of the ratio.
    std::printf("the window's pause before ffmpeg (list file, one-second wait, start): median %.3f s\n",
                median(pauses));
    return 0;
}
