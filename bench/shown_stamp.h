#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

// At the first turn of the event loop after the window was shown, prints the moment on the monotonic
// clock (which the benchmark shares with its children) and quits.
inline void printShownAndQuit() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
