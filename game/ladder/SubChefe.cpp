/*
 * Picks lanes for a gliding sub-boss and, on its death, records progress and then completes the
 * stage. Tutorial steps are saved only if they lie ahead of the stored one, and the first training
 * sub-boss also feeds an achievement counter.
 */
#include "game/ladder/SubChefe.h"

#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/foundation/SaveGame.h"
#include "game/run/CameraShake.h"
#include "game/run/ControlaGameplay.h"

SubChefe::SubChefe() {
    limiteEntrada = 4.5f;
    primeiroMove = 2.0f;
    periodoMove = 3.0f;
}

void SubChefe::Move() {
    // Draws again while the target matches the last position to within 1e-5 units; after 64 tries
    // the last draw is used as it is.
    for (int tentativa = 0; tentativa < 64; ++tentativa) {
        EscolhePista();
        if ((posicaoFinal - posicaoAtual).sqrMagnitude() >= 1e-10f) break;
    }
    IniciaDeslize();
}

void SubChefe::Destruido() {
    CancelInvoke();
    auto& save = SaveGame::Instance();
    // Stage 1 and 2 are replayed long after the training: the step only ever moves forward.
    const int32_t passo = save.Load<int32_t>("tutorial", 0);
    if (tutorial1) {
        if (passo < 70) {
            save.Save<int32_t>("tutorial", 70);
            // A mission is ready at once for the missions step.
            save.Save("tempoNovaMissao", engine::DateTime::Now().AddDays(-1));
        }
        if (auto* a = ControlaAchievsGUI::Instance.get()) {
            // Slot 0 doubles as the default when no entry is 40, so the value is checked again
            // before counting. With 12, 40, 7 slot 1 is counted; with 12, 7, 9 nothing is.
            int32_t slot = 0;
            for (int32_t i = 0; i < 3; ++i) {
                if (static_cast<size_t>(i) >= a->achievsSorteados.size()) {
                    engine::Log::Info("SUBCHEFE: achievs.achievsSorteados[i] NAO EXISTE");
                    continue;
                }
                if (a->achievsSorteados[static_cast<size_t>(i)] == 40) slot = i;
            }
            if (static_cast<size_t>(slot) < a->achievsSorteados.size() &&
                a->achievsSorteados[static_cast<size_t>(slot)] == 40)
                a->ContaAchiev(slot, 1);
        }
    }
    // Uses the step read before the save above, so with both flags set the stored step still ends
    // at 80.
    if (tutorial2 && passo < 80) save.Save<int32_t>("tutorial", 80);
    if (auto* shake = CameraShake::Instance.get()) shake->ShakeCamera(0.4f, 0.2f);
    if (auto* g = gameplay.get())
        g->CompletouFase();
    else
        engine::Log::Info("SUBCHEFE: gameplay NAO EXISTE");
}
