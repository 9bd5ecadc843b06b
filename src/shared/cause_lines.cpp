#include "shared/cause_lines.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QRegularExpression &componentTag() {
    static const QRegularExpression tag(QStringLiteral("^\\[[^\\]]* @ 0x[0-9a-f]+\\] *"));
    return tag;
}

bool statesAnError(const QString &line) {
    static const QRegularExpression failure(
        QStringLiteral("error|invalid|fail|cannot|could not|unable|denied|no such|no space|not |"
                       "unknown|unrecognized|unsupported|impossible|too big|non positive|signal"),
        QRegularExpression::CaseInsensitiveOption);
    return failure.match(line).hasMatch();
}

// Lines that never say why a run failed. A raw line that starts with a blank or a tab belongs to
// the report of an input or output (its metadata, streams and side data) or repeats a message.
bool isNoise(const QString &raw, const QString &line) {
    if (line.isEmpty() || raw.front().isSpace())
        return true;
    static const QRegularExpression noise(
        QStringLiteral("^(frame=|size=|press \\[q\\]|ffmpeg version|ffprobe version|ffplay version|"
                       "input #|output #|stream mapping:)"),
        QRegularExpression::CaseInsensitiveOption);
    // The closing statistics, bare or tagged with the output ("[out#0/mp4 @ 0x..] video:...").
    static const QRegularExpression statistics(QStringLiteral("^video:\\S+ audio:\\S+|muxing overhead:"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString untagged = line;
    const QRegularExpressionMatch tag = componentTag().match(line);
    if (tag.hasMatch())
        untagged = line.mid(tag.capturedLength());
    if (noise.match(untagged).hasMatch() || statistics.match(untagged).hasMatch())
        return true;
    // A component's report that states no failure: encoders print their statistics on closing,
    // after the line that says what went wrong.
    return tag.hasMatch() && !statesAnError(untagged);
}

} // namespace

QStringList CauseLines(const QString &output, int count) {
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const QStringList raw = output.split(lineEnd);
    QStringList errors;
    QStringList others;
    for (const QString &rawLine : raw) {
        const QString line = rawLine.trimmed();
        if (!isNoise(rawLine, line))
            (statesAnError(line) ? errors : others) << line;
    }
    count = std::max(count, 0);
    // The first error is the cause and the ones after it its consequences; the last one says how
    // the run ended. When there is no room for all, those just before the last are dropped.
    if (errors.size() > count) {
        const QString last = errors.constLast();
        errors = errors.mid(0, std::max(count - 1, 0));
        if (count > 0)
            errors << last;
    }
    const qsizetype room = count - errors.size();
    return errors + others.mid(std::max<qsizetype>(0, others.size() - room));
}

QString ToolNotStarted(const QString &toolPath) {
    return QFileInfo(toolPath).fileName() + QStringLiteral(" could not be started: ") + toolPath;
}
