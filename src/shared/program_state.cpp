/*
 * Keeps the tool folder and builds tool paths from it, without checking that they exist.
 */
#include "shared/program_state.h"

#include <utility>

ProgramState::ProgramState(forms::Dialogs &dialogs, QString programFolder)
    : m_dialogs(dialogs), m_programFolder(std::move(programFolder)) {}

QString ProgramState::toolPath(const QString &toolName) const {
    return m_programFolder + QLatin1Char('/') + toolName;
}
