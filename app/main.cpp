/*
 * Passes the arguments after the program name to RunProgram and returns its result.
 */
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    return app::RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
