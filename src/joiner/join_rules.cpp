/*
 * Holds the decisions of a join that can be made from text and numbers alone. Entries are first
 * sorted into paths to join, paths left out and paths never to be written; the kept paths then
 * become list-file bytes or ffmpeg command lines. After a run, RunSucceeded and FailureCause judge
 * the same ToolRun record. Nothing is stored between calls.
 */
#include "joiner/join_rules.h"

#include "runner/command_line.h"
#include "shared/cause_lines.h"
#include "shared/formats.h"

#include <QFile>

namespace join_rules {

bool IsRemovedEntry(const QString &entryText) {
    return entryText == QLatin1String(" Deleted Section ");
}

QString IntermediateFileName(int number) {
    return QStringLiteral("intermediate") + formats::Padded(number, 2) + QStringLiteral(".ts");
}

QString IntermediatePath(const QString &sectionPath, int entryIndex) {
    const qsizetype slash = sectionPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return sectionPath.left(slash + 1) + IntermediateFileName(entryIndex + 1);
}

// The counter moves on for each entry that is not removed, even one without a "/" that yields no
// name. For /v/a.mp4, a removed entry and /v/c.mp4 the names end in 01 and 02, whereas
// IntermediatePath numbers by list position.
QStringList List2Names(const QStringList &entryTexts) {
    QStringList names;
    int n = 0;
    for (const QString &entry : entryTexts) {
        if (IsRemovedEntry(entry))
            continue;
        ++n;
        const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            names << entry.left(slash + 1) + IntermediateFileName(n);
    }
    return names;
}

bool ConcatListCanCarry(const QString &path) {
    // ffmpeg ends a list line at either character.
    return !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}

QByteArray ConcatListLine(const QString &path) {
    QByteArray line("file '");
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped ' is added
    // and the quote reopened: /v/it's.mp4 becomes file '/v/it'\''s.mp4'.
    line += QFile::encodeName(path).replace('\'', QByteArrayLiteral("'\\''"));
    line += "'\r\n";
    return line;
}

std::optional<QByteArray> ConcatListText(const QStringList &paths) {
    QByteArray text;
    for (const QString &path : paths) {
        if (!ConcatListCanCarry(path))
            return std::nullopt;
        text += ConcatListLine(path);
    }
    return text;
}

ConcatPlan PlanConcat(const QList<JoinEntry> &entries) {
    ConcatPlan plan;
    for (const JoinEntry &entry : entries) {
        if (IsRemovedEntry(entry.text))
            continue;
        (entry.hasDuration ? plan.paths : plan.leftOut) << entry.text;
    }
    return plan;
}

QStringList SectionPaths(const QList<JoinEntry> &entries) {
    QStringList paths;
    for (const JoinEntry &entry : entries) {
        if (!IsRemovedEntry(entry.text))
            paths << entry.text;
    }
    return paths;
}

// The concat demuxer rejects absolute paths unless -safe is 0. The options before -i apply to the
// list and those after it to the output.
QString ConcatCommandLine(const QString &ffmpegPath, const QString &listFile, const QString &outputPath) {
    return QuoteArgument(ffmpegPath) + QStringLiteral(" -f concat -safe 0 -i ") + QuoteArgument(listFile) +
           QStringLiteral(" -c copy -y ") + QuoteArgument(outputPath);
}

QString RemuxCommandLine(const QString &ffmpegPath, const QString &sectionPath,
                         const QString &intermediatePath) {
    // MPEG-TS carries H.264 with start codes, while MP4 stores it with length prefixes; the
    // bitstream filter converts this without re-encoding.
    return QuoteArgument(ffmpegPath) + QStringLiteral(" -i ") + QuoteArgument(sectionPath) +
           QStringLiteral(" -c copy -bsf:v h264_mp4toannexb -f mpegts -y ") + QuoteArgument(intermediatePath);
}

bool RunSucceeded(const ToolRun &run) {
    return run.exitCode == 0 && run.outputWritten && run.outputFileSize > 0;
}

QString FailureCause(const ToolRun &run, const QString &toolPath) {
    if (!run.exitCode)
        return ToolNotStarted(toolPath);
    if (*run.exitCode != 0) {
        QString cause = QStringLiteral("ffmpeg ended with status %1.").arg(*run.exitCode);
        const QStringList lines = CauseLines(run.outputs);
        if (!lines.isEmpty())
            cause += QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
        return cause;
    }
    // The order matters: an old empty file that the tool left alone is reported as unchanged, not
    // as an empty file written by this run.
    if (run.outputFileSize < 0)
        return QStringLiteral("ffmpeg wrote no file.");
    if (!run.outputWritten)
        return QStringLiteral("ffmpeg wrote nothing: the existing file is as it was.");
    if (run.outputFileSize == 0)
        return QStringLiteral("ffmpeg wrote an empty file.");
    return QString();
}

} // namespace join_rules
