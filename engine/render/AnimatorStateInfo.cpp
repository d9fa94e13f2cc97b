/*
 * Matches a state by short name or full path; an empty name matches nothing.
 */
#include "engine/render/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    return stateName == name || stateName == fullPath;
}

}  // namespace engine
