#include "runner/dos_outputs.h"
#include "runner/argument_vector.h"

#include "runner/command_line.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr qsizetype ReadSize = 256;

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
    m_outputs.clear();
    // One decoder for the whole run, so a character split between two reads comes out whole.
    QStringDecoder decoder(QStringDecoder::System);
    char buffer[ReadSize];
    // One buffer for every event instead of a new string per read.
    QString chunk;
    for (;;) {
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
    m_running = false;
    return m_outputs;
}
