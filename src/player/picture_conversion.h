#pragma once

// Turns the pixels of a mapped video frame into RGB on the processor, for the part of the picture a
// paint needs. Converting here, rather than through the toolkit's frame-to-image path, keeps playback
// off OpenGL: without a graphics processor that path runs a software renderer and reads every frame
// back, which costs several processor cores and stalls large videos. Plain data only (no multimedia
// types).
#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace player {

// Where one colour component's samples lie in memory.
struct ComponentSamples {
    const uchar *first = nullptr; // nullptr: the component is absent and reads as `fill`
    int stride = 0;               // bytes from one row of samples to the next
    int step = 1;                 // bytes from one sample to the next along a row
    int shiftX = 0;               // one sample covers 2^shiftX pixels across
    int shiftY = 0;               // and 2^shiftY rows down
    uchar fill = 128;
};

enum class Encoding { Rgb, Bt601, Bt709, Bt2020 };

// A stored frame: its size before rotation and its three components, Y, Cb, Cr or R, G, B.
struct Picture {
    int width = 0;
    int height = 0;
    std::array<ComponentSamples, 3> components{};
    Encoding encoding = Encoding::Bt601;
    bool fullRange = false;
};

// Clockwise quarter turns and a horizontal flip, applied to the stored frame to show it upright.
struct Orientation {
    int degrees = 0; // 0, 90, 180 or 270
    bool mirrored = false;
};

inline QSize displayedSize(const Picture &picture, Orientation orientation) {
    return orientation.degrees % 180 ? QSize(picture.height, picture.width)
                                     : QSize(picture.width, picture.height);
}

namespace detail {

// YCbCr to RGB in 16.16 fixed point, as lookup tables over 8-bit samples.
struct Coefficients {
    std::array<int, 256> y{}, crToR{}, cbToG{}, crToG{}, cbToB{};

    Coefficients(Encoding encoding, bool fullRange) {
        double kr = 0.299, kb = 0.114;
        if (encoding == Encoding::Bt709) {
            kr = 0.2126;
            kb = 0.0722;
        } else if (encoding == Encoding::Bt2020) {
            kr = 0.2627;
            kb = 0.0593;
        }
        const double kg = 1.0 - kr - kb;
        const double yScale = fullRange ? 1.0 : 255.0 / 219.0;
        const double cScale = fullRange ? 1.0 : 255.0 / 224.0;
        const double yOffset = fullRange ? 0.0 : 16.0;
        const auto fixed = [](double v) { return int(std::lround(v * 65536.0)); };
        for (int i = 0; i < 256; ++i) {
            const double c = (i - 128) * cScale;
            // Half a unit of rounding goes into the luma term, which every channel adds.
            y[size_t(i)] = fixed((i - yOffset) * yScale) + 32768;
            crToR[size_t(i)] = fixed(2.0 * (1.0 - kr) * c);
            cbToG[size_t(i)] = fixed(-2.0 * kb * (1.0 - kb) / kg * c);
            crToG[size_t(i)] = fixed(-2.0 * kr * (1.0 - kr) / kg * c);
            cbToB[size_t(i)] = fixed(2.0 * (1.0 - kb) * c);
        }
    }

    QRgb rgb(int luma, int cb, int cr) const {
        const int l = y[size_t(luma)];
        const int r = std::clamp((l + crToR[size_t(cr)]) >> 16, 0, 255);
        const int g = std::clamp((l + cbToG[size_t(cb)] + crToG[size_t(cr)]) >> 16, 0, 255);
        const int b = std::clamp((l + cbToB[size_t(cb)]) >> 16, 0, 255);
        return 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
};

// The samples of one stored row, from column `x` on.
struct RowCursor {
    const uchar *row = nullptr;
    int step = 0;
    int shiftX = 0;
    int fill = 0;

    RowCursor(const ComponentSamples &c, int y) : step(c.step), shiftX(c.shiftX), fill(c.fill) {
        if (c.first)
            row = c.first + qsizetype(y >> c.shiftY) * c.stride;
    }
    int at(int x) const { return row ? row[qsizetype(x >> shiftX) * step] : fill; }
};

inline void convertUpright(const Picture &p, const Coefficients *k, const QRect &area, QImage &target) {
    for (int dy = 0; dy < area.height(); ++dy) {
        const int y = area.top() + dy;
        const RowCursor c0(p.components[0], y), c1(p.components[1], y), c2(p.components[2], y);
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(dy));
        const int left = area.left();
        if (k) {
            for (int dx = 0; dx < area.width(); ++dx)
                out[dx] = k->rgb(c0.at(left + dx), c1.at(left + dx), c2.at(left + dx));
        } else {
            for (int dx = 0; dx < area.width(); ++dx)
                out[dx] = qRgb(c0.at(left + dx), c1.at(left + dx), c2.at(left + dx));
        }
    }
}

inline void convertTurned(const Picture &p, Orientation o, const Coefficients *k, const QRect &area,
                          QImage &target) {
    const QSize shown = displayedSize(p, o);
    const auto component = [&](int i, int x, int y) {
        const ComponentSamples &c = p.components[size_t(i)];
        if (!c.first)
            return int(c.fill);
        return int(c.first[qsizetype(y >> c.shiftY) * c.stride + qsizetype(x >> c.shiftX) * c.step]);
    };
    for (int dy = 0; dy < area.height(); ++dy) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(dy));
        const int sy0 = area.top() + dy;
        for (int dx = 0; dx < area.width(); ++dx) {
            int sx0 = area.left() + dx;
            if (o.mirrored)
                sx0 = shown.width() - 1 - sx0;
            // The stored pixel that a clockwise turn brings to this shown place.
            int x = sx0, y = sy0;
            switch (o.degrees) {
            case 90:
                x = sy0;
                y = p.height - 1 - sx0;
                break;
            case 180:
                x = p.width - 1 - sx0;
                y = p.height - 1 - sy0;
                break;
            case 270:
                x = p.width - 1 - sy0;
                y = sx0;
                break;
            default:
                break;
            }
            const int a = component(0, x, y), b = component(1, x, y), c = component(2, x, y);
            out[dx] = k ? k->rgb(a, b, c) : qRgb(a, b, c);
        }
    }
}

} // namespace detail

// Writes the shown pixels of `area` (in the upright picture's coordinates, inside displayedSize) into
// `target` (Format_RGB32, at least the area's size) from its top-left corner.
inline void convertArea(const Picture &picture, Orientation orientation, const QRect &area, QImage &target) {
    if (area.isEmpty() || target.width() < area.width() || target.height() < area.height())
        return;
    std::optional<detail::Coefficients> coefficients;
    if (picture.encoding != Encoding::Rgb)
        coefficients.emplace(picture.encoding, picture.fullRange);
    const detail::Coefficients *k = coefficients ? &*coefficients : nullptr;
    if (orientation.degrees == 0 && !orientation.mirrored)
        detail::convertUpright(picture, k, area, target);
    else
        detail::convertTurned(picture, orientation, k, area, target);
}

} // namespace player
