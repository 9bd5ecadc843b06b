#include "crop_editor/form2.h"

#include "crop_editor/form1.h"

Form2::Form2(ProgramState &, Form1 &mainWindow) : forms::Form(&mainWindow) {
    setCaption(QStringLiteral("Saving Video"));
}
