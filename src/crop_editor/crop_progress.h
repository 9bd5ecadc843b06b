#pragma once

#include <QString>

// What the crop job reads from ffmpeg's output.

// The 8 characters that begin 5 after the chunk's first "time" (any letter case): "00:01:23" of
// "time=00:01:23.45", fewer when the chunk ends sooner, empty when there is no "time" or nothing
// follows it. The first "time" may lie inside another word (creation_time); the text then does
// not read as a time of day.
QString ProgressTimeText(const QString &chunk);

// position / (maximum / 100) as "00.00": 36 of 3600 gives "01.00".
QString ProgressPercentText(int position, int maximum);
