/*
 * Looks up a boss's achievement identifier in the settings record and reports it as complete. A
 * missing identifier or games service ends the call with nothing reported.
 */
#include "game/bosses/ConquistasChefes.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "services/PlayerServices.h"

std::optional<std::string> ConquistasChefes::Identificador(int32_t chefe) const {
    // The record comes from a file: a short list must not index past its end.
    if (chefe < 0 || static_cast<size_t>(chefe) >= chefes.size() ||
        chefes[static_cast<size_t>(chefe)].empty()) {
        engine::Log::Info("CONQUISTASCHEFES: chefes[" + std::to_string(chefe) + "] NAO EXISTE");
        return std::nullopt;
    }
    return chefes[static_cast<size_t>(chefe)];
}

// The index counts from 0: the fifth boss passes its indiceChefe of 4 and gets the fifth
// identifier.
void ConquistasChefes::Reporta(int32_t chefe) {
    const auto id = engine::Settings::Load<ConquistasChefes>(kName).Identificador(chefe);
    if (!id) return;
    auto servico = services::PlayerServices::GamesService();
    if (!servico) return;
    servico->ReportProgress(*id, 100.0, [](services::GamesServiceStatus) {});
}
