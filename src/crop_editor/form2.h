#pragma once

#include "forms/form.h"

class Form1;
class ProgramState;

// The crop-job window "Saving Video": runs one crop with ffmpeg and follows its progress.
class Form2 : public forms::Form {
    Q_OBJECT
public:
    // Owned by the main window; its load runs here.
    Form2(ProgramState &state, Form1 &mainWindow);
};
