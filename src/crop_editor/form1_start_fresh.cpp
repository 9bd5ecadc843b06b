/*
 * StartFreshPrompt has an empty body, so calling it changes nothing.
 */
#include "crop_editor/form1.h"

void Form1::StartFreshPrompt() {}
