#include "crop_editor/form1.h"

#include "runner/command_line.h"
#include "shared/formats.h"
#include "shared/program_state.h"

#include <exception>
#include <memory>

namespace {

// Leading and trailing blanks only: a tab or line break is part of a Linux file name.
QString withoutBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

void Form1::buildCropFilterArgs() {
    m_state.CropFilterArgs = formats::PlainNumber(m_state.CropWidth) + QLatin1Char(':') +
                             formats::PlainNumber(m_state.CropHeight) + QLatin1Char(':') +
                             formats::PlainNumber(m_state.CropLeft) + QLatin1Char(':') +
                             formats::PlainNumber(m_state.CropTop);
}

void Form1::PreviewCrop() {
    try {
        // Replacing the runner cuts off a preview or probe that is still running further out: its
        // remaining output no longer reaches the window.
        objDOS.set(DOSOutputs::Create());
        objDOS->setCommandLine(QuoteArgument(m_state.toolPath(QStringLiteral("ffplay"))) +
                               QStringLiteral(" -i ") + QuoteArgument(withoutBlanks(Text1[1]->Text())) +
                               QStringLiteral(" -vf crop=") + m_state.CropFilterArgs);
        // Returns when ffplay's window has been closed; the runner stays for the next one to replace.
        objDOS->ExecuteCommand();
    } catch (const std::exception &) {
        forms::MessageRequest box;
        box.text = QStringLiteral("An Error Occurred trying to create Video preview.");
        m_state.dialogs().message(this, box);
    }
}
