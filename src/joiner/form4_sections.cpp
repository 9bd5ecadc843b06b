#include "joiner/form4.h"

#include "runner/command_line.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QAction>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString DeletedSection = QStringLiteral(" Deleted Section ");

QColor RemovedGrey() {
    return {128, 128, 128};
}

} // namespace

void Form4::connectSections() {
    for (const auto &[index, label] : Label1)
        connect(label, &forms::Control::MouseUp, this,
                [this, i = index](int b, int s, double x, double y) { Label1_MouseUp(i, b, s, x, y); });
    connect(mnu_RemoveSection, &QAction::triggered, this, &Form4::mnu_RemoveSection_Click);
    connect(HScroll1, &forms::ScrollBar::Change, this, &Form4::HScroll1_Change);
    connect(HScroll1, &forms::ScrollBar::Scroll, this, &Form4::HScroll1_Scroll);
    connect(Picture5, &forms::Control::MouseMove, this, &Form4::Picture5_MouseMove);
}

void Form4::Label1_MouseUp(int Index, int, int, double, double) {
    // Any button.
    switch (Index) {
    case 0:
        AddVideoSection();
        break;
    case 1:
        JoinAllSections();
        break;
    case 2:
        SaveVideoFileList();
        break;
    default:
        break;
    }
}

void Form4::AddVideoSection() {
    if (JoinInProgress)
        return;
    CDialog.FileName.clear();
    CDialog.DialogTitle = QStringLiteral("Add Video");
    CDialog.Filter = QStringLiteral("*.*");
    CDialog.InitDir.clear();
    CDialog.OverwritePrompt = false;
    CDialog.ShowOpen();
    if (CDialog.FileName.isEmpty())
        return;
    // Used exactly as chosen: blanks, tabs and line breaks are part of a file name.
    SectionPath = CDialog.FileName;
    // A file that does not exist has no name and no path to probe; its entry is still listed.
    const QFileInfo file(SectionPath);
    SectionTitle = file.exists() ? file.fileName() : QString();
    SectionShortPath = file.exists() ? file.absoluteFilePath() : QString();
    List1->AddItem(SectionPath);
    m_probedEntry = List1->ListCount() - 1;
    Label3[7]->setCaption(QStringLiteral("Total Sections: ") + formats::Padded(List1->ListCount(), 2));
    GetVideoData();
}

void Form4::GetVideoData() {
    const BusyGuard busy(*this);
    m_duration = joiner_rules::DurationCollector();
    objDOS.set(DOSOutputs::Create());
    objDOS->setCommandLine(QuoteArgument(m_state.toolPath(QStringLiteral("ffprobe"))) +
                           QStringLiteral(" -hide_banner -stats -i ") + QuoteArgument(SectionShortPath));
    objDOS->ExecuteCommand();
    objDOS.reset();
}

void Form4::objDOS_ReceiveOutputs(QString &CommandOutputs) {
    if (JoinInProgress)
        return;
    Text1->setText(CommandOutputs);
    // The chunks are collected: a "Duration:" line split between two of them is found whole, and
    // once only, so one probe adds at most one section. A duration that is no time ("N/A") adds none.
    if (const std::optional<QString> duration = m_duration.add(CommandOutputs)) {
        if (const std::optional<std::int32_t> seconds = joiner_rules::SectionSeconds(*duration)) {
            SectionDurationText = *duration;
            SectionLength = *seconds;
            TotalSeconds += SectionLength;
            SectionLength = joiner_rules::BarWidth(SectionLength);
            AddVideoObject(SectionLength);
            const int row = ListView1->addListItem(formats::PlainNumber(ListView1->listItemCount() + 1));
            ListView1->setSubItem(row, 1, SectionTitle);
            ListView1->setSubItem(
                row, 2, formats::PlainNumber(qint64(SectionLength) * joiner_rules::SecondsPerPixel));
        }
    }
    showTotals();
}

void Form4::showTotals() {
    Label3[3]->setCaption(formats::Grouped5(TotalSeconds));
    Label3[4]->setCaption(formats::TimeOfDay(TotalSeconds));
}

void Form4::AddVideoObject(std::int32_t w) {
    if (JoinInProgress)
        return;
    const int n = Picture2.Count() + 1;
    forms::PictureBox *bar = Picture2.Load(n);
    forms::Label *data = Label2.Load(n);
    forms::Line *separator = Line1.Load(n);
    if (!bar || !data || !separator)
        return;
    m_barEntry[n] = m_probedEntry;

    bar->setWidth(w);
    if (const forms::PictureBox *previous = Picture2[n - 1]; previous && n - 1 >= 2) {
        bar->setTop(previous->Top() + previous->Height() + 3);
        bar->setLeft(previous->Left() + previous->Width());
    }
    bar->setHeight(17);
    bar->show();
    bar->setPersistentImage(true);
    bar->setScaleFactor(1);
    bar->CurrentX = 5;
    bar->CurrentY = 1;
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8);
    bar->setFont(arial);
    bar->setForeColor(QColor(255, 255, 255));
    bar->Print(formats::Padded(n - 1, 2));

    forms::setContainer(data, bar);
    data->setAutoSize(false);
    data->place(1, 1, 1, 10);
    data->setCaption(joiner_rules::SectionDataCaption(n - 1, SectionTitle));
    data->hide();

    const int y = bar->Top() + bar->Height() + 1;
    separator->setEnds(0, y, Strip()->Width(), y);
    separator->show();
    bar->update();
}

void Form4::mnu_RemoveSection_Click() {
    if (ClickedSection < 2)
        return;
    // The new background clears the drawn number.
    if (forms::PictureBox *bar = Picture2[ClickedSection])
        bar->setBackColor(RemovedGrey());
    if (forms::Label *data = Label2[ClickedSection])
        data->setCaption(DeletedSection);
    // The bar's own entry: probes that found no duration leave entries without bars before it.
    List1->setList(ListIndexOfBar(ClickedSection), DeletedSection);
}

void Form4::SaveVideoFileList() {
    CDialog.FileName.clear();
    CDialog.DialogTitle = QStringLiteral("Save Video File List");
    CDialog.Filter = QStringLiteral("Text File (*.txt)|*.txt");
    CDialog.InitDir.clear();
    // Replacing a file is the user's choice, asked by the dialog.
    CDialog.OverwritePrompt = true;
    CDialog.ShowSave();
    CDialog.OverwritePrompt = false;
    if (CDialog.FileName.isEmpty())
        return;
    // Written whole or not at all: a failed write leaves any earlier file as it was.
    QSaveFile file(CDialog.FileName);
    const QByteArray bytes = joiner_rules::SectionListBytes(List1->entries());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    forms::MessageRequest box;
    box.text = QStringLiteral("The video file list could not be saved to %1: %2")
                   .arg(CDialog.FileName, file.errorString());
    box.icon = forms::MsgIcon::Exclamation;
    m_state.dialogs().message(this, box);
}
