#pragma once

#include "runner/dos_outputs.h"

#include <QMetaObject>

#include <functional>
#include <memory>

// A window's objDOS: holds the window's runner and routes its events to the window's handler.
// Only the runner held at the moment an event is raised reaches the handler; replacing or
// emptying the member cuts the old runner off, and its run goes on to the end unheard.
class DOSOutputsMember {
public:
    using Handler = std::function<void(QString &CommandOutputs)>;

    explicit DOSOutputsMember(Handler handler);
    ~DOSOutputsMember();
    DOSOutputsMember(const DOSOutputsMember &) = delete;
    DOSOutputsMember &operator=(const DOSOutputsMember &) = delete;

    void set(std::shared_ptr<DOSOutputs> runner);
    void reset();

    DOSOutputs *get() const { return m_runner.get(); }
    DOSOutputs *operator->() const { return m_runner.get(); }
    explicit operator bool() const { return m_runner != nullptr; }

private:
    Handler m_handler;
    std::shared_ptr<DOSOutputs> m_runner;
    QMetaObject::Connection m_connection;
};
