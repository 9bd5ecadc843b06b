#pragma once

// Describes a mapped video frame's memory for the processor conversion: which bytes hold each colour
// component, for every pixel format the playback back end can deliver.
#include "player/picture_conversion.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <optional>

namespace player {

// `frame` must be mapped for reading; the description points into its memory while it stays mapped.
inline std::optional<Picture> describeMappedFrame(const QVideoFrame &frame) {
    using F = QVideoFrameFormat;
    Picture p;
    p.width = frame.width();
    p.height = frame.height();
    const auto plane = [&](int i, int offset = 0) {
        const uchar *bits = i < frame.planeCount() ? frame.bits(i) : nullptr;
        return bits ? bits + offset : nullptr;
    };
    // A component of plane i: its first byte, bytes between samples, and its subsampling.
    const auto component = [&](int i, int offset, int step, int shiftX = 0, int shiftY = 0) {
        ComponentSamples c;
        c.first = plane(i, offset);
        c.stride = i < frame.planeCount() ? frame.bytesPerLine(i) : 0;
        c.step = step;
        c.shiftX = shiftX;
        c.shiftY = shiftY;
        return c;
    };
    auto &[c0, c1, c2] = p.components;
    switch (frame.pixelFormat()) {
    case F::Format_YUV420P:
    case F::Format_YV12: {
        const bool swapped = frame.pixelFormat() == F::Format_YV12;
        c0 = component(0, 0, 1);
        c1 = component(swapped ? 2 : 1, 0, 1, 1, 1);
        c2 = component(swapped ? 1 : 2, 0, 1, 1, 1);
        break;
    }
    case F::Format_YUV420P10:
        p.wideBits = 10;
        c0 = component(0, 0, 2);
        c1 = component(1, 0, 2, 1, 1);
        c2 = component(2, 0, 2, 1, 1);
        break;
    case F::Format_YUV422P:
        c0 = component(0, 0, 1);
        c1 = component(1, 0, 1, 1, 0);
        c2 = component(2, 0, 1, 1, 0);
        break;
    case F::Format_NV12:
    case F::Format_NV21: {
        const bool swapped = frame.pixelFormat() == F::Format_NV21;
        c0 = component(0, 0, 1);
        c1 = component(1, swapped ? 1 : 0, 2, 1, 1);
        c2 = component(1, swapped ? 0 : 1, 2, 1, 1);
        break;
    }
    // Sixteen-bit samples with their bits at the top: the high byte (little-endian, second) is enough.
    case F::Format_P010:
    case F::Format_P016:
        c0 = component(0, 1, 2);
        c1 = component(1, 1, 4, 1, 1);
        c2 = component(1, 3, 4, 1, 1);
        break;
    case F::Format_UYVY:
        c0 = component(0, 1, 2);
        c1 = component(0, 0, 4, 1);
        c2 = component(0, 2, 4, 1);
        break;
    case F::Format_YUYV:
        c0 = component(0, 0, 2);
        c1 = component(0, 1, 4, 1);
        c2 = component(0, 3, 4, 1);
        break;
    case F::Format_AYUV:
    case F::Format_AYUV_Premultiplied:
        c0 = component(0, 1, 4);
        c1 = component(0, 2, 4);
        c2 = component(0, 3, 4);
        break;
    case F::Format_Y8:
    case F::Format_Y16:
        c0 = frame.pixelFormat() == F::Format_Y8 ? component(0, 0, 1) : component(0, 1, 2);
        c1 = c2 = ComponentSamples{};
        break;
    // Packed RGB, named by byte order in memory.
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888:
        p.encoding = Encoding::Rgb;
        c0 = component(0, 1, 4);
        c1 = component(0, 2, 4);
        c2 = component(0, 3, 4);
        break;
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888:
        p.encoding = Encoding::Rgb;
        c0 = component(0, 2, 4);
        c1 = component(0, 1, 4);
        c2 = component(0, 0, 4);
        break;
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        p.encoding = Encoding::Rgb;
        c0 = component(0, 3, 4);
        c1 = component(0, 2, 4);
        c2 = component(0, 1, 4);
        break;
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        p.encoding = Encoding::Rgb;
        c0 = component(0, 0, 4);
        c1 = component(0, 1, 4);
        c2 = component(0, 2, 4);
        break;
    default:
        return std::nullopt;
    }
    if (!c0.first)
        return std::nullopt;
    if (p.encoding != Encoding::Rgb) {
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
    } else if (!c1.first || !c2.first) {
        return std::nullopt;
    }
    return p;
}

inline Orientation orientationOf(const QVideoFrame &frame) {
    return Orientation{int(frame.rotationAngle()), frame.mirrored()};
}

} // namespace player
