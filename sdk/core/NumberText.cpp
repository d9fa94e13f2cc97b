/*
 * Formats a floating number as its round-trip text, then adds ".0" if that text would otherwise
 * read as an integer.
 */
#include "sdk/core/NumberText.h"

#include <cmath>

#include "engine/text/NumberFormat.h"

namespace Zendrel::Core {
namespace {

std::string WithPoint(std::string text) {
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string NumberText::Floating(double value) {
    // Must come before WithPoint: "NaN" has neither '.' nor 'E' and would become "NaN.0".
    if (!std::isfinite(value)) return engine::NumberFormat::ToRoundTrip(value);
    return WithPoint(engine::NumberFormat::ToRoundTrip(value));
}

std::string NumberText::Floating(float value) {
    if (!std::isfinite(value)) return engine::NumberFormat::ToRoundTrip(value);
    return WithPoint(engine::NumberFormat::ToRoundTrip(value));
}

}  // namespace Zendrel::Core
