#pragma once

#include <QString>

// The duration-line rule: from the first "Duration:" (any letter case), the 18 characters there, of
// those the 10th to the 18th, without leading and trailing blanks. "Duration: 00:01:23.45, start: ..." gives
// "00:01:23".
QString GetDurationText(const QString &text);
