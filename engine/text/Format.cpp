/*
 * Builds the output in one left-to-right pass over the format: doubled braces become one,
 * placeholders are swapped for argument text, and other characters are copied. Argument text is
 * appended without being scanned, so braces inside an argument come out as they are.
 */
#include "engine/text/Format.h"

#include "engine/text/TextErrors.h"

namespace engine {

std::string FormatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw FormatError("Format: unmatched '}' in \"" + std::string(format) + "\"");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t index = 0;
        // Six digits are far more than any argument list; the cap keeps the sum from wrapping.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 6) {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            ++j;
        }
        // A seventh digit stops the loop above on a digit instead of '}', so it is refused here,
        // as are "{}", "{0" and "{ 0}".
        if (j == i + 1 || j >= format.size() || format[j] != '}') {
            throw FormatError("Format: bad placeholder in \"" + std::string(format) + "\"");
        }
        if (index >= args.size()) {
            throw FormatError("Format: index " + std::to_string(index) + " has no argument in \"" +
                              std::string(format) + "\"");
        }
        out += args[index];
        // Land on the closing brace; the loop's ++i then steps past it.
        i = j;
    }
    return out;
}

}  // namespace engine
