#pragma once

#include <QString>
#include <optional>

// The frame size in the whole reply of the dimension query: the first "width=" and the first
// "height=" line (the first picture stream), wherever decoder warnings put them, and the first
// "rotation=" of a display matrix.
struct DimensionReply {
    std::optional<int> width;
    std::optional<int> height;
    int rotation = 0; // degrees, as ffprobe reports them

    bool hasPicture() const { return width && height && *width > 0 && *height > 0; }
    // The size as the picture is shown: a quarter turn either way swaps width and height, as the
    // player, ffplay and ffmpeg all turn the picture before they show or filter it.
    int displayedWidth() const { return quarterTurned() ? height.value_or(0) : width.value_or(0); }
    int displayedHeight() const { return quarterTurned() ? width.value_or(0) : height.value_or(0); }
    bool quarterTurned() const { return rotation % 180 != 0 && rotation % 90 == 0; }
};
DimensionReply ParseDimensionReply(const QString &reply);
