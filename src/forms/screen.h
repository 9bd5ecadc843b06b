#pragma once

namespace forms {

// Pointer shapes the program sets application-wide or on a window.
enum MousePointer { DefaultPointer = 0, ArrowPointer = 1, WaitPointer = 11 };

// The application-wide pointer override: DefaultPointer lets every control show its own pointer.
void setScreenMousePointer(int pointer);
int screenMousePointer();

} // namespace forms
