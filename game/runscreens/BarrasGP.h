#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

// The width of a progress bar: progress × full width / target, an integer quotient in 64 bits, capped at the
// full width. A target of 0 or less has no bar.
struct BarrasGP {
    static std::optional<int32_t> Largura(int64_t progresso, int64_t alvo, int32_t cheia) {
        if (alvo <= 0) return std::nullopt;
        const int64_t w = std::max<int64_t>(0, progresso) * cheia / alvo;
        return static_cast<int32_t>(std::min<int64_t>(w, cheia));
    }
    // As Largura, without the cap: the XP bar replays what passes its end.
    static std::optional<int64_t> LarguraLivre(int64_t progresso, int64_t alvo, int32_t cheia) {
        if (alvo <= 0) return std::nullopt;
        return std::max<int64_t>(0, progresso) * cheia / alvo;
    }
};
