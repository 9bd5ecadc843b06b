/*
 * Joins video sections with ffmpeg, either all into one MP4 through a concat list file or each
 * into its own MPEG-TS file beside its source. JoinProcedure::run picks the path by the window's
 * mode, and concat asks for the mode again after its pause. Both paths go through runTool, which
 * compares the output file before and after the run; the verdict on that record decides what the
 * user is told. The window can vanish during a dialog, the pause or a tool run, so alive() is
 * tested before it is asked for more. Sections without a duration gather in m_leftOut, which
 * message adds to its box.
 */
#include "joiner/join_procedure.h"

#include "base/application_title.h"
#include "base/dialogs.h"
#include "forms/common_dialog.h"
#include "runner/dos_outputs.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <sys/stat.h>
#include <utility>

using namespace join_rules;

namespace {

// What stood under a tool's output name before the run, so that success needs a file the run
// made or changed, and a failed run removes only what it wrote itself.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};

// stat follows symbolic links, so the stamp describes the file a link points to. When stat fails
// for whatever reason, exists stays false and the path counts as missing.
FileStamp stampOf(const QString &path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

// A file that is gone after the run is not a change, while one that is new always is. The time is
// compared down to nanoseconds, so a rewrite that ends at the same size under the same inode still
// shows through its newer modification time.
bool changedSince(const FileStamp &before, const QString &path) {
    const FileStamp now = stampOf(path);
    if (!now.exists)
        return false;
    return !before.exists || now.device != before.device || now.inode != before.inode ||
           now.size != before.size || now.modified.tv_sec != before.modified.tv_sec ||
           now.modified.tv_nsec != before.modified.tv_nsec;
}

// The file's canonical path, or for a missing file its canonical folder and its name.
QString canonicalName(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // canonicalFilePath is empty for a missing file, so only the folder is resolved. If /v/lnk
    // points to /data, a missing /v/lnk/intermediate01.ts gives /data/intermediate01.ts, the same
    // text it gives once that file has been made; the keys in m_written depend on this.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

QString listed(const QStringList &paths) {
    return QStringLiteral("\n") + paths.join(QLatin1Char('\n'));
}

// Lets the window's events run until the deadline, or until the window is destroyed.
void waitResponsive(const QPointer<QWidget> &owner, int ms) {
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (owner)
        QObject::connect(owner.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    // exec may return before the time is up, so the timer is started again for what remains. When
    // the owner is destroyed the loop quits at once, and the cleared QPointer ends the while.
    while (owner && !deadline.hasExpired()) {
        timer.start(int(deadline.remainingTime()));
        loop.exec();
    }
}

} // namespace

QString JoinListFile(const QString &programFolder, const QString &cacheFolder) {
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return QDir(programFolder).absoluteFilePath(QStringLiteral("files.txt"));
    // The cache folder is created only when the program folder cannot take the file. mkpath also
    // succeeds for a folder that already exists, so writability is tested separately.
    if (!cacheFolder.isEmpty() && QDir().mkpath(cacheFolder) && QFileInfo(cacheFolder).isWritable())
        return QDir(cacheFolder).absoluteFilePath(QStringLiteral("files.txt"));
    return QString();
}

QString WriteJoinListFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    // An old list (or whatever holds the name) goes first, so no tool can read a stale one.
    if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) && !file.remove())
        return QStringLiteral("The old list file could not be deleted: ") + file.errorString();
    // NewOnly makes the open fail if something has taken the name again since the removal, rather
    // than writing into it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("The list file could not be created: ") + file.errorString();
    // A short write counts as a failure, and flush brings out errors such as a full disk while
    // they can still be reported. The error text is read before close, which resets it.
    const bool written = file.write(text) == text.size() && file.flush();
    const QString error = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // A partly written list would make ffmpeg join only some of the sections, so it is
        // removed.
        QFile::remove(path);
        return QStringLiteral("The list file could not be written: ") + error;
    }
    return QString();
}

bool SameFile(const QString &a, const QString &b) {
    struct stat sa {};
    struct stat sb {};
    // Device and inode together identify a file, so a hard link /w/b.mp4 to /v/a.mp4 counts as the
    // same file although the names differ. If either stat fails, names are compared instead.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return canonicalName(a) == canonicalName(b);
}

JoinProcedure::JoinProcedure(JoinWindow window, forms::Dialogs &dialogs, JoinSettings settings,
                             QSet<QString> &writtenIntermediates)
    : m_window(std::move(window)), m_dialogs(dialogs), m_settings(std::move(settings)),
      m_written(writtenIntermediates) {}

void JoinProcedure::run() {
    if (!m_window.transcodeSelected()) {
        concat();
        return;
    }
    m_window.raiseJoinInProgress();
    Outcome outcome;
    // The outcome is filled by reference, so what was done before an early return is kept. If the
    // user closes the window midway but it still exists, the result box lists the sections
    // finished so far.
    transcode(outcome);
    if (alive())
        showTranscodeResult(outcome);
}

void JoinProcedure::concat() {
    forms::CommonDialog &dialog = *m_window.fileDialog;
    dialog.DialogTitle = QStringLiteral("Save Video As");
    // Clearing the name first keeps one from an earlier use from being taken for a choice: an
    // empty name after ShowSave ends the join without a message.
    dialog.FileName.clear();
    dialog.Filter = QStringLiteral("MP4 File (*.mp4)|*.mp4");
    dialog.FilterIndex = 1;
    // Replacing another file is the user's choice, asked by the dialog; a section is refused below.
    dialog.OverwritePrompt = true;
    dialog.ShowSave();
    dialog.OverwritePrompt = false;
    const QString output = dialog.FileName;
    if (output.isEmpty() || !alive())
        return;

    // The output is checked against every section, including those without a duration that would
    // not be joined, because ffmpeg runs with -y and would overwrite the file without asking.
    const QList<JoinEntry> entries = m_window.entries();
    for (const QString &section : SectionPaths(entries)) {
        if (SameFile(section, output)) {
            refuse(QStringLiteral("The video cannot be saved over one of its sections:\n") + section +
                   QStringLiteral("\nChoose another name."));
            return;
        }
    }
    const ConcatPlan plan = PlanConcat(entries);
    for (const QString &path : plan.paths) {
        if (!ConcatListCanCarry(path)) {
            refuse(QStringLiteral("This section's path holds a line break, which the join's list file "
                                  "cannot carry:\n") +
                   path + QStringLiteral("\nRename the file to join it."));
            return;
        }
    }

    // Up to here nothing has been written, so a refusal leaves no trace. Running the pending
    // events lets the window show its new state, but a handler may also destroy it, hence the test
    // that follows.
    m_window.raiseJoinInProgress();
    QCoreApplication::processEvents();
    if (!alive())
        return;
    m_window.setStatus(QStringLiteral("Process: Joining Your Videos..."));

    const QString listFile = JoinListFile(m_settings.programFolder, m_settings.cacheFolder);
    if (listFile.isEmpty()) {
        fail(QStringLiteral("No folder could be written for the list file (neither ") +
             m_settings.programFolder + QStringLiteral(" nor ") + m_settings.cacheFolder +
             QStringLiteral(")."));
        return;
    }
    // The dereference relies on the loop above: ConcatListText gives nullopt only for a path that
    // ConcatListCanCarry rejects, and such a path has already ended the join.
    const QString written = WriteJoinListFile(listFile, *ConcatListText(plan.paths));
    if (!written.isEmpty()) {
        fail(written + QStringLiteral("\n") + listFile);
        return;
    }
    m_leftOut = plan.leftOut;

    waitResponsive(m_window.owner, m_settings.waitMs);
    if (!alive() || m_window.closed())
        return;

    // transcode adds to m_leftOut itself, so the list taken from the plan is cleared first;
    // otherwise a section without a duration would be named twice.
    if (m_window.transcodeSelected()) {
        // Switched during the wait: the sections are remuxed instead, as the mode now says.
        m_leftOut.clear();
        m_window.raiseJoinInProgress();
        Outcome outcome;
        transcode(outcome);
        if (alive())
            showTranscodeResult(outcome);
        return;
    }

    const ToolRun run = runTool(ConcatCommandLine(m_settings.ffmpegPath, listFile, output), output);
    if (!alive())
        return;
    if (!RunSucceeded(run)) {
        fail(FailureCause(run, m_settings.ffmpegPath));
        return;
    }
    m_window.setStatus(QStringLiteral("Process: Video Created."));
    message(QStringLiteral("Your Videos have been joined successfully."), true);
}

void JoinProcedure::transcode(Outcome &outcome) {
    const QList<JoinEntry> entries = m_window.entries();
    const QStringList sections = SectionPaths(entries);
    // Numbers follow the position in the whole list, removed entries included: if the second of
    // three entries is removed, the third still gets intermediate03.ts.
    for (int i = 0; i < entries.size(); ++i) {
        if (!alive() || m_window.closed())
            return;
        m_window.setStatus(QStringLiteral("Process: Transcoding Video ") + formats::Padded(i + 1, 2));
        const QString section = entries[i].text;
        const QString intermediate = IntermediatePath(section, i);
        // Removed entries and texts without a "/" are passed over silently; the other skips below
        // leave a line for the result box.
        if (IsRemovedEntry(entries[i].text) || intermediate.isEmpty())
            continue;
        if (!entries[i].hasDuration) {
            m_leftOut << section;
            continue;
        }
        // The target is compared with all sections, not just its own source. With /v/b.mp4 second
        // in the list and /v/intermediate02.ts fifth, remuxing the second would overwrite the
        // fifth.
        const auto isSection = [&](const QString &s) { return SameFile(s, intermediate); };
        if (std::any_of(sections.cbegin(), sections.cend(), isSection)) {
            outcome.notes << QStringLiteral(
                                 "Not remuxed, as its intermediate file is one of the sections: ") +
                                 section;
            continue;
        }
        // m_written belongs to the caller and outlives this join, so a repeated join replaces its
        // own earlier files without asking. The key is taken before the run and stored only after
        // a success.
        const QString key = canonicalName(intermediate);
        if (QFileInfo::exists(intermediate) && !m_written.contains(key) &&
            !confirmReplace(intermediate +
                            QStringLiteral(" already exists and was not written by this window.\n"
                                           "Do you want to replace it?"))) {
            outcome.notes << QStringLiteral("Not remuxed, as the existing file was kept: ") + intermediate;
            continue;
        }
        if (!alive())
            return;
        const ToolRun run =
            runTool(RemuxCommandLine(m_settings.ffmpegPath, section, intermediate), intermediate);
        if (!alive())
            return;
        // A failure is recorded and the loop goes on, so one bad section does not stop the rest.
        if (RunSucceeded(run)) {
            m_written.insert(key);
            outcome.made << intermediate;
        } else {
            outcome.failed << section + QStringLiteral(": ") + FailureCause(run, m_settings.ffmpegPath);
        }
    }
}

ToolRun JoinProcedure::runTool(const QString &commandLine, const QString &writes) {
    ToolRun run;
    // The local shared_ptr keeps the runner alive through ExecuteCommand even if the window lets
    // go of it. Without a runner the default ToolRun is returned, which reads as a tool that did
    // not start.
    const std::shared_ptr<DOSOutputs> runner = m_window.runner();
    if (!runner)
        return run;
    const FileStamp before = stampOf(writes);
    runner->setCommandLine(commandLine);
    runner->ExecuteCommand();
    run.exitCode = runner->ExitCode();
    if (run.exitCode)
        run.outputs = runner->Outputs();
    const QFileInfo after(writes);
    // Anything but a regular file, such as a folder of that name, counts as missing.
    run.outputFileSize = after.isFile() ? after.size() : -1;
    run.outputWritten = changedSince(before, writes);
    // A failed run leaves nothing of its own behind; a file it did not touch stays.
    if (!RunSucceeded(run) && run.outputWritten) {
        QFile::remove(writes);
        // The size must match the removal: a run that exits with 0 but leaves a new file of 0
        // bytes comes back with -1, while outputWritten stays true.
        run.outputFileSize = -1;
    }
    return run;
}

bool JoinProcedure::confirmReplace(const QString &text) {
    forms::MessageRequest box;
    box.text = text;
    box.buttons = forms::MsgButtons::YesNo;
    box.icon = forms::MsgIcon::Exclamation;
    box.defaultButton = forms::MsgResult::No;
    // Only Yes allows the replacement; any other result keeps the file.
    return m_dialogs.message(m_window.owner, box) == forms::MsgResult::Yes;
}

// Used before any file is written. It bypasses message, so no left-out sections are listed.
void JoinProcedure::refuse(const QString &text) {
    m_window.setStatus(QStringLiteral("Process: Join Refused."));
    forms::MessageRequest box;
    box.text = text;
    box.icon = forms::MsgIcon::Exclamation;
    m_dialogs.message(m_window.owner, box);
}

void JoinProcedure::fail(const QString &cause) {
    m_window.setStatus(QStringLiteral("Process: Join Failed."));
    message(QStringLiteral("Your Videos could not be joined.\n") + cause, false);
}

// One failure outweighs any number of successes: with two sections made and one failed, the box
// lists both groups, but the status reads "Remux Failed" and the box is a critical one. Notes
// alone do not turn a result into a failure.
void JoinProcedure::showTranscodeResult(const Outcome &outcome) {
    QString text;
    if (!outcome.made.isEmpty()) {
        text = QStringLiteral("Your Video sections have been remuxed into MPEG-TS files beside their "
                              "sources; this mode makes no joined video:") +
               listed(outcome.made);
    }
    if (!outcome.failed.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("These sections could not be remuxed:") + listed(outcome.failed);
    }
    if (text.isEmpty())
        text = QStringLiteral("No section was remuxed.");
    if (!outcome.notes.isEmpty())
        text += QStringLiteral("\n\n") + outcome.notes.join(QLatin1Char('\n'));

    // The status label holds one short line; the box names every file.
    if (!outcome.failed.isEmpty())
        m_window.setStatus(QStringLiteral("Process: Remux Failed."));
    else if (outcome.made.isEmpty())
        m_window.setStatus(QStringLiteral("Process: Nothing Remuxed."));
    else
        m_window.setStatus(QStringLiteral("Process: Sections Remuxed."));
    message(text, outcome.failed.isEmpty() && !outcome.made.isEmpty());
}

void JoinProcedure::message(const QString &text, bool success) {
    forms::MessageRequest box;
    box.text = text;
    if (!m_leftOut.isEmpty()) {
        box.text += QStringLiteral("\n\nLeft out, as no duration was found for them:") + listed(m_leftOut);
    }
    if (success) {
        box.buttons = forms::MsgButtons::OKCancel;
        box.icon = forms::MsgIcon::Exclamation;
        box.title = ApplicationTitle;
    } else {
        box.icon = forms::MsgIcon::Critical;
    }
    // The answer is not used, so OK and Cancel have the same effect here.
    m_dialogs.message(m_window.owner, box);
}
