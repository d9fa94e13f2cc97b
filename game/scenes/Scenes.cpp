#include "game/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/ads/iOSATTController.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/Inicializacao.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "sdk/consent/AppTrackingTransparency.h"

namespace game {

namespace {

// How long the boot scene's title animation runs before its exit (Inicializacao.Completa); it ends within
// the gate's least 3 s.
constexpr float kDuracaoDoTitulo = 2.4f;

engine::GameObject& Filho(engine::GameObject& pai, const char* nome, bool ativo = true) {
    return engine::GameObject::Create(nome, ativo, &pai.transform());
}

void BuildInicializacao() {
    engine::GameObject::Create("VariaveisDeJogo").AddComponent<VariaveisDeJogo>();

    // Before the tracking step, so that the menu preload starts in the same first frame as the gate.
    auto& gerenciaTempo = engine::GameObject::Create("GerenciaTempo").AddComponent<GerenciaTempo>();

    auto& titulo = engine::GameObject::Create("Titulo");
    auto& inicializacao = titulo.AddComponent<Inicializacao>();
    inicializacao.palavra1 = &Filho(titulo, "Palavra1").transform();
    inicializacao.palavra2 = &Filho(titulo, "Palavra2").transform();
    inicializacao.logo = &Filho(titulo, "Logo");
    inicializacao.fogo1 = &Filho(titulo, "Fogo1");
    inicializacao.fogo2 = &Filho(titulo, "Fogo2");
    inicializacao.Invoke("Completa", kDuracaoDoTitulo);

    // The tracking-permission step opens the gate. Only the controller starts it, so that the completion
    // comes once.
    auto& passoAtt = engine::GameObject::Create("ATT");
    auto& att = passoAtt.AddComponent<IosAppTrackingTransparencySetup::AppTrackingTransparency>();
    att._initializeOnStart = false;
    auto& controlador = passoAtt.AddComponent<iOSATTController>();
    controlador._iosAtt = &att;
    controlador._iosAttPrompt = &Filho(passoAtt, "ATTPrompt", false);
    att.OnTrackingRequestCompleted.Subscribe([gate = engine::Ref<GerenciaTempo>(&gerenciaTempo)] {
        if (auto* gerencia = gate.get()) gerencia->OnStart();
    });
}

void BuildMenu() {
    BuildMenuScene();
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::RegisterScene("Inicializacao", BuildInicializacao);
    engine::SceneManager::RegisterScene("Menu", BuildMenu);
    RegisterMenuScenes();
    RegisterGameplayScenes();
}

}  // namespace game
