#include "forms/form.h"

#include <QCloseEvent>

#include <utility>

namespace forms {

Form::BusyGuard::BusyGuard(Form &form) : m_form(&form) {
    ++form.m_busy;
}

Form::BusyGuard::~BusyGuard() {
    if (!m_form)
        return;
    --m_form->m_busy;
    m_form->deleteWhenDone();
}

void Form::deleteWhenDone() {
    // Later, not now: the handler that released the last guard may still be running in this
    // window's code.
    if (m_deleteWhenClosed && m_closed && m_busy == 0)
        deleteLater();
}

void Form::closeEvent(QCloseEvent *event) {
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    // The next opening makes a new window, whose load runs again.
    m_closed = true;
    if (m_unregister)
        std::exchange(m_unregister, nullptr)();
    Form_Unload();
    event->accept();
    deleteWhenDone();
}

void Form::bringToFront() {
    // An iconic window is neither raised nor activated by the window manager: restore it first,
    // keeping a maximised state it had.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace forms
