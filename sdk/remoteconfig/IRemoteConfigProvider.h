#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/storage/JsonMapping.h"
#include "sdk/core/IInitializable.h"
#include "sdk/core/ListParser.h"
#include "sdk/remoteconfig/RemoteConfigValue.h"

namespace Zendrel::RemoteConfig {

// The wanted type of an object read, so that providers can answer TryGetObject<T> without templates.
class RemoteConfigObjectTarget {
  public:
    virtual ~RemoteConfigObjectTarget() = default;
    // Takes a stored value that already is the wanted type; false when it is not.
    virtual bool TryAssign(const RemoteConfigValue& stored) = 0;
    // Reads JSON into the wanted type with the engine's JSON mapping; throws when it does not fit.
    virtual void ReadJson(const nlohmann::ordered_json& json) = 0;
    // Sets the wanted type's default value (every not-found result does).
    virtual void Reset() = 0;
};

template <typename T>
class RemoteConfigObjectTargetOf final : public RemoteConfigObjectTarget {
  public:
    explicit RemoteConfigObjectTargetOf(T& value) : _value(value) {}
    bool TryAssign(const RemoteConfigValue& stored) override {
        if (const T* same = stored.As<T>()) {
            _value = *same;
            return true;
        }
        return false;
    }
    void ReadJson(const nlohmann::ordered_json& json) override {
        if constexpr (requires { sizeof(engine::json_detail::Codec<T>); }) {
            T read{};
            engine::FromJson(json, read);
            _value = std::move(read);
        } else {
            // A type the mapping does not know can only be stored as itself.
            throw engine::JsonMappingError("", "this type has no JSON form");
        }
    }
    void Reset() override { _value = T{}; }

  private:
    T& _value;
};

// Every configuration value comes through this interface: typed try-reads that give a value or report the key
// as not found. Each not-found result sets the out value to its type's default. Reads are made from the main
// thread.
class IRemoteConfigProvider : public virtual Core::IInitializable {
  public:
    virtual bool TryGetBool(std::string_view key, bool& value) const = 0;
    virtual bool TryGetInt(std::string_view key, int32_t& value) const = 0;
    virtual bool TryGetLong(std::string_view key, int64_t& value) const = 0;
    virtual bool TryGetFloat(std::string_view key, float& value) const = 0;
    // A found value may be absent (none).
    virtual bool TryGetString(std::string_view key, std::optional<std::string>& value) const = 0;

    // Providers without a remote side do nothing: an already completed task.
    virtual engine::Task<> FetchAndActivateAsync();

    // An object read into T with the engine's JSON mapping (members by name). See TryGetObjectInto.
    template <typename T>
    bool TryGetObject(std::string_view key, T& value) const {
        RemoteConfigObjectTargetOf<T> target(value);
        return TryGetObjectInto(key, target);
    }
    // The object read behind TryGetObject. By default: TryGetString, then the text read as JSON into the
    // target; a reading failure is logged at exception level and gives false with the default value.
    virtual bool TryGetObjectInto(std::string_view key, RemoteConfigObjectTarget& target) const;

    // By default: TryGetString, then ListParser::ParseStringList with these separators and options. A text
    // that is bad JSON is found with no list (the parser logs it); any other failure is logged and gives
    // false with no list.
    virtual bool TryGetStringList(
        std::string_view key, std::optional<std::vector<std::string>>& list,
        std::string_view separatorChars = {},
        Core::StringSplitOptions splitOptions = Core::StringSplitOptions::None) const;
};

}  // namespace Zendrel::RemoteConfig
