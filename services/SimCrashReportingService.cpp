/*
 * Keeps log lines and handled exceptions in memory and writes an entry for each to the journal.
 * One mutex guards both lists, and the readers return copies, so a caller's result does not change
 * under later calls.
 */
#include "services/SimCrashReportingService.h"

#include <nlohmann/json.hpp>

#include "services/SimJournal.h"

namespace services {

using Json = nlohmann::ordered_json;

void SimCrashReportingService::Log(const std::string& message) {
    {
        // The inner block releases the mutex before the journal call, so the lock covers only the
        // list.
        std::lock_guard lock(_mutex);
        _lines.push_back(message);
    }
    SimJournal::Record("crash_reporting.log", Json{{"message", message}});
}

void SimCrashReportingService::LogException(const std::string& type, const std::string& message,
                                            const std::string& trace) {
    {
        std::lock_guard lock(_mutex);
        _exceptions.push_back({type, message, trace});
    }
    SimJournal::Record("crash_reporting.exception", Json{{"type", type}, {"message", message}});
}

std::vector<std::string> SimCrashReportingService::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<SimCrashReportingService::HandledException> SimCrashReportingService::Exceptions() const {
    std::lock_guard lock(_mutex);
    return _exceptions;
}

}  // namespace services
