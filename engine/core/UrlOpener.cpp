#include "engine/core/UrlOpener.h"

#include <utility>

#include "engine/core/Journal.h"

namespace engine {
namespace {
UrlOpener::Handler& CurrentHandler() {
    static auto* handler = new UrlOpener::Handler();
    return *handler;
}
}  // namespace

void UrlOpener::Open(const std::string& url) {
    Journal::Record("open_url", {{"url", url}});
    if (auto& handler = CurrentHandler()) handler(url);
}

void UrlOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

}  // namespace engine
