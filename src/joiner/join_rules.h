#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of a join that need no window and no file system: names, list-file text, command
// lines and the verdict on a tool run.
namespace join_rules {

// A List1 entry as the join sees it.
struct JoinEntry {
    QString text;            // the entry as it reads
    bool hasDuration = true; // false when its probe found no duration: such a file has no bar
};

// The text a removed section's entry reads, blanks included.
bool IsRemovedEntry(const QString &entryText);

// "intermediate" + number as "00" + ".ts".
QString IntermediateFileName(int number);
// The section's folder (up to and including its last "/") + IntermediateFileName(entryIndex + 1);
// empty text for a text without "/" (a removed entry).
QString IntermediatePath(const QString &sectionPath, int entryIndex);

// The names "Join All Sections" appends to List2: the entries not removed are numbered from 01
// in list order, and each one holding a "/" gives its folder + "intermediateNN.ts".
QStringList List2Names(const QStringList &entryTexts);

// The concat demuxer reads its list line by line: a path with a line break cannot be written.
bool ConcatListCanCarry(const QString &path);
// "file '" + the path as the file system's bytes, each ' written '\'' + "'" + CR LF.
QByteArray ConcatListLine(const QString &path);
// The lines of all paths, in order; nullopt when one of them cannot be carried.
std::optional<QByteArray> ConcatListText(const QStringList &paths);

// What a "No Transcode" join hands to the concat list: the entries not removed that have a
// duration, exactly as they read, in list order; the entries not removed without one are left out.
struct ConcatPlan {
    QStringList paths;
    QStringList leftOut;
};
ConcatPlan PlanConcat(const QList<JoinEntry> &entries);

// The paths of every entry that is not removed, with or without a duration, exactly as they read:
// the files a join must never write to.
QStringList SectionPaths(const QList<JoinEntry> &entries);

// "<ffmpeg>" -f concat -safe 0 -i "<list>" -c copy -y "<output>"
QString ConcatCommandLine(const QString &ffmpegPath, const QString &listFile, const QString &outputPath);
// "<ffmpeg>" -i "<section>" -c copy -bsf:v h264_mp4toannexb -f mpegts -y "<intermediate>"
QString RemuxCommandLine(const QString &ffmpegPath, const QString &sectionPath,
                         const QString &intermediatePath);

// One tool run as the join saw it.
struct ToolRun {
    std::optional<int> exitCode; // nullopt: the tool did not start
    QString outputs;             // everything it wrote
    qint64 outputFileSize = -1;  // size of the file it was to write after the run; -1 when missing
    // The file differs from what stood under its name before the run (made, replaced or changed):
    // an existing output that the tool left alone is not this run's.
    bool outputWritten = false;
};
// A run succeeded when the tool started, exited with status 0 and wrote a file that is not empty.
bool RunSucceeded(const ToolRun &run);
// Why a run of the tool at toolPath failed, for the user: that it did not start (naming the
// path), its status and the cause lines of its output, or that it wrote no file. Empty text for a
// run that succeeded.
QString FailureCause(const ToolRun &run, const QString &toolPath);

} // namespace join_rules
