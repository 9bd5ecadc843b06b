#pragma once

class QWindow;

namespace forms {

// Asks the window manager to give the window no task-bar button (on X11 the window state
// _NET_WM_STATE_SKIP_TASKBAR). Call it while the native window exists but is not yet mapped, as
// in a show event. Does nothing on platforms without such a hint, offscreen among them.
void keepOffTaskBar(QWindow &window);

} // namespace forms
