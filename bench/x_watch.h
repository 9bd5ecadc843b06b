#pragma once

// What a user sees on an X display, watched from a connection of the benchmark's own: top-level
// windows created and mapped, the first drawing into a window (the DAMAGE extension), pixels on
// the screen; and keys pressed as a keyboard presses them (the XTEST extension). The two
// extensions' requests are written here directly, so no extra client library is needed.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/uio.h>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

inline double monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class XWatch {
public:
    explicit XWatch(const QByteArray &display) : m_connection(xcb_connect(display.constData(), nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_damage = extension("DAMAGE", &m_damageEvent);
        m_xtest = extension("XTEST", nullptr);
        if (m_damage) {
            // The server takes no other damage request before the version is agreed.
            uint8_t version[12] = {m_damage, 0, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0};
            xcb_discard_reply(m_connection, send(version, sizeof version, false));
        }
        m_returnKey = keycodeOf(0xff0d);
        xcb_flush(m_connection);
        m_ready = m_damage && m_xtest && m_returnKey;
    }
    ~XWatch() { xcb_disconnect(m_connection); }
    XWatch(const XWatch &) = delete;
    XWatch &operator=(const XWatch &) = delete;

    bool ready() const { return m_ready; }
    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    uint8_t returnKey() const { return m_returnKey; }

    // Forgets the events so far.
    void drain() {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Reports drawing into the window (into the whole screen for the root window): one event for
    // each drawn rectangle, or only the first drawing.
    void watchDrawing(xcb_window_t window, bool firstOnly) {
        uint8_t request[16] = {m_damage, 1, 4, 0};
        const uint32_t id = xcb_generate_id(m_connection);
        std::memcpy(request + 4, &id, 4);
        std::memcpy(request + 8, &window, 4);
        request[12] = firstOnly ? 3 : 0; // NonEmpty : RawRectangles
        send(request, sizeof request, true);
        xcb_flush(m_connection);
    }
    bool isDrawing(const xcb_generic_event_t *event) const {
        return (event->response_type & 0x7f) == m_damageEvent;
    }
    // The window a drawing event is about.
    static xcb_window_t drawnWindow(const xcb_generic_event_t *event) {
        xcb_window_t window = 0;
        std::memcpy(&window, reinterpret_cast<const uint8_t *>(event) + 4, 4);
        return window;
    }

    // A key pressed and released, as the keyboard sends it to the focused window.
    void pressKey(uint8_t keycode) {
        for (const uint8_t type : {uint8_t(2), uint8_t(3)}) { // KeyPress, KeyRelease
            uint8_t request[36] = {m_xtest, 2, 9, 0, type, keycode};
            send(request, sizeof request, true);
        }
        xcb_flush(m_connection);
    }

    // The next event, or nullptr once the deadline (monotonic seconds) has passed. Free it.
    xcb_generic_event_t *next(double deadline) {
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
                return event;
            const double left = deadline - monotonicNow();
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return nullptr;
            poll(&fd, 1, int(left * 1000) + 1);
        }
    }

    // The pixels of a screen rectangle as the server holds them (32 bits each); empty on failure.
    std::vector<uint8_t> pixels(int x, int y, int width, int height) {
        xcb_get_image_reply_t *reply =
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(x),
                                              int16_t(y), uint16_t(width), uint16_t(height), ~0u),
                                nullptr);
        if (!reply)
            return {};
        const uint8_t *data = xcb_get_image_data(reply);
        std::vector<uint8_t> result(data, data + xcb_get_image_data_length(reply));
        std::free(reply);
        return result;
    }

    // The window's position on the screen and its size; false when it is gone.
    bool geometry(xcb_window_t window, int &x, int &y, int &width, int &height) {
        xcb_get_geometry_reply_t *size =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        const bool ok = size && place;
        if (ok) {
            x = place->dst_x;
            y = place->dst_y;
            width = size->width;
            height = size->height;
        }
        std::free(size);
        std::free(place);
        return ok;
    }

private:
    uint8_t extension(const char *name, uint8_t *firstEvent) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
            m_connection, xcb_query_extension(m_connection, uint16_t(std::strlen(name)), name), nullptr);
        uint8_t opcode = 0;
        if (reply && reply->present) {
            opcode = reply->major_opcode;
            if (firstEvent)
                *firstEvent = reply->first_event;
        }
        std::free(reply);
        return opcode;
    }

    // Sends a request whose bytes (major and minor opcode, length) are already written.
    unsigned send(uint8_t *bytes, size_t size, bool noReply) {
        // xcb writes into the two entries before the first.
        iovec parts[3] = {{nullptr, 0}, {nullptr, 0}, {bytes, size}};
        xcb_protocol_request_t request{1, nullptr, bytes[0], uint8_t(noReply ? 1 : 0)};
        return xcb_send_request(m_connection, 0, parts + 2, &request);
    }

    uint8_t keycodeOf(uint32_t keysym) {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const uint8_t first = setup->min_keycode;
        const uint8_t count = uint8_t(setup->max_keycode - first + 1);
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
        uint8_t found = 0;
        if (map) {
            const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
            const int perKey = map->keysyms_per_keycode;
            for (int i = 0; i < count * perKey && !found; ++i)
                if (syms[i] == keysym)
                    found = uint8_t(first + i / perKey);
        }
        std::free(map);
        return found;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    uint8_t m_damage = 0;
    uint8_t m_damageEvent = 0;
    uint8_t m_xtest = 0;
    uint8_t m_returnKey = 0;
    bool m_ready = false;
};
