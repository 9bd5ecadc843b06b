#include "crop_editor/crop_progress.h"

#include "shared/formats.h"

#include <QRegularExpression>
#include <QStringList>

QString ProgressTimeText(const QString &chunk) {
    const qsizetype at = chunk.indexOf(QLatin1String("time"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return chunk.mid(at + 5, 8);
}

QString ProgressPercentText(int position, int maximum) {
    return formats::Fixed2(position / (maximum / 100.0));
}

QString LastOutputLine(const QString &output) {
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const QStringList lines = output.split(lineEnd);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (!line.isEmpty())
            return line;
    }
    return QString();
}
