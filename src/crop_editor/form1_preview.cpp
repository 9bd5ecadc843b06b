#include "crop_editor/form1.h"

#include "runner/command_line.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <QPointer>

#include <exception>
#include <memory>

void Form1::buildCropFilterArgs() {
    m_state.CropFilterArgs = formats::PlainNumber(m_state.CropWidth) + QLatin1Char(':') +
                             formats::PlainNumber(m_state.CropHeight) + QLatin1Char(':') +
                             formats::PlainNumber(m_state.CropLeft) + QLatin1Char(':') +
                             formats::PlainNumber(m_state.CropTop);
}

void Form1::PreviewCrop() {
    // The run lets events run: this window may be gone when it returns.
    const QPointer<Form1> alive(this);
    forms::Dialogs &dialogs = m_state.dialogs();
    try {
        // The path exactly as chosen: a blank, a tab or a line break at its end is part of the name.
        // Replacing the runner cuts off a preview or probe that is still running further out: its
        // remaining output no longer reaches the window.
        const std::shared_ptr<DOSOutputs> runner = DOSOutputs::Create();
        objDOS.set(runner);
        runner->setCommandLine(QuoteArgument(m_state.toolPath(QStringLiteral("ffplay"))) +
                               QStringLiteral(" -i ") + QuoteArgument(m_shownPath) +
                               QStringLiteral(" -vf crop=") + m_state.CropFilterArgs);
        // Returns when ffplay's window has been closed; the runner stays for the next one to replace.
        runner->ExecuteCommand();
    } catch (const std::exception &) {
        forms::MessageRequest box;
        box.text = QStringLiteral("An Error Occurred trying to create Video preview.");
        dialogs.message(alive.data(), box);
    }
}
