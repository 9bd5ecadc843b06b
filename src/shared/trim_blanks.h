#pragma once

#include <QString>

// Leading and trailing blanks removed, and only blanks: a tab or a line break can be part of a
// Linux file name. The one rule wherever a window trims a text.
QString TrimBlanks(const QString &text);
