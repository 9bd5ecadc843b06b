#include "crop_editor/probe_reply.h"

DimensionReply ParseDimensionReply(const QString &chunk) {
    DimensionReply reply;
    const int heightAt = chunk.indexOf(QLatin1String("height="), 0, Qt::CaseInsensitive);
    if (chunk.contains(QLatin1String("width="), Qt::CaseInsensitive) && heightAt >= 6)
        reply.width = chunk.mid(6, heightAt - 6);
    if (heightAt >= 0) {
        const int start = heightAt + 7;
        const int lineEnd = chunk.indexOf(QLatin1Char('\n'), start);
        reply.height = lineEnd < 0 ? chunk.mid(start) : chunk.mid(start, lineEnd - start + 1);
    }
    return reply;
}
