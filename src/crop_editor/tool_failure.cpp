/*
 * Asks CauseLines for a single cause and falls back to a fixed sentence when the list is empty.
 */
#include "crop_editor/tool_failure.h"

QString ProbeFailureCause(const QString &output) {
    const QStringList causes = CauseLines(output, 1);
    return causes.isEmpty() ? QStringLiteral("No picture was found in it.") : causes.constFirst();
}
