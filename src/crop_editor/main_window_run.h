#pragma once

class ProgramState;

// Shows the start-up window and runs the event loop until the program ends. Closing the window
// only hides it; it is destroyed once the loop has ended. A tool run of the window lets events
// run, the user's close among them, and its handler must find the window alive when it reads on:
// a close during a preview ends the program once the preview has ended.
int RunMainWindow(ProgramState &state);
