#pragma once

#include "sdk/core/AssemblyAddDefineAttribute.h"
#include "sdk/core/AssemblyDefinePrefixAttribute.h"

namespace Zendrel::Core {

// The markers of the SDK's modules, kept in one place.
struct ModuleDefines {
    static constexpr AssemblyDefinePrefixAttribute Prefix{"ZENDREL_"};
    static constexpr AssemblyAddDefineAttribute Analytics{"ZENDREL_ANALYTICS"};
    static constexpr AssemblyAddDefineAttribute RemoteConfig{"ZENDREL_REMOTECONFIG"};
    static constexpr AssemblyAddDefineAttribute Firebase{"ZENDREL_FIREBASE"};
};

}  // namespace Zendrel::Core
