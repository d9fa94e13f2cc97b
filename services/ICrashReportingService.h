#pragma once

#include <string>

namespace services {

// Crash reporting of the platform family: breadcrumb lines and handled exceptions sent with the next report.
// Safe from any thread.
class ICrashReportingService {
  public:
    virtual ~ICrashReportingService() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const std::string& type, const std::string& message,
                              const std::string& trace) = 0;
};

}  // namespace services
