/*
 * Holds the shared ending of a pre-boss fight. It first lifts the blocks on events, traffic and
 * obstacles, then splits: the post-game clears the movement state and schedules the next calls,
 * while the normal run brings its music back.
 */
#include "game/ladder/PadraoPreChefe.h"

#include "engine/tween/Tweens.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/CameraShake.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/MusicaGameplay.h"
#include "game/run/VariaveisUsuario.h"

PadraoPreChefe::PadraoPreChefe() = default;

void PadraoPreChefe::MorteComum() {
    auto* g = gameplay.get();
    if (auto* v = variaveis.get()) v->paraEventos = false;
    if (g) {
        g->paraEventos = false;
        g->matouPreChefe = true;
    }
    if (auto* i = inimigos.get()) {
        i->criaMissil = true;
        i->criaBarreira = true;
        i->criaPonteRua = true;
        i->paraTrafego = false;
        // Lane counts and taken places restart from empty, so nothing counted before the fight
        // blocks new traffic.
        i->qtdCarrosPista.fill(0);
        i->posicoesTomadas.fill(false);
    }
    if (auto* shake = CameraShake::Instance.get()) shake->ShakeCamera(0.4f, 0.2f);
    if (PosJogo()) {
        if (g) g->chefeFim = false;
        chegou = movendo = dobra = direita = igual = false;
        if (g) {
            // These timers belong to the gameplay object, so the pre-boss cancelling its own does
            // not drop them.
            g->Invoke("ChamaChefe", 60.0f);
            g->Invoke("ChamaRival", 10.0f);
            g->GUIRivalFim();
        }
        return;
    }
    if (!MusicaGameplay::Instance || !g) return;
    if (!MusicaGameplay::SomDesligado())
        if (auto* m = g->musica.get()) {
            engine::Ref<engine::AudioSource> som = m;
            // The tween outlives this call, so both lambdas hold a Ref and cope with the audio
            // source being destroyed midway.
            engine::Tweens::Volume([som] { return som ? som->volume() : 0.0f; },
                                   [som](float v) {
                                       if (auto* a = som.get()) a->setVolume(v);
                                   },
                                   1.0f, 2.0f);
        }
    if (auto* p = g->musicaPreChefe.get()) p->Stop();
}
