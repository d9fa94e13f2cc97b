/*
 * Records each requested address in the journal, then passes it to the installed handler, if there
 * is one.
 */
#include "engine/core/UrlOpener.h"

#include <utility>

#include "engine/core/EngineState.h"
#include "engine/core/Journal.h"

namespace engine {
namespace {
struct UrlOpenerState {
    static constexpr std::string_view kStateName = "url opener";
    UrlOpener::Handler handler;
};

UrlOpener::Handler& CurrentHandler() {
    return EngineState<UrlOpenerState>::Get().handler;
}
}  // namespace

void UrlOpener::Open(const std::string& url) {
    // Journaled before the handler runs, so the entry exists even when no handler is set.
    Journal::Record("open_url", {{"url", url}});
    if (auto& handler = CurrentHandler()) handler(url);
}

void UrlOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

}  // namespace engine
