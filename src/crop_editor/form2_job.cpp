#include "crop_editor/form2.h"

#include "base/application_title.h"
#include "crop_editor/crop_progress.h"
#include "crop_editor/form1.h"
#include "crop_editor/tool_failure.h"
#include "runner/command_line.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QCoreApplication>
#include <QFile>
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
    {
        const BusyGuard busy(*this);
        CropVideo();
    }
    if (!alive)
        return;
    m_ended = true;
    Timer1->setEnabled(false);
}

namespace {

// The lines of the failure box below its fixed first line.
QString failureCause(const DOSOutputs &runner, const QString &toolPath) {
    const std::optional<int> status = runner.ExitCode();
    if (!status)
        return ToolNotStarted(toolPath);
    // The runner reports a child ended by a signal as 128 + its number; ffmpeg's own failures
    // exit with 1 or 255.
    if (*status > 128 && *status < 255)
        return QStringLiteral("ffmpeg was ended by signal %1.").arg(*status - 128);
    return CauseLines(runner.Outputs()).join(QLatin1Char('\n'));
}

} // namespace

void Form2::CropVideo() {
    if (!objDOS)
        return;
    const QPointer<Form2> alive(this);
    forms::Dialogs &dialogs = m_state.dialogs();
    Label1[2]->setCaption(QStringLiteral("Progress: 00.00 % Complete: Status: Cropping..."));
    setCursor(Qt::WaitCursor);
    // Both paths exactly as chosen: a blank, a tab or a line break at the end is part of a name.
    const QString output = m_output;
    const QString ffmpeg = m_state.toolPath(QStringLiteral("ffmpeg"));
    const QString commandLine = QuoteArgument(ffmpeg) + QStringLiteral(" -i ") + QuoteArgument(m_input) +
                                QStringLiteral(" -vf crop=") + m_cropArgs + QLatin1Char(' ') +
                                QuoteArgument(output);
    const std::shared_ptr<DOSOutputs> runner = objDOS->shared_from_this();
    // ffmpeg refuses an existing output, so a file found after the run that was not there before
    // is this job's own.
    const bool existed = QFileInfo::exists(output);
    runner->setCommandLine(commandLine);
    runner->ExecuteCommand();
    // A status of 0 alone does not prove that a file was written; a stopped job is no success
    // whatever ffmpeg wrote meanwhile.
    const QFileInfo written(output);
    const bool cancelled = !alive || isClosed();
    const bool succeeded = !cancelled && runner->ExitCode() == 0 && written.isFile() && written.size() > 0;
    // A failed or cancelled job leaves no partial file behind, so a retry under the same name works.
    if (!succeeded && !existed && written.isFile())
        QFile::remove(output);
    if (!alive)
        return;
    unsetCursor();
    objDOS.reset();
    const QString percent = ProgressPercentText(pbar->Value(), pbar->Max());
    if (cancelled) {
        Label1[2]->setCaption(QStringLiteral("Progress: ") + percent +
                              QStringLiteral("% Complete: Status: Cropping Cancelled"));
        return;
    }
    if (succeeded) {
        Label1[2]->setCaption(QStringLiteral("Progress: 100 % Complete: Status: Cropping Successful"));
        return;
    }
    Label1[2]->setCaption(QStringLiteral("Progress: ") + percent +
                          QStringLiteral("% Complete: Status: Cropping Failed"));
    forms::MessageRequest box;
    box.text = QStringLiteral("An Error Occurred trying to crop the Video.");
    const QString cause = failureCause(*runner, ffmpeg);
    if (!cause.isEmpty())
        box.text += QLatin1Char('\n') + cause;
    dialogs.message(this, box);
}

void Form2::objDOS_ReceiveOutputs(QString &CommandOutputs) {
    const QPointer<Form2> alive(this);
    QCoreApplication::processEvents();
    // Closed or destroyed meanwhile: the run reads on to the end, unseen.
    if (!alive || isClosed())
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
