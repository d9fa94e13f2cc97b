/*
 * Answers typed reads from a map that it shares with whoever supplied it. Scalar and text reads
 * pass the result of Find to Read, which supplies the default value, runs the conversion and turns
 * an exception into "not found". The object and list reads choose by the stored kind instead and
 * repeat that handling themselves. The key is looked up afresh on each read, because the map can
 * change or be replaced between two reads.
 */
#include "sdk/remoteconfig/DictionaryRemoteConfigProvider.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"

namespace Zendrel::RemoteConfig::Providers {
namespace {

// One conversion under the provider's soft-failure rule.
template <typename T, typename Convert>
bool Read(const RemoteConfigValue* stored, T& value, Convert&& convert) {
    // Cleared before the null check, so a missing key also leaves the type's default and not what
    // the caller passed in.
    value = T{};
    if (!stored) return false;
    try {
        value = convert(*stored);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "DictionaryRemoteConfigProvider");
        value = T{};
        return false;
    }
}

}  // namespace

DictionaryRemoteConfigProvider::DictionaryRemoteConfigProvider() : DictionaryRemoteConfigProvider(nullptr) {}

DictionaryRemoteConfigProvider::DictionaryRemoteConfigProvider(std::shared_ptr<RemoteConfigValues> values)
    : _values(std::move(values)) {
    SetIsInitialized(true);
}

// The pointer leads into the shared map, so changing the map or calling SetValues can leave it
// dangling. Use it within the same read and do not store it.
const RemoteConfigValue* DictionaryRemoteConfigProvider::Find(std::string_view key) const {
    if (!_values) return nullptr;
    auto it = _values->find(key);
    return it == _values->end() ? nullptr : &it->second;
}

bool DictionaryRemoteConfigProvider::TryGetBool(std::string_view key, bool& value) const {
    return Read(Find(key), value, [](const RemoteConfigValue& v) { return v.ToBool(); });
}

bool DictionaryRemoteConfigProvider::TryGetInt(std::string_view key, int32_t& value) const {
    return Read(Find(key), value, [](const RemoteConfigValue& v) { return v.ToInt32(); });
}

bool DictionaryRemoteConfigProvider::TryGetLong(std::string_view key, int64_t& value) const {
    return Read(Find(key), value, [](const RemoteConfigValue& v) { return v.ToInt64(); });
}

bool DictionaryRemoteConfigProvider::TryGetFloat(std::string_view key, float& value) const {
    return Read(Find(key), value, [](const RemoteConfigValue& v) { return v.ToSingle(); });
}

bool DictionaryRemoteConfigProvider::TryGetString(std::string_view key,
                                                  std::optional<std::string>& value) const {
    return Read(Find(key), value, [](const RemoteConfigValue& v) { return v.ToText(); });
}

bool DictionaryRemoteConfigProvider::TryGetObjectInto(std::string_view key,
                                                      RemoteConfigObjectTarget& target) const {
    const RemoteConfigValue* stored = Find(key);
    // Reset up front, so the early exits below leave the default without each having to set it.
    target.Reset();
    if (!stored) return false;
    try {
        // Tried before the text branch: when the wanted type is std::string, a stored text is
        // taken as it stands and is not parsed as JSON.
        if (target.TryAssign(*stored)) return true;
        if (const auto* text = stored->As<std::string>()) {
            target.ReadJson(engine::JsonText::Parse(*text));
            return true;
        }
        if (stored->kind() == RemoteConfigValue::Kind::Map) {
            target.ReadJson(stored->ToJson());
            return true;
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "DictionaryRemoteConfigProvider");
        // RemoteConfigObjectTargetOf fills a local object before assigning, but another target
        // might be half written when its ReadJson throws.
        target.Reset();
    }
    return false;
}

bool DictionaryRemoteConfigProvider::TryGetStringList(std::string_view key,
                                                      std::optional<std::vector<std::string>>& list,
                                                      std::string_view separatorChars,
                                                      Core::StringSplitOptions /*splitOptions*/) const {
    list.reset();
    const RemoteConfigValue* stored = Find(key);
    if (!stored) return false;
    try {
        if (const auto* text = stored->As<std::string>()) {
            // The result is true whatever the parser gave: bad JSON counts as found with no list,
            // so callers must test the optional as well as the result.
            list = Core::ListParser::ParseStringList(*text, separatorChars,
                                                     Core::StringSplitOptions::RemoveEmptyEntries);
            return true;
        }
        if (const auto* items = stored->As<RemoteConfigValue::List>()) {
            list = *items;
            return true;
        }
        // The list is still none from the reset at the top. Numbers, booleans and maps fall
        // through to false.
        if (stored->IsAbsent()) return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "DictionaryRemoteConfigProvider");
        list.reset();
    }
    return false;
}

}  // namespace Zendrel::RemoteConfig::Providers
