#include "runner/dos_outputs_member.h"

#include <utility>

DOSOutputsMember::DOSOutputsMember(Handler handler) : m_handler(std::move(handler)) {}

DOSOutputsMember::~DOSOutputsMember() {
    reset();
}

void DOSOutputsMember::set(std::shared_ptr<DOSOutputs> runner) {
    QObject::disconnect(m_connection);
    m_connection = QMetaObject::Connection();
    // The old runner may be mid-run (this call can come from its own event); its run holds its
    // own reference, so letting go of ours here is safe.
    const std::shared_ptr<DOSOutputs> old = std::exchange(m_runner, std::move(runner));
    if (m_runner) {
        // The connection keeps its own copy of the handler: a window destroyed from inside its
        // handler (which lets events run) must not destroy the handler that is running.
        m_connection =
            QObject::connect(m_runner.get(), &DOSOutputs::ReceiveOutputs,
                             [handler = m_handler](QString &CommandOutputs) { handler(CommandOutputs); });
    }
}

void DOSOutputsMember::reset() {
    set(nullptr);
}
