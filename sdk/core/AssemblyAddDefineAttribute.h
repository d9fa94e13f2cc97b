#pragma once

#include <string_view>

namespace Zendrel::Core {

// The build symbol an SDK module's presence stands for ("ZENDREL_ANALYTICS"). A plain record: nothing
// reads it at run time.
struct AssemblyAddDefineAttribute {
    std::string_view Value;
};

}  // namespace Zendrel::Core
