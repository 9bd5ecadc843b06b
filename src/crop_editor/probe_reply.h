#pragma once

#include <QString>
#include <optional>

// The frame size in a chunk of ffprobe's "width=" / "height=" reply. Only the first picture stream
// counts: a reply that describes several ends the height at its line break.
struct DimensionReply {
    std::optional<QString> width;  // text after "width=", up to the first "height="
    std::optional<QString> height; // text after the first "height=", to the end of its line
};
DimensionReply ParseDimensionReply(const QString &chunk);
