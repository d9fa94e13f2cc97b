#pragma once

#include <regex>
#include <string>
#include <string_view>

namespace Zendrel::UrlScheme {

// A bare scheme from configuration ("myapp") made into a URL the platform can be asked about.
class UrlScheme {
  public:
    // A letter, then letters, digits, "+", "-" or ".". Made on first use.
    static const std::regex& SchemePattern();
    // The text as it is when it holds a ":" anywhere, else followed by ":".
    static std::string EnsureUrl(std::string_view urlOrScheme);
};

}  // namespace Zendrel::UrlScheme
