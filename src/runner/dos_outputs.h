#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

// Runs one command line as a child process (never through a shell) and hands back everything it
// wrote to stdout and stderr, merged in write order. Always held by std::shared_ptr: a run keeps
// its instance alive even when the owner lets go of it from inside an event handler.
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
    // Runs the command line (a non-empty argument replaces it first) and returns its output once
    // the child has closed its end of the pipe and been reaped. Empty text, no event and Outputs
    // untouched when there is nothing to run or the process cannot be started. Called again on
    // the same instance while it runs, it does nothing and returns empty text.
    QString ExecuteCommand(const QString &CommandLine = QString());
    // Exit status of the last ExecuteCommand: the exit code, 128 + signal number when killed by a
    // signal, nullopt when it started nothing.
    std::optional<int> ExitCode() const;
    // Ends the running child: SIGTERM at once, SIGKILL once a grace of about 2 s has passed with
    // the child still there. Returns at once; the run then ends as usual (its last empty event,
    // the reaping). Safe from inside a ReceiveOutputs handler; does nothing between runs.
    void Stop();
    // True from the start of a child until its ExecuteCommand returns.
    bool IsRunning() const;

signals:
    // One event per read of at most 256 bytes, then one with empty text at the end of the output.
    // Whatever a handler writes into the text is ignored.
    void ReceiveOutputs(QString &CommandOutputs);

private:
    enum class Stopping { No, Terminated, Killed };
    void killIfDue();

    QString m_commandLine;
    QString m_outputs;
    std::optional<int> m_exitCode;
    bool m_running = false;
    pid_t m_pid = -1;
    // Tells the timer of one Stop from the runs after it.
    quint64 m_run = 0;
    Stopping m_stopping = Stopping::No;
    QDeadlineTimer m_killDeadline;
};
