#pragma once

#include <QString>
#include <QStringList>

// What a failure box says about a tool run that went wrong, the same in every window.

// At most `count` lines of a tool's output that say why it failed, trimmed. Progress lines
// ("frame=...", "size=..."), closing statistics ("video:...kB audio:...", "muxing overhead"),
// the report of inputs, outputs and their streams (indented metadata and side data included),
// the keyboard hint and component statistics are passed over; progress lines end with a carriage
// return and count as lines. The lines that state an error come first, in their order: the first
// ones, which hold the cause, and the last, which says how the run ended ("Conversion failed!");
// the last other lines fill what room is left, in their order.
QStringList CauseLines(const QString &output, int count = 4);

// "ffmpeg could not be started: /path/to/ffmpeg".
QString ToolNotStarted(const QString &toolPath);
