/*
 * Talks to the X server over the connection Qt already holds, through four libxcb functions looked
 * up at run time. The public functions go through library(), which yields the function table only
 * while an X11 connection exists and all four symbols were found. Atoms are fetched by a blocking
 * round trip, while property changes are sent without waiting for an answer. When Qt is built
 * without xcb, the second half supplies the same functions with fixed "no" answers.
 */
#include "forms/x11.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

namespace forms::x11 {

#if QT_CONFIG(xcb)

namespace {

// libxcb's declarations of what is used here (the X protocol's layouts never change).
struct Cookie {
    // Number of the request, by which the matching reply is found later.
    unsigned int sequence;
};
struct InternAtomReply {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t length;
    Atom atom;
};
// Exactly 32 bytes (1 + 1 + 2 + 4 + 4 + 20), the size of an X event; the fields must keep this
// order, as raw events are read through it.
struct ClientMessageEvent {
    std::uint8_t responseType;
    std::uint8_t format;
    std::uint16_t sequence;
    Window window;
    Atom type;
    std::uint32_t data[5];
};
constexpr std::uint8_t ClientMessage = 33;
constexpr std::uint8_t PropModeAppend = 2;
constexpr Atom AtomType = 4;

using InternAtomFn = Cookie (*)(xcb_connection_t *, std::uint8_t onlyIfExists, std::uint16_t nameLength,
                                const char *name);
using InternAtomReplyFn = InternAtomReply *(*)(xcb_connection_t *, Cookie, void **error);
using ChangePropertyFn = Cookie (*)(xcb_connection_t *, std::uint8_t mode, Window window, Atom property,
                                    Atom type, std::uint8_t format, std::uint32_t length, const void *data);
using FlushFn = int (*)(xcb_connection_t *);

struct Library {
    InternAtomFn internAtom = nullptr;
    InternAtomReplyFn internAtomReply = nullptr;
    ChangePropertyFn changeProperty = nullptr;
    FlushFn flush = nullptr;

    // The local QLibrary may go out of scope here: without an explicit unload() the library stays
    // loaded, so the pointers remain valid.
    Library() {
        QLibrary library(QStringLiteral("xcb"), 1);
        internAtom = reinterpret_cast<InternAtomFn>(library.resolve("xcb_intern_atom"));
        internAtomReply = reinterpret_cast<InternAtomReplyFn>(library.resolve("xcb_intern_atom_reply"));
        changeProperty = reinterpret_cast<ChangePropertyFn>(library.resolve("xcb_change_property"));
        flush = reinterpret_cast<FlushFn>(library.resolve("xcb_flush"));
    }
    bool complete() const { return internAtom && internAtomReply && changeProperty && flush; }
};

xcb_connection_t *connection() {
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const Library *library() {
    // Checked before the static below, so the one load attempt is made only once there is an X11
    // connection; its outcome, good or bad, then holds for the rest of the run.
    if (!connection())
        return nullptr;
    static const Library loaded;
    return loaded.complete() ? &loaded : nullptr;
}

} // namespace

bool available() {
    return library() != nullptr;
}

Atom atom(const char *name) {
    const Library *xcb = library();
    if (!xcb)
        return 0;
    // The 0 for onlyIfExists makes the server create a missing atom. Waiting for the reply also
    // sends the request, so no flush is needed.
    InternAtomReply *reply = xcb->internAtomReply(
        connection(), xcb->internAtom(connection(), 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const Atom atom = reply ? reply->atom : 0;
    // libxcb hands over the reply as malloc memory owned by the caller; free accepts the null of a
    // failed request.
    std::free(reply);
    return atom;
}

void appendAtom(Window window, Atom property, Atom value) {
    const Library *xcb = library();
    if (!xcb || !window || !property || !value)
        return;
    // One item of 32 bits is appended, and atoms already in the list are kept. Nothing checks for
    // duplicates, so a second call with the same value adds it again.
    xcb->changeProperty(connection(), PropModeAppend, window, property, AtomType, 32, 1, &value);
    // libxcb buffers requests, and no reply is awaited here that would push this one out.
    xcb->flush(connection());
}

Window deleteRequestWindow(const void *event) {
    const auto *message = static_cast<const ClientMessageEvent *>(event);
    // The top bit marks events sent by another client, as window manager messages are: 161 & 0x7f
    // gives 33. Format 32 means that data holds 32-bit words.
    if ((message->responseType & 0x7f) != ClientMessage || message->format != 32 || !available())
        return 0;
    // Looked up once, at the first client message, and kept, so later events cost no round trip.
    static const Atom protocols = atom("WM_PROTOCOLS");
    static const Atom deleteWindow = atom("WM_DELETE_WINDOW");
    return message->type == protocols && message->data[0] == deleteWindow ? message->window : 0;
}

#else

// Lets callers use the same functions in a build whose Qt has no xcb support.
bool available() {
    return false;
}
Atom atom(const char *) {
    return 0;
}
void appendAtom(Window, Atom, Atom) {}
Window deleteRequestWindow(const void *) {
    return 0;
}

#endif

} // namespace forms::x11
