#pragma once

#include "player/player_engine.h"

// The playback module's entry point, the module being loaded on the first call: from beside the
// program, else from the library folder of the tree the program is installed in. nullptr when
// neither holds it; the answer is kept for the rest of the run.
CreatePlayerEngineFunction *PlayerEngineFactory();
