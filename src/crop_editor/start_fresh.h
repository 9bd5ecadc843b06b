#pragma once

class Form1;
class ProgramState;

// Puts the main window and the program-wide crop state back to where they were before any video
// was loaded. Keeps OutputFilePath, the pause state, MainWindowMinimized, the progress bar's range,
// the bars' thickness and the player read-out timer. A running crop job's window is closed, which
// ends its job.
void StartFresh(ProgramState &state, Form1 &mainWindow);
