#pragma once

#include <string_view>

namespace Zendrel::Core {

// The prefix every SDK module symbol shares ("ZENDREL_"). A plain record: nothing reads it at run time.
struct AssemblyDefinePrefixAttribute {
    std::string_view Value;
};

}  // namespace Zendrel::Core
