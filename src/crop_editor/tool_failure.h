#pragma once

#include <QString>
#include <QStringList>

// What the crop editor tells the user when a tool run fails.

// The last `count` lines of a tool's output that hold more than blanks and are no progress line
// ("frame=...", "size=..."), keyboard hint or component statistics, in their order, trimmed;
// progress lines end with a carriage return and count as lines. ffmpeg states the cause there ("No space left
// on device"), followed by a summary ("Conversion failed!").
QStringList CauseLines(const QString &output, int count = 4);

// "ffmpeg could not be started: /path/to/ffmpeg".
QString ToolNotStarted(const QString &toolPath);

// Why a probe found no picture size: ffprobe's last cause line, or that it found no picture.
QString ProbeFailureCause(const QString &output);
