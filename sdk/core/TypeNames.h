#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Zendrel::Core {

// The simple name of a type as messages and object names use it: no namespace, no template arguments
// ("Zendrel::Analytics::AnalyticsManager" -> "AnalyticsManager"). A class may choose its own name by
// declaring `static constexpr const char* TypeName`; otherwise the compiler's name is demangled and trimmed.
class TypeNames {
  public:
    static std::string SimpleName(const std::type_info& type);
    // Trims a demangled name: "a::b::C<d::E>" -> "C", "(anonymous namespace)::F" -> "F".
    static std::string SimpleName(std::string_view demangled);

    template <typename T>
    static std::string Of() {
        if constexpr (requires { T::TypeName; }) {
            return std::string(T::TypeName);
        } else {
            return SimpleName(typeid(T));
        }
    }
};

}  // namespace Zendrel::Core
