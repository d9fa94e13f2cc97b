#pragma once

namespace app {
const char* Version();
}  // namespace app
