#pragma once

#include <QString>

// The number a caption or text box begins with: blanks skipped, an optional sign, digits and an
// optional fraction; 0 when the text begins with none ("4825" gives 4825, "12ab" 12, "ab" 0).
double LeadingNumber(const QString &text);
