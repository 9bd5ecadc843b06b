#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

// Runs one command line as a child process (never through a shell) and hands back everything it
// wrote to stdout and stderr, merged in write order. The child gets stdin from /dev/null and no
// descriptor of the program but 0, 1 and 2. Always held by std::shared_ptr: a run keeps its
// instance alive even when the owner lets go of it from inside an event handler.
class DOSOutputs : public QObject, public std::enable_shared_from_this<DOSOutputs> {
    Q_OBJECT
protected:
    // Only Create() (or a subclass's own factory) can name the key, so no instance can live
    // outside a shared_ptr.
    struct Key {
        explicit Key() = default;
    };

public:
    explicit DOSOutputs(Key) {}
    static std::shared_ptr<DOSOutputs> Create() { return std::make_shared<DOSOutputs>(Key{}); }

    void setCommandLine(const QString &DosCommand);
    QString CommandLine() const;
    // All output of the last run that started a process.
    QString Outputs() const;
    // Runs the command line (a non-empty argument replaces it first) and returns its output as soon
    // as the stream has ended, that is once every process holding the pipe's write end (the child
    // and whatever inherited it) has closed it; it never waits for the child itself. Empty text, no
    // event and Outputs untouched when there is nothing to run or the process cannot be started.
    // Called again on the same instance while it runs, it does nothing and returns empty text.
    // An exception from a handler ends the run on its way to the caller: the read end is closed
    // (the child gets EPIPE on its next write) and the child is reaped once it exits.
    QString ExecuteCommand(const QString &CommandLine = QString());
    // Exit status of the last ExecuteCommand: the exit code, or 128 + signal number when the child
    // was killed by a signal. Set when ExecuteCommand returns for a child that has exited by then
    // (a child ending its stream by exiting is waited for briefly); a child still running then is
    // reaped from the event loop once it exits, and its status appears here unless another run has
    // begun. nullopt until then, and when the run started nothing.
    std::optional<int> ExitCode() const;
    // Ends the running child: SIGTERM at once, SIGKILL once a grace of about 2 s has passed with
    // the child still there. Returns at once; the run then ends as usual (its last empty event,
    // the reaping). Safe from inside a ReceiveOutputs handler; does nothing between runs.
    void Stop();
    // True from the start of a child until its ExecuteCommand returns.
    bool IsRunning() const;

signals:
    // One event per read of at most 256 bytes, then one with empty text at the end of the output.
    // A character the stream ends inside of arrives as U+FFFD in an event of its own before that.
    // Whatever a handler writes into the text is ignored.
    void ReceiveOutputs(QString &CommandOutputs);

private:
    enum class Stopping { No, Terminated, Killed };
    void killAfterGrace();
    void endRun(int readFd, bool streamEnded);

    QString m_commandLine;
    QString m_outputs;
    std::optional<int> m_exitCode;
    bool m_running = false;
    pid_t m_pid = -1;
    // Counts calls of ExecuteCommand, so a late Stop timer or a late reaping knows its own run.
    quint64 m_run = 0;
    Stopping m_stopping = Stopping::No;
    QDeadlineTimer m_killDeadline;
};
