/*
 * Small text helpers without state; QString::mid stops at the chunk's end, so a cut-off time just
 * comes out shorter.
 */
#include "crop_editor/crop_progress.h"

#include "shared/formats.h"

QString ProgressTimeText(const QString &chunk) {
    const qsizetype at = chunk.indexOf(QLatin1String("time"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return chunk.mid(at + 5, 8);
}

QString ProgressPercentText(int position, int maximum) {
    return formats::Fixed2(position / (maximum / 100.0));
}
