#pragma once

#include <cstdint>
#include <string>

namespace services {

// Where a remote-configuration value comes from.
enum class ConfigValueSource {
    Static = 0,   // no value anywhere: the empty text
    Remote = 1,   // fetched from the service and activated
    Default = 2,  // an in-app default set inside the service client
};

// One value of the remote-configuration service: its source and its text, with typed readings that fail on a
// text that does not convert. Texts are read in the invariant format, never the device's.
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string data, ConfigValueSource source) : _data(std::move(data)), _source(source) {}

    ConfigValueSource Source() const { return _source; }
    const std::string& StringValue() const { return _data; }
    // "true", "t", "yes", "y", "on", "1" or "false", "f", "no", "n", "off", "0", "" in any case, white space
    // around allowed. Anything else throws engine::FormatError.
    bool BooleanValue() const;
    // A whole number in the 64-bit range; throws engine::FormatError otherwise.
    int64_t LongValue() const;
    // A number ("1.5", "2e3", "-7"); throws engine::FormatError otherwise.
    double DoubleValue() const;

    bool operator==(const ConfigValue&) const = default;

  private:
    std::string _data;
    ConfigValueSource _source = ConfigValueSource::Static;
};

}  // namespace services
