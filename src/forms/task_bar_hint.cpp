#include "forms/task_bar_hint.h"

#include "forms/x11.h"

#include <QWindow>

namespace forms {

void keepOffTaskBar(QWindow &window) {
    if (!x11::available())
        return;
    // Qt keeps the atoms it does not manage itself when it sets the window's state at mapping.
    x11::appendAtom(x11::Window(window.winId()), x11::atom("_NET_WM_STATE"),
                    x11::atom("_NET_WM_STATE_SKIP_TASKBAR"));
}

} // namespace forms
