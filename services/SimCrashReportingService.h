#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/ICrashReportingService.h"

namespace services {

// Records what crash reporting receives. Journal: "crash_reporting.log" {message},
// "crash_reporting.exception" {type, message} (the trace stays in memory: it names build paths).
class SimCrashReportingService final : public ICrashReportingService {
  public:
    struct HandledException {
        std::string type;
        std::string message;
        std::string trace;
    };

    static std::shared_ptr<SimCrashReportingService> Create() {
        return std::make_shared<SimCrashReportingService>();
    }

    void Log(const std::string& message) override;
    void LogException(const std::string& type, const std::string& message, const std::string& trace) override;

    std::vector<std::string> Lines() const;
    std::vector<HandledException> Exceptions() const;

  private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<HandledException> _exceptions;
};

}  // namespace services
