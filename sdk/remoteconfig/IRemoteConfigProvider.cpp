/*
 * Gives providers working defaults for everything beyond the scalar and text reads. Object and
 * list reads are built on the virtual TryGetString, so they follow each provider's own rules for
 * finding a key. FirebaseRemoteConfigProvider uses these two as they are, while
 * DictionaryRemoteConfigProvider replaces them to make use of the stored kind.
 */
#include "sdk/remoteconfig/IRemoteConfigProvider.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"

namespace Zendrel::RemoteConfig {

engine::Task<> IRemoteConfigProvider::FetchAndActivateAsync() {
    return engine::CompletedTask();
}

bool IRemoteConfigProvider::TryGetObjectInto(std::string_view key, RemoteConfigObjectTarget& target) const {
    // The TryGetString call is inside the try as well, so an override that throws also ends as not
    // found.
    try {
        std::optional<std::string> text;
        // A found but absent text holds no JSON, so it counts as not found here.
        if (!TryGetString(key, text) || !text) {
            target.Reset();
            return false;
        }
        target.ReadJson(engine::JsonText::Parse(*text));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RemoteConfig.TryGetObject");
        target.Reset();
        return false;
    }
}

bool IRemoteConfigProvider::TryGetStringList(std::string_view key,
                                             std::optional<std::vector<std::string>>& list,
                                             std::string_view separatorChars,
                                             Core::StringSplitOptions splitOptions) const {
    try {
        std::optional<std::string> text;
        // A found but absent text has no list to read: not found, as a failed read.
        if (!TryGetString(key, text) || !text) {
            list.reset();
            return false;
        }
        list = Core::ListParser::ParseStringList(*text, separatorChars, splitOptions);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RemoteConfig.TryGetStringList");
        list.reset();
        return false;
    }
}

}  // namespace Zendrel::RemoteConfig
