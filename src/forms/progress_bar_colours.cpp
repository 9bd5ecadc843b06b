/*
 * Gives a progress bar the program's shared bar and background colours.
 */
#include "forms/progress_bar_colours.h"

#include "forms/windowed_controls.h"
#include "shared/colours.h"

void SetProgressBarColours(forms::ProgressBar &bar) {
    bar.setColours(colours::ProgressBar(), colours::ProgressBackground());
}
