#include "crop_editor/start_fresh.h"

#include "crop_editor/form1.h"
#include "crop_editor/form2.h"
#include "shared/program_state.h"

void StartFresh(ProgramState &state, Form1 &mainWindow) {
    if (state.cropJobWindow && state.cropJobWindow->isVisible())
        state.cropJobWindow->close();
    mainWindow.Timer2->setEnabled(false);
    mainWindow.wmp->stop();
    mainWindow.wmp->setURL(QString());
    mainWindow.MarkerCanvas()->hide();
    // Its change handling runs the probe on the empty path at once.
    mainWindow.Text1[1]->setText(QString());
    mainWindow.pbar->setValue(0);
    for (int i = 5; i <= mainWindow.Label1.UBound(); i += 2)
        mainWindow.Label1[i]->setCaption(QStringLiteral("0,000"));
    // Width first, then height: holder, player and canvas shrink to 0 x 0 and the bars follow.
    mainWindow.Label1[1]->setCaption(QStringLiteral("0,000"));
    mainWindow.Label1[3]->setCaption(QStringLiteral("0,000"));
    state.ProbeStage = 0;
    state.CropWidth = 0;
    state.CropHeight = 0;
    state.CropLeft = 0;
    state.CropTop = 0;
    state.CropFilterArgs = QStringLiteral("0");
    state.VideoDurationText.clear();
    state.VideoFilePath.clear();
}
