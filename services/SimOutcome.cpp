/*
 * Builds a SimOutcome from a script entry by laying its valid members over a fallback, and turns a
 * kind back into its script word. Each member is checked separately, so one bad value costs a
 * warning but none of the others.
 */
#include "services/SimOutcome.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace services {
namespace {

// With where set to "platform.check" a line reads "[Services] platform.check: errorCode must be an
// integer".
void Warn(std::string_view where, std::string_view problem) {
    engine::Log::Warning(std::string("[Services] ") + std::string(where) + ": " + std::string(problem));
}

}  // namespace

SimOutcome SimOutcome::FromJson(const nlohmann::ordered_json& json, const SimOutcome& fallback,
                                std::string_view where) {
    SimOutcome out = fallback;
    // Callers pass null for an entry that was left out, which is normal and gets no warning.
    if (json.is_null()) return out;
    if (!json.is_object()) {
        Warn(where, "expected an object; using the defaults");
        return out;
    }
    if (auto it = json.find("outcome"); it != json.end()) {
        // A non-string value becomes an empty name and reaches the warning below, where dump can
        // print a value of any type.
        const std::string name = it->is_string() ? it->get<std::string>() : std::string();
        if (name == "success") {
            out.kind = Kind::Succeed;
        } else if (name == "failure") {
            out.kind = Kind::Fail;
        } else if (name == "never") {
            out.kind = Kind::Never;
        } else if (name == "throw") {
            out.kind = Kind::Throw;
        } else {
            Warn(where, "unknown outcome " + it->dump() + " (success, failure, never or throw)");
        }
    }
    if (auto it = json.find("latency"); it != json.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) {
            out.latencySeconds = it->get<double>();
        } else {
            Warn(where, "latency must be a number of seconds, 0 or more");
        }
    }
    if (auto it = json.find("errorCode"); it != json.end()) {
        // A whole number outside int, such as 3000000000, is refused instead of being cut down to
        // a different code.
        if (it->is_number_integer() && std::in_range<int>(it->get<int64_t>())) {
            out.errorCode = it->get<int>();
        } else {
            Warn(where, "errorCode must be an integer");
        }
    }
    if (auto it = json.find("error"); it != json.end()) {
        if (it->is_string()) {
            out.error = it->get<std::string>();
        } else {
            Warn(where, "error must be a text");
        }
    }
    return out;
}

const char* SimOutcome::Name(Kind kind) {
    switch (kind) {
        case Kind::Succeed:
            return "success";
        case Kind::Fail:
            return "failure";
        case Kind::Never:
            return "never";
        case Kind::Throw:
            return "throw";
    }
    // The cases above cover the whole enum, so this is reached only by a value cast from outside
    // it.
    return "success";
}

}  // namespace services
