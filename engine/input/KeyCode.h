#pragma once

#include <string_view>

namespace engine {

// The keys game code asks about. The names are the enumerator names ("Escape", "A", "Alpha1", "F5").
// clang-format off
#define BRIMVALE_KEY_CODES(KEY)                                                                                \
    KEY(None)                                                                                                  \
    KEY(Backspace) KEY(Tab) KEY(Return) KEY(Escape) KEY(Space) KEY(Delete)                                     \
    KEY(Insert) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown)                                                   \
    KEY(UpArrow) KEY(DownArrow) KEY(RightArrow) KEY(LeftArrow)                                                 \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4)                                                \
    KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                                \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)                 \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                 \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)         \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)               \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2)

enum class KeyCode {
#define BRIMVALE_KEY_ENUM(name) name,
    BRIMVALE_KEY_CODES(BRIMVALE_KEY_ENUM)
#undef BRIMVALE_KEY_ENUM
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// KeyCode::None for a name that is not a key (names are case-sensitive, as in scripts and settings).
KeyCode KeyCodeFromName(std::string_view name);
// "None" for a value outside the enumeration.
const char* KeyCodeName(KeyCode key);
// True for the enumerators other than None and Count.
bool IsValidKeyCode(KeyCode key);

}  // namespace engine
