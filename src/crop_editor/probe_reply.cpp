/*
 * Splits the probe's text into trimmed lines and looks each key up on its own, so the order of the
 * lines does not matter and a missing size stays empty.
 */
#include "crop_editor/probe_reply.h"

#include <QStringList>

namespace {

// The whole number after "key=" on the reply's first line that starts with it.
std::optional<int> firstValue(const QStringList &lines, QLatin1String key) {
    for (const QString &line : lines) {
        if (!line.startsWith(key, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int value = line.mid(key.size()).trimmed().toInt(&ok);
        // The first matching line decides even when it does not convert: "width=N/A" gives no
        // value, and a later "width=640" is not tried.
        return ok ? std::optional<int>(value) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

DimensionReply ParseDimensionReply(const QString &reply) {
    QStringList lines = reply.split(QLatin1Char('\n'));
    // Trimming also drops the carriage return of a Windows line end and any indent, which would
    // defeat startsWith.
    for (QString &line : lines)
        line = line.trimmed();
    DimensionReply result;
    result.width = firstValue(lines, QLatin1String("width="));
    result.height = firstValue(lines, QLatin1String("height="));
    result.rotation = firstValue(lines, QLatin1String("rotation=")).value_or(0);
    return result;
}
