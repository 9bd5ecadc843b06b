#pragma once

// Describes a mapped video frame's memory for the processor conversion: which bytes hold each colour
// component, for every pixel format the playback back end can deliver.
#include "player/picture_conversion.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <array>
#include <optional>

namespace player {

namespace detail {

// Where a component lies: its plane (-1: absent), its first byte in a row, bytes between samples,
// and its subsampling.
struct Place {
    int plane = -1;
    int offset = 0;
    int step = 1;
    int shiftX = 0;
    int shiftY = 0;
};

struct Layout {
    QVideoFrameFormat::PixelFormat format;
    bool rgb;
    std::array<Place, 3> places; // Y, Cb, Cr or R, G, B
};

// Sixteen-bit samples with their bits at the top (P010, P016, Y16) are read by their high byte, the
// second in little-endian order. Packed RGB formats are named by byte order in memory.
inline const Layout *layoutOf(QVideoFrameFormat::PixelFormat format) {
    using F = QVideoFrameFormat;
    static const Layout layouts[] = {
        {F::Format_YUV420P, false, {{{0, 0, 1}, {1, 0, 1, 1, 1}, {2, 0, 1, 1, 1}}}},
        {F::Format_YV12, false, {{{0, 0, 1}, {2, 0, 1, 1, 1}, {1, 0, 1, 1, 1}}}},
        {F::Format_YUV422P, false, {{{0, 0, 1}, {1, 0, 1, 1, 0}, {2, 0, 1, 1, 0}}}},
        {F::Format_NV12, false, {{{0, 0, 1}, {1, 0, 2, 1, 1}, {1, 1, 2, 1, 1}}}},
        {F::Format_NV21, false, {{{0, 0, 1}, {1, 1, 2, 1, 1}, {1, 0, 2, 1, 1}}}},
        {F::Format_P010, false, {{{0, 1, 2}, {1, 1, 4, 1, 1}, {1, 3, 4, 1, 1}}}},
        {F::Format_P016, false, {{{0, 1, 2}, {1, 1, 4, 1, 1}, {1, 3, 4, 1, 1}}}},
        {F::Format_UYVY, false, {{{0, 1, 2}, {0, 0, 4, 1, 0}, {0, 2, 4, 1, 0}}}},
        {F::Format_YUYV, false, {{{0, 0, 2}, {0, 1, 4, 1, 0}, {0, 3, 4, 1, 0}}}},
        {F::Format_AYUV, false, {{{0, 1, 4}, {0, 2, 4}, {0, 3, 4}}}},
        {F::Format_AYUV_Premultiplied, false, {{{0, 1, 4}, {0, 2, 4}, {0, 3, 4}}}},
        {F::Format_Y8, false, {{{0, 0, 1}, {}, {}}}},
        {F::Format_Y16, false, {{{0, 1, 2}, {}, {}}}},
        {F::Format_ARGB8888, true, {{{0, 1, 4}, {0, 2, 4}, {0, 3, 4}}}},
        {F::Format_ARGB8888_Premultiplied, true, {{{0, 1, 4}, {0, 2, 4}, {0, 3, 4}}}},
        {F::Format_XRGB8888, true, {{{0, 1, 4}, {0, 2, 4}, {0, 3, 4}}}},
        {F::Format_BGRA8888, true, {{{0, 2, 4}, {0, 1, 4}, {0, 0, 4}}}},
        {F::Format_BGRA8888_Premultiplied, true, {{{0, 2, 4}, {0, 1, 4}, {0, 0, 4}}}},
        {F::Format_BGRX8888, true, {{{0, 2, 4}, {0, 1, 4}, {0, 0, 4}}}},
        {F::Format_ABGR8888, true, {{{0, 3, 4}, {0, 2, 4}, {0, 1, 4}}}},
        {F::Format_XBGR8888, true, {{{0, 3, 4}, {0, 2, 4}, {0, 1, 4}}}},
        {F::Format_RGBA8888, true, {{{0, 0, 4}, {0, 1, 4}, {0, 2, 4}}}},
        {F::Format_RGBX8888, true, {{{0, 0, 4}, {0, 1, 4}, {0, 2, 4}}}},
    };
    for (const Layout &layout : layouts)
        if (layout.format == format)
            return &layout;
    return nullptr;
}

} // namespace detail

// `frame` must be mapped for reading; the description points into its memory while it stays mapped.
// Empty for a layout not known here.
inline std::optional<Picture> describeMappedFrame(const QVideoFrame &frame) {
    using F = QVideoFrameFormat;
    const detail::Layout *layout = detail::layoutOf(frame.pixelFormat());
    if (!layout)
        return std::nullopt;
    Picture p;
    p.width = frame.width();
    p.height = frame.height();
    for (size_t i = 0; i < 3; ++i) {
        const detail::Place &place = layout->places[i];
        ComponentSamples &c = p.components[i];
        if (place.plane < 0)
            continue; // absent: reads as the middle value
        const uchar *bits = place.plane < frame.planeCount() ? frame.bits(place.plane) : nullptr;
        if (!bits)
            return std::nullopt;
        c.first = bits + place.offset;
        c.stride = frame.bytesPerLine(place.plane);
        c.step = place.step;
        c.shiftX = place.shiftX;
        c.shiftY = place.shiftY;
    }
    if (layout->rgb) {
        p.encoding = Encoding::Rgb;
        return p;
    }
    switch (frame.surfaceFormat().colorSpace()) {
    case F::ColorSpace_BT709:
        p.encoding = Encoding::Bt709;
        break;
    case F::ColorSpace_BT2020:
        p.encoding = Encoding::Bt2020;
        break;
    default:
        p.encoding = Encoding::Bt601;
        break;
    }
    p.fullRange = frame.surfaceFormat().colorRange() == F::ColorRange_Full;
    return p;
}

inline Orientation orientationOf(const QVideoFrame &frame) {
    return Orientation{int(frame.rotationAngle()), frame.mirrored()};
}

} // namespace player
