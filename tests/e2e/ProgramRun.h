#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs the built brimvale program in a temporary data folder and reads what it left there.
class ProgramRun {
  public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Runs `brimvale --headless --data-dir <dir> --journal <dir>/journal.jsonl <args...>` unless `bare`.
    int Run(const std::vector<std::string>& args, bool bare = false);

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    std::filesystem::path journalPath() const { return dir_ / "journal.jsonl"; }
    std::string journal() const;
    std::vector<std::string> journalLines() const;
    const std::string& output() const { return output_; }
    std::string Read(const std::filesystem::path& relative) const;
    void Write(const std::filesystem::path& relative, const std::string& text) const;

  private:
    std::filesystem::path dir_;
    std::string output_;
};
