/*
 * Sets the application-wide pointer and remembers the last one requested.
 */
#include "forms/screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace forms {

namespace {
int currentPointer = DefaultPointer;
}

void setScreenMousePointer(int pointer) {
    // Qt stacks override cursors: emptying the stack first leaves at most one, and none for
    // DefaultPointer.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    currentPointer = pointer;
    if (pointer == ArrowPointer)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    else if (pointer == WaitPointer)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

int screenMousePointer() {
    return currentPointer;
}

} // namespace forms
