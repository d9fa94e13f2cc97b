#pragma once

#include <memory>

#include "sdk/core/AInitializable.h"
#include "sdk/remoteconfig/IRemoteConfigProvider.h"
#include "sdk/remoteconfig/RemoteConfigValue.h"

namespace Zendrel::RemoteConfig::Providers {

// Answers from an in-code map of defaults; ready from construction. Reads fail softly: a value that does not
// convert is logged at exception level and read as not found, so the caller's default applies. Main thread.
class DictionaryRemoteConfigProvider : public Core::AInitializable, public IRemoteConfigProvider {
  public:
    DictionaryRemoteConfigProvider();
    explicit DictionaryRemoteConfigProvider(std::shared_ptr<RemoteConfigValues> values);

    // The map itself, not a copy: later changes to it are seen by the reads. None answers nothing.
    const std::shared_ptr<RemoteConfigValues>& Values() const { return _values; }
    void SetValues(std::shared_ptr<RemoteConfigValues> values) { _values = std::move(values); }

    bool TryGetBool(std::string_view key, bool& value) const override;
    bool TryGetInt(std::string_view key, int32_t& value) const override;
    bool TryGetLong(std::string_view key, int64_t& value) const override;
    bool TryGetFloat(std::string_view key, float& value) const override;
    // The value's own text form ("True"/"False", invariant numbers); a stored absent value is found as none.
    bool TryGetString(std::string_view key, std::optional<std::string>& value) const override;
    // A stored value that already is the wanted type is itself; a text is read as JSON; a nested map is
    // written out as JSON and read back, so it behaves exactly like a JSON object. Anything else is not
    // found.
    bool TryGetObjectInto(std::string_view key, RemoteConfigObjectTarget& target) const override;
    // A stored text is split with these separators and empty entries always removed (the caller's option is
    // not used here); a stored list is copied; a stored absent value is found with no list.
    bool TryGetStringList(
        std::string_view key, std::optional<std::vector<std::string>>& list,
        std::string_view separatorChars = {},
        Core::StringSplitOptions splitOptions = Core::StringSplitOptions::None) const override;

  private:
    const RemoteConfigValue* Find(std::string_view key) const;

    std::shared_ptr<RemoteConfigValues> _values;
};

}  // namespace Zendrel::RemoteConfig::Providers
