#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// Answers every request from a script, for headless runs and tests: nothing leaves the machine.
//
//   {"answers": [{"url": "https://x/y" | "prefix": "https://x/", "method": "GET", "status": 200,
//                 "headers": {"ETag": "\"1\""}, "body": "text", "body_file": "file",
//                 "error": "connection" | "timeout", "never": true}]}
//
// The first answer whose url (exact) or prefix and method (when given, any case) match wins; no match goes to
// the fallback transport when there is one (a simulated server behind the script), else is a connection
// error. "body_file" is read when the script is loaded, relative to baseDir; a path that is
// absolute or climbs out with ".." is refused and the answer becomes a connection error.
//
// Delivery: Send posts a step that posts the answer, so the answer runs in the second MainThread::Drain after
// Send, always at least one frame later and never in the frame that sent it. A request whose token is
// cancelled by then is answered Cancelled; a "never" answer waits until its token is cancelled, or the
// transport is destroyed, and is then answered Cancelled at the next drain, unless the request has a
// time-out: then it is answered Timeout once that many seconds of real time (the clock headless runs move
// with the frames) have passed. A download writes the body to downloadPath through AtomicFile when the answer
// is a 2xx success; otherwise the file is left untouched and the body comes back in memory.
class ScriptedTransport : public HttpTransport {
  public:
    explicit ScriptedTransport(const nlohmann::ordered_json& config, std::filesystem::path baseDir = {},
                               std::shared_ptr<HttpTransport> fallback = nullptr);
    ~ScriptedTransport() override;
    ScriptedTransport(const ScriptedTransport&) = delete;
    ScriptedTransport& operator=(const ScriptedTransport&) = delete;

    void Send(HttpRequest request, HttpCallback done) override;

    // Requests held by "never" answers.
    size_t WaitingCount() const;

    struct Answer {
        std::string url;
        bool prefix = false;
        std::optional<std::string> method;
        int status = 200;
        HttpHeaders headers;
        HttpBytes body;
        std::optional<HttpResult> error;  // ConnectionError or Timeout
        std::string errorText;
        bool never = false;
    };
    const std::vector<Answer>& Answers() const { return answers_; }

  private:
    struct Waiting;
    const Answer* Match(const HttpRequest& request) const;

    std::vector<Answer> answers_;
    std::shared_ptr<Waiting> waiting_;
    std::shared_ptr<HttpTransport> fallback_;
};

}  // namespace engine
