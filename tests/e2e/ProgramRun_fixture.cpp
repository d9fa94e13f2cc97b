/*
 * Gives each test a temporary folder of its own, runs the built program through the shell, and
 * hands back the exit code, the printed output and the files left behind. The folder is made by
 * the constructor and removed by the destructor, so files carry over between calls of Run on one
 * object.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Wraps an argument for the shell. A quote inside closes the string, adds an escaped quote and
// reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}
}  // namespace

ProgramRun::ProgramRun() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("brimvale-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
}

ProgramRun::~ProgramRun() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

int ProgramRun::Run(const std::vector<std::string>& args, bool bare) {
    std::string cmd = Quote(std::string(BRIMVALE_BINARY_DIR) + "/app/brimvale");
    if (!bare) {
        cmd += " --headless --data-dir " + Quote(dataDir().string()) + " --journal " +
               Quote(journalPath().string());
    }
    for (auto& a : args)
        cmd += " " + Quote(a);
    cmd += " 2>&1";
    output_.clear();
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    size_t n;
    // Reads to the end before pclose, so a program that prints a lot is not stuck on a full pipe.
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        output_.append(buf, n);
    int status = pclose(pipe);
    // An abnormal end gives -1, the same as a failed popen, and matches none of the exit codes
    // tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string.
std::string ProgramRun::Read(const fs::path& relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ProgramRun::Write(const fs::path& relative, const std::string& text) const {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
}

std::string ProgramRun::journal() const {
    return Read("journal.jsonl");
}

std::vector<std::string> ProgramRun::journalLines() const {
    std::vector<std::string> lines;
    std::istringstream in(journal());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
