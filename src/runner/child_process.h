#pragma once

#include <QDeadlineTimer>
#include <QStringList>

#include <functional>
#include <optional>

#include <sys/types.h>

// Starting and reaping the runner's children. A status is the exit code, or 128 + the signal
// number for a child killed by a signal.
namespace child_process {

// Starts the program (searched on PATH) with stdout and stderr on writeFd, stdin from /dev/null and
// no other descriptor of ours; -1 when it cannot be started.
pid_t spawn(const QStringList &arguments, int writeFd);

// Reaps the child if it has exited within `ms` milliseconds, without ever blocking longer: its status,
// or nullopt while it still runs (or when it is not ours to reap).
std::optional<int> reapWithin(pid_t pid, int ms);

// Leaves a child that is still running to be reaped from the event loop once it exits, then calls
// onExit with its status. When killAt is not Forever the child gets SIGKILL once it has passed.
// Without an application object there is no event loop to do it, so this waits for the child here.
void reapLater(pid_t pid, QDeadlineTimer killAt, std::function<void(int status)> onExit);

} // namespace child_process
