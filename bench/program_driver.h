#pragma once

// Drives the real program on an X display as a user does, with xdotool: windows found by title,
// clicks on the main window's toolbar labels, text typed into a dialog.
#include "fixtures/media.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

namespace driver {

// Toolbar label centres in the main window's client area, as laid out at its start-up size (751
// pixels high without a window manager's frame). The toolbar keeps its distance from the bottom.
constexpr int ToolbarY = 683;
constexpr int LoadVideoX = 84;
constexpr int RunVideoX = 188;
constexpr int CropVideoX = 628;
inline int toolbarY(int clientHeight) {
    return clientHeight - (751 - ToolbarY);
}

// The real program as a child process, ended (asked, then killed) at the latest with the object.
struct Program {
    explicit Program(const QString &path,
                     QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel,
                     const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(channels);
        process.start(path, {});
    }
    ~Program() { end(); }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    void end() {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }

    QProcess process;
};

inline QString xdotool(const QStringList &arguments) {
    return testmedia::runTool(QStringLiteral("xdotool"), arguments).trimmed();
}

// Waits until a visible window of that title exists; its id, or empty text.
inline QString waitForWindow(const QString &title, int timeoutMs) {
    QElapsedTimer t;
    for (t.start();; QThread::msleep(20)) {
        const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), title})
                               .section(QLatin1Char('\n'), 0, 0);
        if (!id.isEmpty() || t.elapsed() >= timeoutMs)
            return id;
    }
}

// Waits until no visible window of that title is left; false on timeout.
inline bool waitForNoWindow(const QString &title, int timeoutMs) {
    QElapsedTimer t;
    for (t.start(); t.elapsed() < timeoutMs; QThread::msleep(20))
        if (waitForWindow(title, 0).isEmpty())
            return true;
    return false;
}

// A click at a point of a window's client area.
inline void clickIn(const QString &window, int x, int y) {
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
             QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

inline void type(const QString &text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"), text});
}

} // namespace driver
