#include "runner/dos_outputs.h"

#include "runner/child_process.h"
#include "runner/command_line.h"

#include <QByteArray>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr qsizetype ReadSize = 256;
// How long a stopped child may take to end after SIGTERM before it gets SIGKILL.
constexpr int StopGraceMs = 2000;
// How long a child whose stream has ended may take to become reapable before it is left to the
// event loop; ffmpeg's tools end their stream by exiting, well within this.
constexpr int ExitAfterStreamMs = 100;

// The locale's decoder, one for a whole run so that a character split between two reads comes out
// whole, which can also give up the start of a character the stream ended inside of.
class RunDecoder : public QStringDecoder {
public:
    RunDecoder() : QStringDecoder(QStringDecoder::System) {}
    QString flush() {
        if (state.remainingChars == 0)
            return QString();
        resetState();
        return QString(QChar::ReplacementCharacter);
    }
};

template <typename F> class ScopeExit {
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;

private:
    F m_f;
};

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
    QTimer::singleShot(StopGraceMs, Qt::PreciseTimer, this, [this, run = m_run] {
        if (m_running && m_run == run)
            killAfterGrace();
    });
}

// Called once the grace has passed. The child is never reaped before its run ends, so m_pid
// still names it (or its zombie).
void DOSOutputs::killAfterGrace() {
    if (m_stopping == Stopping::Terminated) {
        kill(m_pid, SIGKILL);
        m_stopping = Stopping::Killed;
    }
}

// Every way out of a run that started a child: the read end closed, the child reaped now or left
// to be reaped later, the instance idle again.
void DOSOutputs::endRun(int readFd, bool streamEnded) {
    close(readFd);
    const pid_t pid = std::exchange(m_pid, -1);
    m_running = false;
    m_exitCode = child_process::reapWithin(pid, streamEnded ? ExitAfterStreamMs : 0);
    if (m_exitCode)
        return;
    const QDeadlineTimer killAt =
        m_stopping == Stopping::Terminated ? m_killDeadline : QDeadlineTimer(QDeadlineTimer::Forever);
    child_process::reapLater(pid, killAt, [self = QPointer<DOSOutputs>(this), run = m_run](int status) {
        if (self && self->m_run == run)
            self->m_exitCode = status;
    });
}

QString DOSOutputs::ExecuteCommand(const QString &CommandLine) {
    if (m_running)
        return QString();
    // A handler may drop the owner's last reference; the run must still finish on a live object.
    const std::shared_ptr<DOSOutputs> self = shared_from_this();

    ++m_run;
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
    const pid_t pid = child_process::spawn(arguments, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(readFd);
        return QString();
    }

    m_running = true;
    m_pid = pid;
    m_stopping = Stopping::No;
    m_outputs.clear();
    bool streamEnded = false;
    // A handler that throws leaves the instance as reusable as a run that ended.
    const ScopeExit cleanup([&] { endRun(readFd, streamEnded); });

    RunDecoder decoder;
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
                killAfterGrace();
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
    chunk = decoder.flush();
    if (!chunk.isEmpty()) {
        m_outputs += chunk;
        emit ReceiveOutputs(chunk);
    }
    QString last;
    emit ReceiveOutputs(last);
    streamEnded = true;
    return m_outputs;
}
