#pragma once

namespace Zendrel::CrossPromo {

// The banner's shape.
enum class Orientation { Portrait = 0, Landscape = 1 };

}  // namespace Zendrel::CrossPromo
