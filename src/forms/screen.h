#pragma once

namespace forms {

// Pointer shapes the program sets application-wide or on a window.
enum MousePointer { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

// The application-wide pointer override: vbDefault lets every control show its own pointer.
void setScreenMousePointer(int pointer);
int screenMousePointer();

} // namespace forms
