#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// The brimvale program: reads the options, prepares the engine and the data folder, runs frames until told to
// stop, then quits cleanly. Returns the process exit code (2 for bad options; nothing is written then).
int RunProgram(const std::vector<std::string>& args);

}  // namespace app
