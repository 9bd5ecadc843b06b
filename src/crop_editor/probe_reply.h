#pragma once

#include <QString>
#include <optional>

// The duration-line rule: from the first "Duration:" (any letter case), the 18 characters there, of
// those the 10th to the 18th, trimmed. "Duration: 00:01:23.45, start: ..." gives "00:01:23".
QString GetDurationText(const QString &text);

// The frame size in a chunk of ffprobe's "width=" / "height=" reply. Only the first picture stream
// counts: a reply that describes several ends the height at its line break.
struct DimensionReply {
    std::optional<QString> width;  // text after "width=", up to the first "height="
    std::optional<QString> height; // text after the first "height=", to the end of its line
};
DimensionReply ParseDimensionReply(const QString &chunk);
