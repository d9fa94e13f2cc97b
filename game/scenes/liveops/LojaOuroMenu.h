#pragma once

#include <array>
#include <cstdint>

class Prompt;

namespace engine {
class Transform;
}

namespace game {

namespace menu {
struct TelasDoMenu;
}

// The shop's gold packs (README beside this file, "Gem exchanges"): gems paid, gold received, the icon the
// confirmation card shows.
struct PacoteOuro {
    int32_t gemas;
    int32_t ouro;
    const char* icone;
};
inline constexpr std::array<PacoteOuro, 4> kPacotesOuro{{
    {10, 1000, "pacote_ouro_1"},
    {30, 3300, "pacote_ouro_2"},
    {80, 9600, "pacote_ouro_3"},
    {200, 26000, "pacote_ouro_4"},
}};
// Gold worth one gem when the missing gold of a purchase is paid in gems.
inline constexpr int32_t kOuroPorGema = 100;
inline constexpr int kAlturaCompraOuro = 810;

// The gold packs on the shop screen `telas.loja`, the confirmation card and the not-enough-gold body in the
// dialog frame's collection (the garage and the power-ups screen open the latter), the go-to-shop buttons of
// the not-enough-gems panels, and the Korean variants of the shop's texts. Built before the garage and the
// power-ups screen, which take the not-enough-gold body from the collection.
void BuildLojaOuro(engine::Transform& menu, menu::TelasDoMenu& telas, Prompt& prompt);

// The offer cards' items as the shop pays them: the free items of sets 1, 3, 5 and 7
// (`GerenciaComprasGratis`), and set 4's gold and drone cells for gems (`GerenciaCompraEmGemas`, paid at
// once), on the shop page and on every copy the offer popup shows. Once per engine, before the shop page is
// built; later calls add nothing.
void RegistraItensDaLoja();

// Go-to-shop buttons on the other screens' not-enough-gems panels (the garage's, the fuel dialog's), once
// those screens are built.
void BuildIrParaLoja(menu::TelasDoMenu& telas, Prompt& prompt);

}  // namespace game
