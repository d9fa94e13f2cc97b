#pragma once

// The developer panels exist only in developer builds (CMake option BRIMVALE_DEVELOPER, off in the release
// preset, which also leaves game/ui/developer/ out of the game library). Code that places them guards
// itself with #if BRIMVALE_DEVELOPER_BUILD.
#if !defined(BRIMVALE_DEVELOPER_BUILD) || !BRIMVALE_DEVELOPER_BUILD
#error "developer panels are only part of developer builds"
#endif

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine::ui {
class InputField;
class Label;
}  // namespace engine::ui

// What the panels share: reading a typed whole number.
class PainelDeTeste {
  public:
    // The text typed in the field (its label's text when the field is gone).
    static std::string Digitado(const engine::Ref<engine::ui::InputField>& campo,
                                const engine::Ref<engine::ui::Label>& rotulo);
    // The typed text as a whole number; logs the failure with the panel and field names when it is none.
    static std::optional<int> LeInteiro(std::string_view painel, std::string_view nome,
                                        const engine::Ref<engine::ui::InputField>& campo,
                                        const engine::Ref<engine::ui::Label>& rotulo);
    // a + b held within the 32-bit range.
    static int SomaLimitada(int a, int b);
};
