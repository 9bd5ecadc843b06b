#include "joiner/form4.h"

#include "joiner/join_procedure.h"
#include "shared/program_state.h"

#include <QPointer>
#include <QStandardPaths>

void Form4::JoinAllSections() {
    // The wait inside a join lets events run, this button's among them: one join at a time.
    if (m_joining)
        return;
    m_joining = true;
    for (const QString &name : join_rules::List2Names(List1->entries()))
        List2->AddItem(name);
    Label3[6]->setCaption(QStringLiteral("Process: Creating List Index"));
    DoTheJoin();
    m_joining = false;
}

void Form4::DoTheJoin() {
    // A window closed during the join stays alive until the join has returned.
    const BusyGuard busy(*this);
    objDOS.set(DOSOutputs::Create());

    JoinWindow window;
    window.owner = this;
    window.fileDialog = &CDialog;
    window.transcodeSelected = [this] { return Option1[1] && Option1[1]->Value(); };
    window.entries = [this] { return joinEntries(); };
    window.setStatus = [this](const QString &text) { Label3[6]->setCaption(text); };
    window.raiseJoinInProgress = [this] { JoinInProgress = true; };
    window.closed = [this] { return isClosed(); };
    window.runner = [this] { return objDOS ? objDOS->shared_from_this() : std::shared_ptr<DOSOutputs>(); };

    JoinSettings settings;
    settings.ffmpegPath = m_state.toolPath(QStringLiteral("ffmpeg"));
    settings.programFolder = m_state.programFolder();
    settings.cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);

    JoinProcedure(std::move(window), m_state.dialogs(), std::move(settings), m_writtenIntermediates).run();
    objDOS.reset();
}

QList<join_rules::JoinEntry> Form4::joinEntries() const {
    // An entry whose probe found no duration has no bar.
    QSet<int> withBar;
    for (const auto &[bar, entry] : m_barEntry)
        withBar.insert(entry);
    QList<join_rules::JoinEntry> entries;
    const QStringList texts = List1->entries();
    for (int i = 0; i < texts.size(); ++i)
        entries.append({texts[i], withBar.contains(i)});
    return entries;
}
