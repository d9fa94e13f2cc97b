/*
 * Looks up gang names and colours, builds the compiled list and checks a loaded one. The lookups
 * tolerate a list of any length, while Completa judges whether it is whole.
 */
#include "game/foundation/Gangues.h"

#include <array>

namespace {

// Plain pointers and floats let the table be constexpr; Padrao turns each row into a string and an
// opaque colour.
struct Gangue {
    const char* nome;
    float r, g, b;
};

// As in data/catalog/gangs.json.
constexpr std::array<Gangue, Gangues::kGangues> kPadrao{{
    {"Dust Rats", 0.85f, 0.62f, 0.30f},
    {"Wrench Kings", 0.55f, 0.65f, 0.75f},
    {"Volt Riders", 0.98f, 0.85f, 0.20f},
    {"Iron Hounds", 0.70f, 0.35f, 0.25f},
    {"Cobra Syndicate", 0.30f, 0.80f, 0.40f},
    {"Red Reapers", 0.90f, 0.20f, 0.20f},
    {"Steel Legion", 0.35f, 0.55f, 0.95f},
    {"Ash Empire", 0.60f, 0.60f, 0.65f},
    {"Nitro Cult", 0.75f, 0.35f, 0.95f},
    {"Black Crown", 1.00f, 0.55f, 0.10f},
}};

}  // namespace

std::string Gangues::Nome(int32_t gangue) const {
    // Tested against the real size, not kGangues: with only 4 names, gang 4 already gives "".
    if (gangue < 0 || static_cast<size_t>(gangue) >= nomes.size()) return {};
    return nomes[static_cast<size_t>(gangue)];
}

engine::Color Gangues::Cor(int32_t gangue) const {
    if (gangue < 0 || static_cast<size_t>(gangue) >= cores.size()) return engine::Color::white;
    return cores[static_cast<size_t>(gangue)];
}

Gangues Gangues::Padrao() {
    Gangues g;
    for (const auto& p : kPadrao) {
        g.nomes.emplace_back(p.nome);
        g.cores.emplace_back(p.r, p.g, p.b, 1.0f);
    }
    return g;
}

bool Gangues::Completa(std::string* porque) const {
    // Stores the reason only if the caller wants one. The first failed check ends the test, and
    // success leaves `porque` untouched.
    auto falha = [&](std::string texto) {
        if (porque) *porque = std::move(texto);
        return false;
    };
    if (nomes.size() != kGangues) return falha("'nomes' must hold 10 names");
    if (cores.size() != kGangues) return falha("'cores' must hold 10 colours");
    for (size_t i = 0; i < nomes.size(); ++i)
        if (nomes[i].empty()) return falha("nomes[" + std::to_string(i) + "] is empty");
    return true;
}
