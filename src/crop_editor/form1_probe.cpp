#include "crop_editor/form1.h"

#include "crop_editor/probe_reply.h"
#include "crop_editor/tool_failure.h"
#include "runner/command_line.h"
#include "runner/short_path.h"
#include "shared/duration_text.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <exception>
#include <optional>
#include <utility>

void Form1::mnu_openVideo_Click() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    m_state.ProbeStage = 0;
    // The read-out runs from now on, also when the dialog is cancelled.
    Timer2->setEnabled(true);
    CDialog.CancelError = true;
    CDialog.FileName.clear();
    CDialog.DialogTitle = QStringLiteral("Open Video");
    CDialog.Filter = QStringLiteral("*.*");
    CDialog.InitDir = desktop;
    CDialog.ShowOpen();
    const QString chosen = CDialog.FileName;
    if (chosen.isEmpty())
        return;
    const QString shortPath = ShortPath(chosen, m_state.dialogs(), this);
    if (shortPath.isEmpty()) {
        // Missing, or a path the helper cannot give (not in the locale's encoding).
        refuseVideo(chosen, QFileInfo::exists(chosen) ? QStringLiteral("Its path cannot be used.")
                                                      : QStringLiteral("The file cannot be found."));
        return;
    }
    const QPointer<Form1> alive(this);
    m_chosenFile = chosen;
    Text1[1]->setText(shortPath);
    if (alive)
        m_chosenFile.clear(); // the same path again runs no probe
    // A refused file leaves the box as it was; a load started meanwhile has shown its own canvas.
    if (!alive || Text1[1]->Text() != shortPath)
        return;
    MarkerCanvas()->show();
}

void Form1::Text1_Change(int Index) {
    if (Index != 1 || m_restoringPath)
        return;
    m_state.VideoFilePath = Text1[1]->Text();
    GetVideoData();
}

void Form1::refuseVideo(const QString &file, const QString &why) {
    // As before the choice: a video shown has had its probe.
    m_state.ProbeStage = m_shownPath.isEmpty() ? 0 : -1;
    forms::MessageRequest box;
    box.text = QStringLiteral("\"%1\" cannot be loaded as a video.\n%2").arg(file, why);
    box.icon = forms::MsgIcon::Exclamation;
    m_state.dialogs().message(this, box);
}

void Form1::GetVideoData() {
    // Each run lets events run: this window may be gone when it returns, or a load started
    // meanwhile may have begun a probe of its own, which ends this one.
    const QPointer<Form1> alive(this);
    forms::Dialogs &dialogs = m_state.dialogs();
    try {
        const std::shared_ptr<DOSOutputs> runner = DOSOutputs::Create();
        const quint64 probe = ++m_probes;
        const QString path = m_state.VideoFilePath;
        // Set only while a file chosen in the open dialog is probed: only such a choice is refused.
        const QString chosen = std::exchange(m_chosenFile, QString());
        const QString ffprobe = QuoteArgument(m_state.toolPath(QStringLiteral("ffprobe")));
        const QString video = QuoteArgument(path);
        std::optional<DimensionReply> sizes;
        if (m_state.ProbeStage == 0) {
            // The sizes are read from the whole reply once the query has ended: decoder warnings
            // may come first. The reply has a connection of its own, so that a preview started
            // meanwhile does not cut it off, and a file refused afterwards leaves the runner and
            // the collected output of the video shown untouched (its duration query may still be
            // running further out).
            QString reply;
            const auto collect = [this, &reply, probe](QString &chunk) {
                reply += chunk;
                if (probe == m_probes)
                    m_state.ProbeStage = -1;
                // The window stays responsive while ffprobe writes, as during the duration query.
                QCoreApplication::processEvents();
            };
            const QMetaObject::Connection collecting =
                connect(runner.get(), &DOSOutputs::ReceiveOutputs, this, collect);
            runner->setCommandLine(ffprobe +
                                   QStringLiteral(" -v error -show_entries "
                                                  "stream=width,height:stream_side_data=rotation -of "
                                                  "default=noprint_wrappers=1 ") +
                                   video);
            runner->ExecuteCommand();
            if (!alive)
                return;
            disconnect(collecting);
            if (probe != m_probes)
                return;
            sizes = ParseDimensionReply(reply);
            if (!sizes->hasPicture() && !chosen.isEmpty()) {
                // Everything shown stays that of the video before, the path box included.
                m_restoringPath = true;
                Text1[1]->setText(m_shownPath);
                m_restoringPath = false;
                m_state.VideoFilePath = m_shownPath;
                const QString why = runner->ExitCode()
                                        ? ProbeFailureCause(runner->Outputs())
                                        : ToolNotStarted(m_state.toolPath(QStringLiteral("ffprobe")));
                refuseVideo(chosen, why);
                return;
            }
        }
        // The video is accepted: from here the runner and the collected output are its own.
        objDOS.set(runner);
        Text2->setText(QString());
        m_durationAt = -1;
        if (sizes && sizes->hasPicture()) {
            // Width first: each label's change sizes the holder, the player and the canvas.
            Label1[1]->setCaption(formats::Grouped4(sizes->displayedWidth()));
            Label1[3]->setCaption(formats::Grouped4(sizes->displayedHeight()));
            // The duration kept must be this video's, even when its query finds none.
            m_state.VideoDurationText.clear();
        }
        // The view holds the video before: close it, so that its picture does not stay beside this
        // path. Closed before the duration query, whose output lets events run, so a "Run Video"
        // pressed meanwhile is kept; a refused file (above) leaves the old picture.
        wmp->setURL(QString());
        m_shownPath = path;
        m_state.ProbeStage = -1;
        runner->setCommandLine(ffprobe + QStringLiteral(" -hide_banner -stats -i ") + video);
        runner->ExecuteCommand();
        if (!alive || objDOS.get() != runner.get())
            return;
        objDOS.reset();
    } catch (const std::exception &) {
        forms::MessageRequest box;
        box.text = QStringLiteral("An Error Occurred trying to get Video Dimensions.");
        dialogs.message(alive.data(), box);
    }
}

void Form1::objDOS_ReceiveOutputs(QString &CommandOutputs) {
    if (m_state.ProbeStage == -1) {
        const QPointer<Form1> alive(this);
        QCoreApplication::processEvents();
        if (!alive)
            return;
        const qsizetype collected = Text2->Text().size();
        Text2->appendText(CommandOutputs);
        const QString &text = Text2->Text();
        // The first "Duration:" never moves once collected, so only the new end is searched (from 8
        // characters back, for a keyword split between chunks); a long preview's output is not
        // scanned again with every chunk.
        if (m_durationAt < 0)
            m_durationAt = text.indexOf(QLatin1String("Duration:"), qMax<qsizetype>(0, collected - 8),
                                        Qt::CaseInsensitive);
        if (m_durationAt >= 0)
            m_state.VideoDurationText = GetDurationText(text.mid(m_durationAt, 18));
    }
}

void Form1::Label1_Change(int Index) {
    if (Index != 1 && Index != 3)
        return;
    const auto size = formats::NumberFromCaption(Label1[Index]->Caption());
    if (!size)
        return;
    const int pixels = int(*size);
    if (Index == 1) {
        PlayerHolder()->setWidth(pixels);
        wmp->setWidth(PlayerHolder()->Width());
        MarkerCanvas()->setWidth(PlayerHolder()->Width());
    } else {
        PlayerHolder()->setHeight(pixels);
        wmp->setHeight(PlayerHolder()->Height());
        MarkerCanvas()->setHeight(PlayerHolder()->Height());
    }
}

void Form1::connectProbe() {
    connect(mnu_openVideo, &QAction::triggered, this, &Form1::mnu_openVideo_Click);
    for (const auto &[index, box] : Text1)
        connect(box, &forms::TextBox::Change, this, [this, i = index] { Text1_Change(i); });
    for (const auto &[index, label] : Label1)
        connect(label, &forms::Label::Change, this, [this, i = index] { Label1_Change(i); });
}
