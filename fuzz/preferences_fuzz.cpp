// Opens arbitrary bytes as the preferences file. Whatever loads must be written and loaded back to the same
// keys and values, and a bad entry costs only itself.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Memory-backed when the machine has it: every input is written to a file and read back.
std::filesystem::path ScratchFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// One file for this process, removed after every input (libFuzzer may end the process without exit hooks).
const std::filesystem::path& File() {
    static const std::filesystem::path path =
        ScratchFolder() / ("brimvale-prefs-fuzz-" + std::to_string(::getpid()) + ".json");
    return path;
}

void Write(const std::string& bytes) {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::RemoveAllSinks();
        return true;
    }();
    (void)quiet;
    Write(std::string(reinterpret_cast<const char*>(data), size));
    struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove(File(), ec);
        }
    } cleanup;
    engine::Preferences first;
    if (!first.Open(File())) return 0;
    const std::string text = first.Serialize();
    Write(text);
    engine::Preferences second;
    Require(static_cast<bool>(second.Open(File())));
    Require(second.Keys() == first.Keys());
    Require(second.Serialize() == text);
    for (const auto& key : first.Keys()) {
        Require(second.GetInt(key, 7) == first.GetInt(key, 7));
        Require(second.GetString(key, "x") == first.GetString(key, "x"));
        const float a = first.GetFloat(key, 0.5f), b = second.GetFloat(key, 0.5f);
        Require(a == b || (std::isnan(a) && std::isnan(b)));
    }
    return 0;
}
