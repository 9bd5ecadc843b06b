/*
 * Narrows the range [first, last) from both ends, then copies it out.
 */
#include "shared/trim_blanks.h"

QString TrimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    // All-blank text arrives with first == last, so the result is empty.
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
