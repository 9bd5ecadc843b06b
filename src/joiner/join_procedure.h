#pragma once

#include "joiner/join_rules.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class DOSOutputs;
namespace forms {
class CommonDialog;
class Dialogs;
} // namespace forms

// What a join needs from the window that runs it. The mode and the entries are asked for each
// time they are needed: the wait lets the user change both.
struct JoinWindow {
    // The window itself; the join stops, touching nothing more, once it is destroyed.
    QPointer<QWidget> owner;
    forms::CommonDialog *fileDialog = nullptr;
    std::function<bool()> transcodeSelected;
    std::function<QList<join_rules::JoinEntry>()> entries;
    std::function<void(const QString &)> setStatus;
    std::function<void()> raiseJoinInProgress;
    // True once the user has closed the window; a join then starts no further tool.
    std::function<bool()> closed;
    // The runner of this join (the window's objDOS), nullptr when there is none.
    std::function<std::shared_ptr<DOSOutputs>()> runner;
};

struct JoinSettings {
    QString ffmpegPath;
    // The list file goes here when the folder can be written, else into cacheFolder.
    QString programFolder;
    QString cacheFolder;
    // The pause after the list file is written, during which the window stays responsive.
    int waitMs = 1000;
};

// The steps of one join, from the choice of the output to the closing message box.
class JoinProcedure {
public:
    // writtenIntermediates: canonical paths of the intermediate files the window has written; the
    // join adds to it, and replaces any other existing intermediate file only when the user agrees.
    JoinProcedure(JoinWindow window, forms::Dialogs &dialogs, JoinSettings settings,
                  QSet<QString> &writtenIntermediates);

    void run();

private:
    struct Outcome {
        QStringList made;
        QStringList failed; // one text per failure, naming the file and the cause
        QStringList notes;  // files passed over, and why
    };

    bool alive() const { return !m_window.owner.isNull(); }
    void concat();
    void transcode(Outcome &outcome);
    join_rules::ToolRun runTool(const QString &commandLine, const QString &writes);
    bool confirmReplace(const QString &text);
    void refuse(const QString &text);
    void fail(const QString &cause);
    void showTranscodeResult(const Outcome &outcome);
    void message(const QString &text, bool success);

    JoinWindow m_window;
    forms::Dialogs &m_dialogs;
    JoinSettings m_settings;
    QSet<QString> &m_written;
    QStringList m_leftOut;
};

// The list file's path for a join: "files.txt" in the program folder when that folder can be
// written, else in the cache folder (made when missing); empty text when neither can be used.
QString JoinListFile(const QString &programFolder, const QString &cacheFolder);

// Replaces the list file with the given text. Empty text when done, else why not.
QString WriteJoinListFile(const QString &path, const QByteArray &text);

// Whether two paths name the same file: the same inode when both exist, otherwise the same
// canonical folder and name.
bool SameFile(const QString &a, const QString &b);
