#pragma once

#include <string>

#include "engine/storage/BackgroundWriter.h"
#include "sdk/analytics/SessionSaveData.h"

namespace Zendrel::Analytics {

// Reads and writes the session record. Made for each use; it keeps nothing between uses.
class SessionSaveDataController {
  public:
    static constexpr const char* FileName = "SessionSaveData.json";

    // Loads the file at once.
    SessionSaveDataController();

    SessionSaveData SaveData;

    // The file directly inside the persistent data folder, worked out again on every call.
    static std::string SaveFilePath();
    // A missing file gives a new record; an unreadable or malformed one is logged and the current record
    // stays; the JSON null gives a new record.
    void Load();
    // Replaces the whole file through the background writer (an atomic write off the main thread); a failure
    // is logged once for each kind when its completion runs on the main thread (the session's signals still
    // go out). Wait() on the result gives the outcome.
    engine::BackgroundWriter::Pending Save() const;
};

}  // namespace Zendrel::Analytics
