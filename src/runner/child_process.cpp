#include "runner/child_process.h"

#include "runner/argument_vector.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

extern char **environ;

namespace {

// How often a child that outlived its run is looked at.
constexpr int LateReapIntervalMs = 100;

int statusOf(int waitStatus) {
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : WEXITSTATUS(waitStatus);
}

enum class Reap { Running, Reaped, Gone };

Reap tryReap(pid_t pid, int &status, int flags) {
    int waitStatus = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &waitStatus, flags);
        if (r == pid) {
            status = statusOf(waitStatus);
            return Reap::Reaped;
        }
        if (r == 0)
            return Reap::Running;
        if (errno != EINTR)
            return Reap::Gone;
    }
}

// Parented to the application object, so one still waiting at exit is deleted with it.
class LateReaper : public QObject {
public:
    LateReaper(pid_t pid, QDeadlineTimer killAt, std::function<void(int)> onExit)
        : QObject(QCoreApplication::instance()), m_pid(pid), m_killAt(killAt), m_onExit(std::move(onExit)) {
        connect(&m_timer, &QTimer::timeout, this, &LateReaper::look);
        m_timer.start(LateReapIntervalMs);
    }

private:
    void look() {
        if (!m_killAt.isForever() && m_killAt.hasExpired()) {
            kill(m_pid, SIGKILL);
            m_killAt = QDeadlineTimer(QDeadlineTimer::Forever);
        }
        int status = 0;
        const Reap reap = tryReap(m_pid, status, WNOHANG);
        if (reap == Reap::Running)
            return;
        m_timer.stop();
        if (reap == Reap::Reaped)
            m_onExit(status);
        deleteLater();
    }

    pid_t m_pid;
    QDeadlineTimer m_killAt;
    std::function<void(int)> m_onExit;
    QTimer m_timer;
};

} // namespace

pid_t child_process::spawn(const QStringList &arguments, int writeFd) {
    const ArgumentVector argv(arguments);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    // The dup2s come before the open so a pipe end that happens to be fd 0 is copied before it is
    // replaced. Closing everything from 3 on keeps out what lacks FD_CLOEXEC (sound-server sockets,
    // the playing video, descriptors that libraries open), and with it the pipe's own ends.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    // A tool starts with no signal blocked and every signal at its default action, whatever the
    // calling thread blocks or ignores (after playback, the window thread blocks SIGPIPE).
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    pid_t pid = -1;
    if (posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, writeFd, STDOUT_FILENO) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, writeFd, STDERR_FILENO) == 0 &&
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0) {
        if (posix_spawnp(&pid, argv.program(), &actions, &attributes, argv.data(), environ) != 0)
            pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::optional<int> child_process::reapWithin(pid_t pid, int ms) {
    // The kernel closes an exiting child's descriptors a moment before the child can be reaped, so
    // a child whose stream has just ended is given a short while.
    const QDeadlineTimer deadline(ms);
    for (;;) {
        int status = 0;
        const Reap reap = tryReap(pid, status, WNOHANG);
        if (reap == Reap::Reaped)
            return status;
        if (reap == Reap::Gone || deadline.hasExpired())
            return std::nullopt;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

void child_process::reapLater(pid_t pid, QDeadlineTimer killAt, std::function<void(int status)> onExit) {
    if (QCoreApplication::instance()) {
        new LateReaper(pid, killAt, std::move(onExit));
        return;
    }
    if (!killAt.isForever()) {
        const qint64 left = killAt.remainingTimeNSecs();
        const timespec wait{time_t(left / 1000000000), long(left % 1000000000)};
        nanosleep(&wait, nullptr);
        kill(pid, SIGKILL);
    }
    int status = 0;
    if (tryReap(pid, status, 0) == Reap::Reaped)
        onExit(status);
}
