#pragma once

#include <string>

namespace Zendrel::Core {

// The text of a floating number as the SDK's JSON writers put it (the event-count file, the collector's
// parameters): the invariant shortest round-trip form, always with a point or an exponent so that it reads
// back as a floating number ("2.0", "0.1", "1E+20", "1E-05"). A float keeps its own shortest form (0.1f is
// "0.1", not the widened double). Booleans and integers have their own texts in the value variant
// (RemoteConfigValue::ToText: "True", "42").
class NumberText {
  public:
    // NaN and the infinities give "NaN", "Infinity" and "-Infinity"; a JSON writer decides what to put for
    // them.
    static std::string Floating(double value);
    static std::string Floating(float value);
};

}  // namespace Zendrel::Core
