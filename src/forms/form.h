#pragma once

#include "forms/control.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>

#include <functional>

namespace forms {

inline constexpr int TwipsPerPixel = 15;

// A window: its client area is the surface below the menu bar, on which the controls lie.
// "Outer" sizes add the menu bar and the frame the window system reports (0 when there is none).
class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget *owner = nullptr);

    Control *surface() const { return m_surface; }

    int ScaleWidth() const;
    int ScaleHeight() const;
    // Sets the client area's size in pixels, as the stored design gives it.
    void setClientSize(int width, int height);

    int outerWidth() const;
    int outerHeight() const;
    void setOuterWidth(int pixels);
    void setOuterHeight(int pixels);
    int outerWidthTwips() const { return outerWidth() * TwipsPerPixel; }
    int outerHeightTwips() const { return outerHeight() * TwipsPerPixel; }
    void setOuterWidthTwips(int twips) { setOuterWidth(twips / TwipsPerPixel); }
    void setOuterHeightTwips(int twips) { setOuterHeight(twips / TwipsPerPixel); }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    void setBackColor(const QColor &colour);

    // A fixed dialog frame: not resizable, no minimise or maximise button, a close box. Without a
    // task-bar button it is a tool window, which window systems keep off the task bar; it still
    // keeps the program running while it is open.
    void setFixedDialogFrame(bool taskBarButton);
    bool hasFixedFrame() const { return m_fixedFrame; }
    // The window is centred on its screen when it is first shown.
    void setCentredOnScreen(bool centred) { m_centred = centred; }

    // --- Lifetime (form_lifetime.cpp) ---
    // Held by a handler of the window while it lets events run (a tool's run, a wait, a dialog):
    // a close meanwhile is carried out at once, but the window stays alive until the last guard
    // is released. The guard may outlive the window (its owner may destroy it).
    class BusyGuard {
    public:
        explicit BusyGuard(Form &form);
        ~BusyGuard();
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;

    private:
        QPointer<Form> m_form;
    };
    bool isBusy() const { return m_busy > 0; }
    // True once a close has been accepted.
    bool isClosed() const { return m_closed; }
    // The window manager asked to close the window (its title bar's close). Qt drops such a close
    // while a modal dialog blocks the window; when the window is busy, the dialog is most likely
    // its handler's own (the box at the end of a join), and the close is carried out once the
    // window is unblocked.
    void noteCloseRequest();

    // A window that exists once: `slot` (the opener's, which outlives the window) holds it from
    // now until it is closed, and once closed it deletes itself as soon as no guard is held.
    template <typename W> void registerIn(QPointer<W> &slot) {
        W *self = static_cast<W *>(this);
        slot = self;
        m_deleteWhenClosed = true;
        m_unregister = [&slot, self] {
            if (slot == self)
                slot = nullptr;
        };
    }

    // Shows the window, or brings a shown one to the front: a minimised window is restored first,
    // then raised and activated.
    void bringToFront();

protected:
    // Window events, named as the windows' code handles them.
    virtual void Form_Resize() {}
    // Set cancel to refuse closing.
    virtual void Form_QueryUnload(bool &cancel) { Q_UNUSED(cancel) }
    virtual void Form_Unload() {}
    virtual void Form_MouseMove(int Button, int Shift, double X, double Y);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void deleteWhenDone();
    void followBlocking(QEvent::Type type);
    static void watchCloseRequests();
    void layOutNow();
    void resizeWithinFrame(int width, int height);
    // Shown, with the frame the window manager has put around it.
    bool isFramed() const;
    bool frameChanged() const;
    void followFrame();
    int frameExtraWidth() const;
    int frameExtraHeight() const;

    Control *m_surface;
    QSize m_pendingOuter{-1, -1};
    // The outer size last asked for before the window had its frame, and the frame it was computed
    // with: a window manager reports its frame only after the window is shown, and the size is then
    // asked for again.
    QSize m_wantedOuter{-1, -1};
    QSize m_frameUsed;
    bool m_watchingWindow = false;
    bool m_fixedFrame = false;
    bool m_centred = false;
    bool m_placed = false;
    bool m_taskBarButton = true;
    int m_busy = 0;
    bool m_closed = false;
    bool m_deleteWhenClosed = false;
    bool m_blocked = false;
    bool m_closeAsked = false;
    std::function<void()> m_unregister;
};

} // namespace forms
