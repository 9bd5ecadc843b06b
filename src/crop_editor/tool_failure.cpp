#include "crop_editor/tool_failure.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool isProgressLine(const QString &line) {
    return line.startsWith(QLatin1String("frame="), Qt::CaseInsensitive) ||
           line.startsWith(QLatin1String("size="), Qt::CaseInsensitive) ||
           line.startsWith(QLatin1String("Press [q]"), Qt::CaseInsensitive);
}

// A component's report ("[aac @ 0x55d2] Qavg: 101.068") that states no failure: encoders print
// their statistics on closing, after the line that says what went wrong.
bool isComponentReport(const QString &line) {
    static const QRegularExpression tagged(QStringLiteral("^\\[[^\\]]* @ 0x[0-9a-f]+\\]"));
    static const QRegularExpression failure(
        QStringLiteral("error|invalid|fail|cannot|could not|unable|denied|no such|no space|not "),
        QRegularExpression::CaseInsensitiveOption);
    return tagged.match(line).hasMatch() && !failure.match(line).hasMatch();
}

} // namespace

QStringList CauseLines(const QString &output, int count) {
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const QStringList lines = output.split(lineEnd);
    QStringList causes;
    for (auto it = lines.crbegin(); it != lines.crend() && causes.size() < count; ++it) {
        const QString line = it->trimmed();
        if (!line.isEmpty() && !isProgressLine(line) && !isComponentReport(line))
            causes.prepend(line);
    }
    return causes;
}

QString ToolNotStarted(const QString &toolPath) {
    return QFileInfo(toolPath).fileName() + QStringLiteral(" could not be started: ") + toolPath;
}

QString ProbeFailureCause(const QString &output) {
    const QStringList causes = CauseLines(output, 1);
    return causes.isEmpty() ? QStringLiteral("No picture was found in it.") : causes.constFirst();
}
