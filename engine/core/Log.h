#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string exceptionType;  // only for LogLevel::Exception
    std::string trace;          // only for LogLevel::Exception
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Process-wide log. Safe to call from any thread; sinks are called under one lock, in order.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs the exception's type, message and, when the exception carries one, its trace.
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Exception(std::exception_ptr e, std::string_view context = {});
    static void Write(LogRecord record);

    using SinkId = int;
    static SinkId AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(SinkId id);
    static void RemoveAllSinks();
};

// An error logged where it happened, thrown to end the callback it interrupts: guards (SafeCall, the frame's
// passes) stop there and do not log it again.
class LoggedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Runs fn and logs anything it throws at exception level, so that one handler never stops the frame.
template <typename F>
bool SafeCall(std::string_view where, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception(), where);
        return false;
    }
}

// Human-readable name of an exception's dynamic type.
std::string ExceptionTypeName(const std::exception& e);

class StderrLogSink : public LogSink {
  public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(const LogRecord& record) override;

  private:
    LogLevel minimum_;
};

class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const LogRecord& record) override;

  private:
    std::FILE* file_ = nullptr;
};

// Keeps every record for tests.
class CaptureLogSink : public LogSink {
  public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

// Adds a sink for the lifetime of the object.
class ScopedLogSink {
  public:
    explicit ScopedLogSink(std::shared_ptr<LogSink> sink) : id_(Log::AddSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::RemoveSink(id_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

  private:
    Log::SinkId id_;
};

}  // namespace engine
