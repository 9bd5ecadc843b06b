#pragma once

#include "shared/cause_lines.h"

#include <QString>

// What the crop editor tells the user when a tool run fails; CauseLines and ToolNotStarted are
// the rule every window's failure box follows.

// Why a probe found no picture size: ffprobe's first cause line, or that it found no picture.
QString ProbeFailureCause(const QString &output);
