#include "runner/dos_outputs.h"
#include "runner/argument_vector.h"

#include "runner/command_line.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr qsizetype ReadSize = 256;
// How long a stopped child may take to end after SIGTERM before it gets SIGKILL.
constexpr int StopGraceMs = 2000;

// Starts the program with stdout and stderr on writeFd and stdin from /dev/null; -1 on failure.
pid_t spawnChild(const QStringList &arguments, int writeFd) {
    const ArgumentVector argv(arguments);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    // The dup2s come before the open so a pipe end that happens to be fd 0 is copied before it is
    // replaced; dup2 leaves the copies without FD_CLOEXEC, the originals close at exec.
    pid_t pid = -1;
    if (posix_spawn_file_actions_adddup2(&actions, writeFd, STDOUT_FILENO) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, writeFd, STDERR_FILENO) == 0 &&
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0) {
        if (posix_spawnp(&pid, argv.program(), &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::optional<int> waitForChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

void DOSOutputs::setCommandLine(const QString &DosCommand) {
    m_commandLine = DosCommand;
}

QString DOSOutputs::CommandLine() const {
    return m_commandLine;
}

QString DOSOutputs::Outputs() const {
    return m_outputs;
}

std::optional<int> DOSOutputs::ExitCode() const {
    return m_exitCode;
}

bool DOSOutputs::IsRunning() const {
    return m_running;
}

void DOSOutputs::Stop() {
    if (!m_running || m_stopping != Stopping::No)
        return;
    kill(m_pid, SIGTERM);
    m_stopping = Stopping::Terminated;
    m_killDeadline.setRemainingTime(StopGraceMs);
    // The read loop escalates on its own while it waits; the timer covers the time it is not
    // waiting, such as a nested run started from a handler of this one.
    QTimer::singleShot(StopGraceMs, this, [this, run = m_run] {
        if (m_running && m_run == run)
            killIfDue();
    });
}

// The child is never reaped before its run ends, so m_pid still names it (or its zombie).
void DOSOutputs::killIfDue() {
    if (m_stopping == Stopping::Terminated && m_killDeadline.hasExpired()) {
        kill(m_pid, SIGKILL);
        m_stopping = Stopping::Killed;
    }
}

QString DOSOutputs::ExecuteCommand(const QString &CommandLine) {
    if (m_running)
        return QString();
    // A handler may drop the owner's last reference; the run must still finish on a live object.
    const std::shared_ptr<DOSOutputs> self = shared_from_this();

    if (!CommandLine.isEmpty())
        m_commandLine = CommandLine;
    m_exitCode.reset();
    if (m_commandLine.isEmpty())
        return QString();
    const QStringList arguments = SplitCommandLine(m_commandLine);
    if (arguments.isEmpty())
        return QString();

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return QString();
    const int readFd = fds[0];
    const pid_t pid = spawnChild(arguments, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(readFd);
        return QString();
    }

    m_running = true;
    m_pid = pid;
    ++m_run;
    m_stopping = Stopping::No;
    m_outputs.clear();
    // One decoder for the whole run, so a character split between two reads comes out whole.
    QStringDecoder decoder(QStringDecoder::System);
    char buffer[ReadSize];
    // One buffer for every event instead of a new string per read.
    QString chunk;
    for (;;) {
        if (m_stopping == Stopping::Terminated) {
            // A stopped child that ignores SIGTERM must not hold the loop past the grace.
            pollfd ready{readFd, POLLIN, 0};
            const int waited = poll(&ready, 1, int(m_killDeadline.remainingTime()));
            if (waited < 0 && errno == EINTR)
                continue;
            if (waited == 0) {
                killIfDue();
                continue;
            }
        }
        const ssize_t n = read(readFd, buffer, ReadSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        chunk.resize(decoder.requiredSpace(n));
        QChar *end = decoder.appendToBuffer(chunk.data(), QByteArrayView(buffer, n));
        chunk.truncate(end - chunk.constData());
        m_outputs += chunk;
        emit ReceiveOutputs(chunk);
    }
    QString last;
    emit ReceiveOutputs(last);

    close(readFd);
    m_exitCode = waitForChild(pid);
    m_pid = -1;
    m_running = false;
    return m_outputs;
}
