/*
 * Cuts a fixed window out of the text; a shorter remainder yields fewer characters.
 */
#include "shared/duration_text.h"

#include "shared/trim_blanks.h"

QString GetDurationText(const QString &text) {
    const qsizetype at = text.indexOf(QLatin1String("Duration:"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return TrimBlanks(text.mid(at, 18).mid(9));
}
