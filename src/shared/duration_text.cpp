#include "shared/duration_text.h"

QString GetDurationText(const QString &text) {
    const int at = text.indexOf(QLatin1String("Duration:"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return text.mid(at, 18).mid(9).trimmed();
}
