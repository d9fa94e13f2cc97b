// Parses arbitrary bytes as a save file, in memory. Whatever parses must serialise to bytes that parse back
// to the same keys, tags and value texts, and serialising again must give the same bytes.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveFile.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool Same(float a, float b) {
    // Comparing bits tells 0.0 from -0.0, which == would treat as equal. NaN payloads may differ,
    // so two NaNs match whatever their bits.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}
bool Same(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}
bool Same(const engine::Color& a, const engine::Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
// Not symmetric: a is the reloaded value and b the one first loaded, whose kind must be
// Unspecified. Swapping the arguments would check the kind of the other one.
bool Same(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Ticks() == b.Ticks() && b.Kind() == engine::DateTimeKind::Unspecified;
}
// Takes the int, bool, string and list types; float and double prefer the exact overloads above,
// so NaN never meets this ==.
template <typename T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// Values that load must save and load again to the same thing.
template <typename T>
void Reload(const engine::SaveFile& file, const std::string& key) {
    std::optional<T> value = file.TryLoad<T>(key);
    // A value that does not load as its tag's type is allowed; only one that loads must survive
    // the second trip.
    if (!value) return;
    engine::SaveFile copy;
    copy.Save(key, *value);
    Require(copy.ValueTextOf(key) != std::nullopt);
    std::optional<T> again = copy.TryLoad<T>(key);
    Require(again.has_value());
    Require(Same(*again, *value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::SaveFile file;
    try {
        // SaveFileError is the one accepted refusal; another exception type would escape and end
        // the run as a crash.
        file.MergeRaw(bytes);
    } catch (const engine::SaveFileError&) {
        return 0;
    }

    const std::string text = file.Serialize();
    engine::SaveFile back;
    try {
        back.MergeRaw(text);
    } catch (const engine::SaveFileError&) {
        // The same error is fatal here, because this text came from Serialize and not from the
        // input.
        std::abort();
    }
    const std::vector<std::string> keys = file.Keys();
    Require(back.Keys() == keys);
    for (const std::string& key : keys) {
        Require(back.TagOf(key) == file.TagOf(key));
        Require(back.ValueTextOf(key) == file.ValueTextOf(key));
        const std::string_view tag = *file.TagOf(key);
        // Entries with a tag not listed here get only the tag and value text checks above.
        if (tag == "int") Reload<int32_t>(file, key);
        if (tag == "bool") Reload<bool>(file, key);
        if (tag == "float") Reload<float>(file, key);
        if (tag == "double") Reload<double>(file, key);
        if (tag == "string") Reload<std::string>(file, key);
        if (tag == "Color") Reload<engine::Color>(file, key);
        if (tag == "DateTime") Reload<engine::DateTime>(file, key);
        if (tag == "List<int>") Reload<std::vector<int32_t>>(file, key);
        if (tag == "List<string>") Reload<std::vector<std::string>>(file, key);
    }
    // Compared with the first serialised text, not the input, which may spell the same entries
    // differently.
    Require(back.Serialize() == text);
    return 0;
}
