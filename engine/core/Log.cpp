/*
 * Passes log records to a list of registered sinks. The level helpers and both Exception overloads
 * build a LogRecord and hand it to Log::Write, which calls the sinks in the order they were added
 * while holding the state's mutex. The sinks defined here print through WriteLine or keep records
 * in memory. As the state's mutex is not recursive, a sink must not call Log from its own Write.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

struct SinkEntry {
    Log::SinkId id;
    std::shared_ptr<LogSink> sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    Log::SinkId nextId = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen during static teardown
    return *state;
}

// __cxa_demangle allocates its result with malloc, hence the free, which also accepts the null
// returned on failure; the raw name is used then.
std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : name;
    std::free(out);
    return result;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "info";
}

std::string ExceptionTypeName(const std::exception& e) {
    return Demangle(typeid(e).name());
}

void Log::Write(LogRecord record) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    for (auto& entry : state.sinks)
        entry.sink->Write(record);
}

void Log::Info(std::string_view message) {
    Write({LogLevel::Info, std::string(message), {}, {}});
}
void Log::Warning(std::string_view message) {
    Write({LogLevel::Warning, std::string(message), {}, {}});
}
void Log::Error(std::string_view message) {
    Write({LogLevel::Error, std::string(message), {}, {}});
}

void Log::Exception(const std::exception& e, std::string_view context) {
    if (dynamic_cast<const LoggedError*>(&e)) return;  // logged already, where it was thrown
    LogRecord record{LogLevel::Exception, e.what(), ExceptionTypeName(e), {}};
    if (!context.empty()) record.trace = std::string(context);
    Write(std::move(record));
}

// Rethrows to recover the concrete type: a std::exception goes to the overload above, which drops
// LoggedError, and other types are logged as "unknown". A null pointer logs nothing.
void Log::Exception(std::exception_ptr e, std::string_view context) {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex, context);
    } catch (...) {
        LogRecord record{LogLevel::Exception, "unknown exception", "unknown", std::string(context)};
        Write(std::move(record));
    }
}

Log::SinkId Log::AddSink(std::shared_ptr<LogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and RemoveAllSinks does not reset them, so an old id does not match a
    // newer sink.
    SinkId id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::RemoveAllSinks() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

namespace {
void WriteLine(std::FILE* out, const LogRecord& record) {
    if (record.level == LogLevel::Exception) {
        // A trace adds a second line: type std::runtime_error, message "boom" and trace "Load"
        // print "[exception] std::runtime_error: boom", then "  at Load".
        std::fprintf(out, "[%s] %s: %s%s%s\n", ToString(record.level), record.exceptionType.c_str(),
                     record.message.c_str(), record.trace.empty() ? "" : "\n  at ", record.trace.c_str());
    } else {
        std::fprintf(out, "[%s] %s\n", ToString(record.level), record.message.c_str());
    }
}
}  // namespace

void StderrLogSink::Write(const LogRecord& record) {
    // Levels compare in declaration order, Info lowest and Exception highest, so a minimum of
    // Warning drops only Info.
    if (record.level < minimum_) return;
    WriteLine(stderr, record);
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogRecord& record) {
    if (!file_) return;
    WriteLine(file_, record);
    // Flushing after each record hands it to the system at once, so lines already written survive
    // a crash of the process.
    std::fflush(file_);
}

// Readers do not hold Log's mutex, so the records need their own lock for tests that read while
// another thread logs.
void CaptureLogSink::Write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> CaptureLogSink::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& r : records_) {
        if (r.level == level && r.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t CaptureLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& r : records_)
        n += (r.level == level);
    return n;
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace engine
