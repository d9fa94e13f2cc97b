/*
 * Handles the menu's Play button. Clique prepares the run and spends the fuel, but does not load
 * the scene itself: the fuel wallet calls back through ServicosDoMenu::jogar, which Awake points
 * at Joga. One instance owns that hook and removes it when destroyed.
 */
#include "game/runscreens/Jogar.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Prompt.h"
#include "sdk/analytics/AnalyticsManager.h"

engine::Ref<Jogar> Jogar::Instance;

void Jogar::RegisterMethods(engine::MethodTable& m) {
    m.Add("TremeSetas", &Jogar::TremeSetas);
}

void Jogar::Awake() {
    // A second button leaves the first one's instance and hook in place, and OnDestroy lets only
    // the owner clear them.
    if (Instance) return;
    Instance = this;
    // The fuel wallet starts the run through this hook once the unit is spent.
    ServicosDoMenu::jogar = [self = engine::Ref<Jogar>(this)] {
        if (auto* j = self.get()) j->Joga();
    };
}

void Jogar::OnDestroy() {
    if (Instance.get() != this) return;
    Instance.reset();
    ServicosDoMenu::jogar = nullptr;
}

void Jogar::Start() {
    if (auto* fases = ControleFases::Instance.get()) fases->SetaFase();
    // The arrows shake 2 s after the start and then every 4 s: at 2, 6, 10 and so on.
    InvokeRepeating("TremeSetas", 2.0f, 4.0f);
    if (auto* m = mascaraPlay.get()) m->SetActive(true);
}

void Jogar::TremeSetas() {
    if (auto* s = setasJogar.get())
        engine::Tweens::ShakePosition(*s, 0.4f, 5.0f, 20.0f, 50.0f).SetTarget(this);
}

void Jogar::Clique() {
    // A failure in analytics is only logged, so it can't stop the player from starting a run.
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent("battle_attempt");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("JOGAR: battle_attempt COM PROBLEMA ") + e.what());
    }
    if (ServicosDoMenu::PassoTutorial() == 61 && ServicosDoRetorno::escondeMaoJogar)
        ServicosDoRetorno::escondeMaoJogar();
    if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->tipoGP = VariaveisDeJogo::TipoGP::Normal;

    auto* gasolina = ControlaGasolina::Instance.get();
    if (gasolina && gasolina->qtdGasolina > 0) {
        // Pressed for the player from another screen (the drone chest's prize in the tutorial), the button is
        // off with its screen and its sound is not heard.
        if (auto* s = som.get(); s && s->isActiveAndEnabled()) s->Play();
        // The tap area goes off before the fuel is spent, so a second tap while the run is loading
        // can't spend another unit.
        if (auto* c = col.get()) c->setEnabled(false);
        if (auto* t = trava.get()) t->SetActive(true);
        gasolina->UsaGasolina(-1, false);
    } else if (auto* quadro = Prompt::Instance.get(); quadro && promptGasolina) {
        quadro->Abrir(*promptGasolina, "semGasolina", kAlturaSemGasolina, true);
    }
    // Both outcomes shake the button, with fuel or without.
    engine::Tweens::ShakePosition(transform(), 0.4f, 5.0f, 20.0f, 50.0f).SetDelay(0.5f).SetTarget(this);
}

void Jogar::Joga() {
    engine::SceneManager::LoadScene("Gameplay");
}

void Jogar::JogaInter() {
    Joga();
}
