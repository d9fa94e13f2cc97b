#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace services {

// How a simulated call answers: its outcome, after how long, and with which error. Scripts give it as
// {"outcome": "success" | "failure" | "never" | "throw", "latency": 0.5, "errorCode": 2, "error": "text"};
// every member is optional.
struct SimOutcome {
    enum class Kind {
        Succeed,  // answers with success after the latency
        Fail,     // answers with a failure (errorCode, error) after the latency
        Never,    // never answers: the caller waits for the rest of the run
        Throw,    // the call itself fails at once, before anything is sent
    };

    Kind kind = Kind::Succeed;
    // Seconds of real time (headless: game time) before the answer. Answers never come inside the call.
    double latencySeconds = 0.0;
    int errorCode = 0;
    std::string error;

    static SimOutcome Success(double latencySeconds = 0.0) { return {Kind::Succeed, latencySeconds, 0, {}}; }
    static SimOutcome Failure(int errorCode, std::string error = {}, double latencySeconds = 0.0) {
        return {Kind::Fail, latencySeconds, errorCode, std::move(error)};
    }
    static SimOutcome NeverAnswers() { return {Kind::Never, 0.0, 0, {}}; }
    static SimOutcome ThrowsAtOnce(std::string error = {}) { return {Kind::Throw, 0.0, 0, std::move(error)}; }

    // Reads a script entry over `fallback`. Members of the wrong type, an unknown outcome or a negative or
    // non-finite latency are logged as warnings (naming `where`) and keep the fallback's value.
    static SimOutcome FromJson(const nlohmann::ordered_json& json, const SimOutcome& fallback,
                               std::string_view where);

    static const char* Name(Kind kind);
};

}  // namespace services
