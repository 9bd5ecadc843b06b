#pragma once

#include <cstdint>

// The few X11 requests the windows make beyond what Qt offers, on the connection of Qt's X11
// platform. The X client library is taken at run time from the platform plugin, so the program
// builds without the X development files. Every call does nothing (or answers "no") on another
// platform, offscreen among them.
namespace forms::x11 {

using Atom = std::uint32_t;
using Window = std::uint32_t;

// True when the application runs on X11 and the client library could be reached.
bool available();
// The atom of that name; 0 when there is none.
Atom atom(const char *name);
// Adds an atom to a property holding a list of atoms (such as _NET_WM_STATE) of the window.
void appendAtom(Window window, Atom property, Atom value);
// The window a WM_DELETE_WINDOW message from the window manager is meant for, if the event (one
// of the connection's events, as a native event filter gets it) is such a message; else 0.
Window deleteRequestWindow(const void *event);

} // namespace forms::x11
