#include "forms/screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace forms {

namespace {
int currentPointer = vbDefault;
}

void setScreenMousePointer(int pointer) {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    currentPointer = pointer;
    if (pointer == vbArrow)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    else if (pointer == vbHourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

int screenMousePointer() {
    return currentPointer;
}

} // namespace forms
