#include "crop_editor/form2.h"

#include "crop_editor/crop_progress.h"
#include "crop_editor/form1.h"
#include "runner/command_line.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <limits>

// Every wait below (the run, the message box) lets other events run, among them the closing of
// this window or the destruction of the main window that owns it. Each guard is a local, so it can
// be read after `this` is gone.

void Form2::Timer1_Timer() {
    // An overflowing increment is skipped: the count stops at the top and never comes back to 2.
    if (TimerTicks < std::numeric_limits<std::int16_t>::max())
        ++TimerTicks;
    if (TimerTicks != 2)
        return;
    const QPointer<Form2> alive(this);
    Label1[2]->setCaption(QStringLiteral("Progress: 000 % Complete: Status: Starting..."));
    m_running = true;
    CropVideo();
    if (!alive)
        return;
    m_running = false;
    Timer1->setEnabled(false);
    if (m_closed)
        deleteLater();
}

void Form2::CropVideo() {
    const QPointer<Form2> alive(this);
    Label1[2]->setCaption(QStringLiteral("Progress: 00.00 % Complete: Status: Cropping..."));
    setCursor(Qt::WaitCursor);
    // Taken now, not at load: a Crop while the window waits may have changed them.
    const QString output = m_state.OutputFilePath;
    const QString commandLine =
        QuoteArgument(m_state.toolPath(QStringLiteral("ffmpeg"))) + QStringLiteral(" -i ") +
        QuoteArgument(m_mainWindow.Text1[1]->Text().trimmed()) + QStringLiteral(" -vf crop=") +
        m_state.CropFilterArgs + QLatin1Char(' ') + QuoteArgument(output);
    bool succeeded = false;
    QString lastLine;
    if (objDOS) {
        const std::shared_ptr<DOSOutputs> runner = objDOS->shared_from_this();
        runner->setCommandLine(commandLine);
        runner->ExecuteCommand();
        if (!alive)
            return;
        // A status of 0 alone does not prove that a file was written.
        const QFileInfo written(output);
        succeeded = runner->ExitCode() == 0 && written.isFile() && written.size() > 0;
        lastLine = LastOutputLine(runner->Outputs());
    }
    unsetCursor();
    objDOS.reset();
    // A window closed during the job shows nothing of its end.
    if (m_closed)
        return;
    if (succeeded) {
        Label1[2]->setCaption(QStringLiteral("Progress: 100 % Complete: Status: Cropping Successful"));
        return;
    }
    Label1[2]->setCaption(QStringLiteral("Progress: ") + ProgressPercentText(pbar->Value(), pbar->Max()) +
                          QStringLiteral("% Complete: Status: Cropping Failed"));
    forms::MessageRequest box;
    box.text = QStringLiteral("An Error Occurred trying to crop the Video.");
    if (!lastLine.isEmpty())
        box.text += QLatin1Char('\n') + lastLine;
    m_state.dialogs().message(this, box);
}

void Form2::objDOS_ReceiveOutputs(QString &CommandOutputs) {
    const QPointer<Form2> alive(this);
    QCoreApplication::processEvents();
    // Closed or destroyed meanwhile: the run reads on to the end, unseen.
    if (!alive || m_closed)
        return;
    const QString timeText = ProgressTimeText(CommandOutputs);
    if (timeText.isEmpty())
        return;
    // A text that is no time of day, or a time past the maximum, leaves the bar where it is.
    if (const auto seconds = formats::SecondsOfTimeText(timeText))
        pbar->setValue(*seconds);
    const QString percent = ProgressPercentText(pbar->Value(), pbar->Max());
    Label1[2]->setCaption(QStringLiteral("Progress: ") + percent +
                          QStringLiteral("% Complete: Status: Cropping Video"));
    m_mainWindow.pbar->setValue(pbar->Value());
    m_mainWindow.setCaption(m_state.MainWindowMinimized
                                ? QStringLiteral("Crop: ") + percent + QLatin1Char('%')
                                : ApplicationTitle);
}
