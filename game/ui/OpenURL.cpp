/*
 * Checks an address and passes it to the engine's opener; the button's Open and the static
 * OpenAddress share one path, so both get the same check.
 */
#include "game/ui/OpenURL.h"

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/text/StringUtil.h"

void OpenURL::RegisterMethods(engine::MethodTable& m) {
    m.Add("Open", &OpenURL::Open);
}

bool OpenURL::IsSafeUrl(std::string_view url) {
    const bool web =
        engine::StartsWithIgnoreCase(url, "https://") || engine::StartsWithIgnoreCase(url, "http://");
    if (!web || url.size() > 2048) return false;
    for (const char c : url) {
        // Unsigned, because where char is signed the bytes of UTF-8 letters would be negative and
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return url.find("://") + 3 < url.size();  // a host follows the scheme
}

void OpenURL::SetOpener(Opener opener) {
    engine::UrlOpener::SetHandler(std::move(opener));
}

void OpenURL::Open() {
    OpenAddress(_url);
}

void OpenURL::OpenAddress(const std::string& url) {
    if (!IsSafeUrl(url)) {
        engine::Log::Warning("OPENURL: endereco recusado");
        return;
    }
    engine::UrlOpener::Open(url);
}
