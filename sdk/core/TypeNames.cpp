/*
 * Turns a runtime type into its bare class name: the mangled name is demangled through the C++
 * ABI, then one scan cuts off namespaces and template arguments, and if demangling fails the raw
 * name goes through the same scan.
 */
#include "sdk/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Zendrel::Core {

std::string TypeNames::SimpleName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the deleter has to be free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return SimpleName(std::string_view(type.name()));
    return SimpleName(std::string_view(demangled.get()));
}

std::string TypeNames::SimpleName(std::string_view name) {
    // Only separators outside brackets count: template arguments and the parameter lists of enclosing
    // functions (local classes) have their own "::".
    size_t start = 0;
    size_t end = name.size();
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            if (depth == 0 && c == '<') end = i;
            ++depth;
        } else if (c == '>' || c == ')') {
            if (depth > 0) --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // An outer separator restarts the name and undoes an earlier cut: in "a::B<c::D>::E"
            // the "<" puts the end after "B", then the last "::" resets both bounds and "E" is
            // left.
            start = i + 2;
            end = name.size();
            ++i;
        }
    }
    if (start > end) start = end;
    std::string_view simple = name.substr(start, end - start);
    while (!simple.empty() && simple.back() == ' ')
        simple.remove_suffix(1);
    return std::string(simple);
}

}  // namespace Zendrel::Core
