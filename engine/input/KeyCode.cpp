/*
 * Converts between KeyCode values and text through one table generated from the same macro list as
 * the enum, so a key's numeric value is also its index in the table.
 */
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

constexpr const char* kNames[] = {
#define BRIMVALE_KEY_NAME(name) #name,
    BRIMVALE_KEY_CODES(BRIMVALE_KEY_NAME)
#undef BRIMVALE_KEY_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeyCodeCount);

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    return IsValidKeyCode(key) ? kNames[static_cast<int>(key)] : kNames[0];
}

bool IsValidKeyCode(KeyCode key) {
    // The range test guards the table index in KeyCodeName.
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount;
}

}  // namespace engine
