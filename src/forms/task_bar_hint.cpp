#include "forms/task_bar_hint.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>

namespace forms {

#if QT_CONFIG(xcb)

namespace {

// The few libxcb calls this needs, taken from the library that the X11 platform plugin has
// already loaded, so that the program builds without the X development files. The declarations
// follow libxcb's (the X protocol's layout of these replies never changes).
struct XcbCookie {
    unsigned int sequence;
};
struct XcbInternAtomReply {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t atom;
};
using InternAtom = XcbCookie (*)(xcb_connection_t *, std::uint8_t onlyIfExists, std::uint16_t nameLength,
                                 const char *name);
using InternAtomReply = XcbInternAtomReply *(*)(xcb_connection_t *, XcbCookie, void **error);
using ChangeProperty = XcbCookie (*)(xcb_connection_t *, std::uint8_t mode, std::uint32_t window,
                                     std::uint32_t property, std::uint32_t type, std::uint8_t format,
                                     std::uint32_t length, const void *data);
using Flush = int (*)(xcb_connection_t *);

constexpr std::uint8_t PropModeAppend = 2;
constexpr std::uint32_t AtomAtom = 4;

struct Xcb {
    InternAtom internAtom = nullptr;
    InternAtomReply internAtomReply = nullptr;
    ChangeProperty changeProperty = nullptr;
    Flush flush = nullptr;

    Xcb() {
        QLibrary library(QStringLiteral("xcb"), 1);
        internAtom = reinterpret_cast<InternAtom>(library.resolve("xcb_intern_atom"));
        internAtomReply = reinterpret_cast<InternAtomReply>(library.resolve("xcb_intern_atom_reply"));
        changeProperty = reinterpret_cast<ChangeProperty>(library.resolve("xcb_change_property"));
        flush = reinterpret_cast<Flush>(library.resolve("xcb_flush"));
    }
    bool usable() const { return internAtom && internAtomReply && changeProperty && flush; }

    std::uint32_t atom(xcb_connection_t *connection, const QByteArray &name) const {
        XcbInternAtomReply *reply = internAtomReply(
            connection, internAtom(connection, 0, std::uint16_t(name.size()), name.constData()), nullptr);
        const std::uint32_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }
};

} // namespace

void keepOffTaskBar(QWindow &window) {
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const Xcb xcb;
    if (!xcb.usable())
        return;
    const std::uint32_t state = xcb.atom(connection, "_NET_WM_STATE");
    const std::uint32_t skipTaskBar = xcb.atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (!state || !skipTaskBar)
        return;
    // Qt keeps the atoms it does not manage when it sets the window's state at mapping.
    xcb.changeProperty(connection, PropModeAppend, std::uint32_t(window.winId()), state, AtomAtom, 32, 1,
                       &skipTaskBar);
    xcb.flush(connection);
}

#else

void keepOffTaskBar(QWindow &) {}

#endif

} // namespace forms
