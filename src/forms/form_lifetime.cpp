#include "forms/form.h"

#include "forms/x11.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>

#include <utility>

namespace forms {

namespace {

// Hands each close that the window manager asks for to the window it is meant for.
class CloseRequests : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        if (const x11::Window window = x11::deleteRequestWindow(message)) {
            if (auto *form = qobject_cast<Form *>(QWidget::find(WId(window))))
                form->noteCloseRequest();
        }
        // Qt goes on with it as ever.
        return false;
    }
};

} // namespace

void Form::watchCloseRequests() {
    static CloseRequests filter;
    static bool installed = false;
    if (installed || !x11::available())
        return;
    installed = true;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}

Form::BusyGuard::BusyGuard(Form &form) : m_form(&form) {
    ++form.m_busy;
    watchCloseRequests();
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

void Form::noteCloseRequest() {
    if (isBusy() && m_blocked && !m_closed)
        m_closeAsked = true;
}

void Form::followBlocking(QEvent::Type type) {
    if (type == QEvent::WindowBlocked) {
        m_blocked = true;
    } else if (type == QEvent::WindowUnblocked) {
        m_blocked = false;
        // Queued: the dialog's handler goes on first (a join returns after its last box).
        if (std::exchange(m_closeAsked, false))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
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
