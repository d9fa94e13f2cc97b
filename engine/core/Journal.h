#pragma once

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The run's journal: one JSON object a line, with the game time ("t"), the frame, a "kind" and its fields.
// Headless runs are deterministic, so the same options give the same journal byte for byte. Nothing is
// written until the program opens a file; tests can capture the lines instead.
class Journal {
  public:
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    // Keeps every line in memory too (tests).
    static void StartCapture();
    static std::vector<std::string> Captured();
    static void StopCapture();

    static void Record(std::string_view kind,
                       const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
};

}  // namespace engine
