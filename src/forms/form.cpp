#include "forms/form.h"

#include "forms/task_bar_hint.h"

#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace forms {

Form::Form(QWidget *owner) : QMainWindow(owner), m_surface(new Control(this)) {
    setCentralWidget(m_surface);
    m_surface->installEventFilter(this);
    m_surface->setAutoFillBackground(true);
    connect(m_surface, &Control::MouseMove, this,
            [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); });
}

void Form::Form_MouseMove(int, int, double, double) {}

int Form::ScaleWidth() const {
    return m_surface->width();
}
int Form::ScaleHeight() const {
    return m_surface->height();
}

int Form::frameExtraWidth() const {
    return frameGeometry().width() - geometry().width();
}
int Form::frameExtraHeight() const {
    return frameGeometry().height() - geometry().height();
}

void Form::setClientSize(int width, int height) {
    const int menu = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    resize(width, height + menu);
    layOutNow();
}

int Form::outerWidth() const {
    return width() + frameExtraWidth();
}
int Form::outerHeight() const {
    return height() + frameExtraHeight();
}

void Form::setOuterWidth(int pixels) {
    if (!isVisible())
        m_pendingOuter.setWidth(pixels);
    if (!isFramed())
        m_wantedOuter.setWidth(pixels);
    m_frameUsed = QSize(frameExtraWidth(), frameExtraHeight());
    resizeWithinFrame(pixels - frameExtraWidth(), height());
}

void Form::setOuterHeight(int pixels) {
    if (!isVisible())
        m_pendingOuter.setHeight(pixels);
    if (!isFramed())
        m_wantedOuter.setHeight(pixels);
    m_frameUsed = QSize(frameExtraWidth(), frameExtraHeight());
    resizeWithinFrame(width(), pixels - frameExtraHeight());
}

void Form::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    followFrame();
}

bool Form::eventFilter(QObject *watched, QEvent *event) {
    if (watched == windowHandle())
        followBlocking(event->type());
    // A window manager may report its frame without moving the window; by the time it exposes the
    // window it has, so the size is set before the window is painted. Should the frame come later
    // still, the size follows after the paint, never inside it.
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        followFrame();
    else if (watched == m_surface && event->type() == QEvent::Paint && frameChanged())
        QTimer::singleShot(0, this, &Form::followFrame);
    return QMainWindow::eventFilter(watched, event);
}

bool Form::isFramed() const {
    return isVisible() && (frameExtraWidth() > 0 || frameExtraHeight() > 0);
}

bool Form::frameChanged() const {
    // A maximised, minimised or full-screen window has the size the window manager gives it.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    return isVisible() && m_frameUsed != QSize(frameExtraWidth(), frameExtraHeight());
}

void Form::followFrame() {
    // The window manager has put its first frame around the window: keep the outer size asked for
    // before, once. Later changes of the frame come with changes of the window's state (a maximised
    // window loses its borders and gets them back when restored), and the window manager gives the
    // size then: asking for the old one again would undo a maximise, or a size the user gave it.
    if (!frameChanged())
        return;
    const QSize wanted = m_wantedOuter;
    if (isFramed())
        m_wantedOuter = QSize(-1, -1);
    if (wanted.width() > 0)
        setOuterWidth(wanted.width());
    if (wanted.height() > 0)
        setOuterHeight(wanted.height());
    m_frameUsed = QSize(frameExtraWidth(), frameExtraHeight());
}

void Form::resizeWithinFrame(int width, int height) {
    // The program may size a fixed frame; only the user may not.
    if (m_fixedFrame) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    resize(width, height);
    if (m_fixedFrame && isVisible())
        setFixedSize(size());
    layOutNow();
}

void Form::setFixedDialogFrame(bool taskBarButton) {
    m_fixedFrame = true;
    m_taskBarButton = taskBarButton;
    const Qt::WindowFlags kind = taskBarButton ? Qt::WindowFlags(Qt::Dialog) : Qt::WindowFlags(Qt::Tool);
    setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void Form::layOutNow() {
    // A hidden window lays out its surface only when shown; the code reads client sizes before that.
    if (layout())
        layout()->activate();
}

void Form::setBackColor(const QColor &colour) {
    QPalette p = m_surface->palette();
    p.setColor(QPalette::Window, colour);
    m_surface->setPalette(p);
    m_surface->setBackColor(colour);
}

void Form::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (QWindow *window = windowHandle(); window && !m_watchingWindow) {
        window->installEventFilter(this);
        m_watchingWindow = true;
    }
    // The frame is known only once the window exists on screen: outer sizes set before that are
    // applied again with it.
    if (m_pendingOuter.width() > 0)
        setOuterWidth(m_pendingOuter.width());
    if (m_pendingOuter.height() > 0)
        setOuterHeight(m_pendingOuter.height());
    m_pendingOuter = QSize(-1, -1);
    if (m_fixedFrame)
        setFixedSize(size());
    if (m_centred && !m_placed) {
        m_placed = true;
        if (const QScreen *s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // Qt takes this from a tool window when it creates it; without it, the program would neither stay
    // for an open tool window nor end when the last one closes.
    if (windowType() == Qt::Tool && !parentWidget())
        setAttribute(Qt::WA_QuitOnClose, true);
    // Not every window manager keeps a tool window off the task bar; the hint must be there
    // before the window is mapped, which follows this event.
    if (!m_taskBarButton && !event->spontaneous() && windowHandle())
        keepOffTaskBar(*windowHandle());
}

void Form::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

} // namespace forms
