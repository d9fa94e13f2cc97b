/*
 * Returns BRIMVALE_VERSION as a C string for callers to show.
 */
#include "app/Version.h"

namespace app {
const char* Version() {
    return BRIMVALE_VERSION;
}
}  // namespace app
