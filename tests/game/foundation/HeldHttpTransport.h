#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CancellationTokenRegistration.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpTransport.h"

// A transport whose requests wait until the test answers them, so that a test decides what the clock reads
// when a request goes out and when its answer comes back. A cancelled request is answered Cancelled at the
// next drain, as the real transports do.
class HeldHttpTransport : public engine::HttpTransport {
  public:
    struct Held {
        engine::HttpRequest request;
        engine::HttpCallback done;
        engine::CancellationTokenRegistration onCancel;
        bool answered = false;
    };

    void Send(engine::HttpRequest request, engine::HttpCallback done) override {
        sent.push_back(request);
        auto held = std::make_shared<Held>();
        held->request = std::move(request);
        held->done = std::move(done);
        std::weak_ptr<Held> weak = held;
        held->onCancel = held->request.token.Register([weak] {
            engine::MainThread::Post([weak] {
                if (auto h = weak.lock())
                    Finish(*h, engine::HttpResponse::Failure(engine::HttpResult::Cancelled, "cancelled"));
            });
        });
        waiting.push_back(std::move(held));
    }

    size_t WaitingCount() const {
        size_t n = 0;
        for (const auto& h : waiting)
            n += h->answered ? 0 : 1;
        return n;
    }

    // Answers the oldest waiting request with a status and, when given, a Date header.
    void Answer(int status, std::optional<std::string> date = std::nullopt) {
        engine::HttpResponse response;
        response.status = status;
        response.result = engine::ClassifyStatus(status);
        if (date) response.headers.emplace_back("Date", *date);
        FinishOldest(std::move(response));
    }
    void Fail(engine::HttpResult result) {
        FinishOldest(engine::HttpResponse::Failure(result, "scripted failure"));
    }

    std::vector<engine::HttpRequest> sent;

  private:
    static void Finish(Held& held, engine::HttpResponse response) {
        if (held.answered) return;
        held.answered = true;
        auto done = std::move(held.done);
        done(std::move(response));
    }
    void FinishOldest(engine::HttpResponse response) {
        while (!waiting.empty() && waiting.front()->answered)
            waiting.pop_front();
        if (waiting.empty()) return;
        auto held = waiting.front();
        waiting.pop_front();
        Finish(*held, std::move(response));
    }

    std::deque<std::shared_ptr<Held>> waiting;
};
