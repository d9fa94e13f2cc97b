/*
 * Resizes the list of points and guards access to it by index.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end and keeps those
    // before them.
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions_[static_cast<size_t>(index)];
}

}  // namespace engine
