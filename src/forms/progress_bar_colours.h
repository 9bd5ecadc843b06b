#pragma once

namespace forms {
class ProgressBar;
}

// Grey bar on dark slate, the look of every progress bar of the program.
void SetProgressBarColours(forms::ProgressBar &bar);
