#include "crop_editor/form1.h"

#include "crop_editor/probe_reply.h"
#include "runner/command_line.h"
#include "runner/short_path.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <exception>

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
    if (CDialog.FileName.isEmpty())
        return;
    Text1[1]->setText(ShortPath(CDialog.FileName, m_state.dialogs(), this));
    MarkerCanvas()->show();
}

void Form1::Text1_Change(int Index) {
    if (Index != 1)
        return;
    m_state.VideoFilePath = Text1[1]->Text();
    // The view holds the video before: close it, so that its picture does not stay beside this
    // path. Closed before the probe, so a "Run Video" pressed while the probe runs is kept.
    wmp->setURL(QString());
    GetVideoData();
}

void Form1::GetVideoData() {
    try {
        objDOS.set(DOSOutputs::Create());
        Text2->setText(QString());
        m_durationAt = -1;
        const QString probe = QuoteArgument(m_state.toolPath(QStringLiteral("ffprobe")));
        const QString video = QuoteArgument(m_state.VideoFilePath);
        if (m_state.ProbeStage == 0) {
            objDOS->setCommandLine(
                probe +
                QStringLiteral(
                    " -v error -show_entries stream=width,height -of default=noprint_wrappers=1 ") +
                video);
            objDOS->ExecuteCommand();
        }
        m_state.ProbeStage = -1;
        objDOS->setCommandLine(probe + QStringLiteral(" -hide_banner -stats -i ") + video);
        objDOS->ExecuteCommand();
        objDOS.reset();
    } catch (const std::exception &) {
        forms::MessageRequest box;
        box.text = QStringLiteral("An Error Occurred trying to get Video Dimensions.");
        m_state.dialogs().message(this, box);
    }
}

void Form1::objDOS_ReceiveOutputs(QString &CommandOutputs) {
    if (m_state.ProbeStage == 0) {
        const DimensionReply reply = ParseDimensionReply(CommandOutputs);
        // Text that is no number sets no size: the label keeps its caption.
        if (reply.width)
            if (const auto width = formats::NumberFromCaption(*reply.width))
                Label1[1]->setCaption(formats::Grouped4(qint64(*width)));
        if (reply.height)
            if (const auto height = formats::NumberFromCaption(*reply.height))
                Label1[3]->setCaption(formats::Grouped4(qint64(*height)));
        m_state.ProbeStage = -1;
    }
    if (m_state.ProbeStage == -1) {
        QCoreApplication::processEvents();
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
