/*
 * Copies the three score limits and each tier's rewards from JogarEvento into the dialog's labels,
 * once, in Start.
 */
#include "game/liveops/ControlaTelaInfoEventos.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "game/liveops/JogarEvento.h"

namespace {
// Labels left unassigned are skipped, so a partly wired scene still fills the rest.
void Escreve(const engine::Ref<engine::ui::Label>& l, const std::string& texto) {
    if (auto* label = l.get()) label->setText(texto);
}
}  // namespace

void ControlaTelaInfoEventos::Start() {
    // With no JogarEvento the labels keep the text they already have.
    auto* jogar = JogarEvento::Instance.get();
    if (!jogar) return;
    // The limit is rounded before it is grouped; a tie goes to the even number, so 2.5 gives 2.
    const auto limite = [](float v) {
        return engine::NumberFormat::WithGrouping(engine::NumberFormat::RoundHalfEvenToInt(v));
    };
    Escreve(varskPequenoTexto, limite(jogar->varskPequeno));
    Escreve(varskMedioTexto, limite(jogar->varskMedio));
    Escreve(varskGrandeTexto, limite(jogar->varskGrande));
    const auto tier = [](const JogarEvento::RecompensaEvento& r, const engine::Ref<engine::ui::Label>& drone,
                         const engine::Ref<engine::ui::Label>& ouro,
                         const engine::Ref<engine::ui::Label>& gemas) {
        Escreve(drone, "x" + std::to_string(r.drone));
        Escreve(ouro, std::to_string(r.ouro));
        Escreve(gemas, std::to_string(r.gema));
    };
    tier(jogar->recompensaPequeno, dronePequeno, ouroPequeno, gemasPequeno);
    tier(jogar->recompensaMedio, droneMedio, ouroMedio, gemasMedio);
    tier(jogar->recompensaGrande, droneGrande, ouroGrande, gemasGrande);
}
