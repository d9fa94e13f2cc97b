#include "game/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenWidth.h"
#include "game/ads/iOSATTController.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/Inicializacao.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/achievements/AchievsMenu.h"
#include "sdk/consent/AppTrackingTransparency.h"

namespace game {

namespace {

// How long the boot scene's title animation runs before its exit (Inicializacao.Completa); it ends within
// the gate's least 3 s.
constexpr float kDuracaoDoTitulo = 2.4f;

// The gate waits 3 s at least and 6 s at most (the trusted time's limit): the loading bar fills over the
// longest wait, so it never stands full while the player still waits.
constexpr float kEsperaMaxima = 6.0f;
constexpr float kLarguraDaCarga = 760.0f;

engine::GameObject& Filho(engine::GameObject& pai, const char* nome, bool ativo = true) {
    return engine::GameObject::Create(nome, ativo, &pai.transform());
}

engine::GameObject& Em(engine::GameObject& pai, const char* nome, engine::Vector3 pos) {
    auto& go = Filho(pai, nome);
    go.transform().setLocalPosition(pos);
    return go;
}

engine::ui::Sprite& Figura(engine::GameObject& go, const char* sprite, float w, float h, int depth) {
    auto& s = go.AddComponent<engine::ui::Sprite>();
    s.setSpriteName(sprite);
    s.setSize(w, h);
    s.setDepth(depth);
    return s;
}

engine::ui::Label& Palavra(engine::GameObject& go, const char* texto, engine::Color cor) {
    auto& l = go.AddComponent<engine::ui::Label>();
    l.setFontSize(170);
    l.setOverflow(engine::ui::Overflow::ResizeFreely);
    l.setColor(cor);
    l.effect = engine::ui::LabelEffect::Outline8;
    l.effectColor = engine::Color(0.12f, 0.05f, 0.0f, 1.0f);
    l.effectDistance = {6.0f, 6.0f};
    l.setDepth(5);
    l.setText(texto);
    return l;
}

// The title: the game's two words over its badge, between two flames.
void Titulo(Inicializacao& inicializacao) {
    auto& titulo = inicializacao.gameObject();
    auto& logo = Em(titulo, "Logo", {0, 260, 0});
    Figura(logo, "logo", 560, 560, 1);
    auto& palavra1 = Em(titulo, "Palavra1", {0, 345, 0});
    Palavra(palavra1, "BRIM", engine::Color(1.0f, 0.82f, 0.25f, 1.0f));
    auto& palavra2 = Em(titulo, "Palavra2", {0, 175, 0});
    Palavra(palavra2, "VALE", engine::Color::white);
    auto& fogo1 = Em(titulo, "Fogo1", {-430, 220, 0});
    Figura(fogo1, "fogo", 190, 190, 2);
    auto& fogo2 = Em(titulo, "Fogo2", {430, 220, 0});
    Figura(fogo2, "fogo", 190, 190, 2);
    inicializacao.palavra1 = &palavra1.transform();
    inicializacao.palavra2 = &palavra2.transform();
    inicializacao.logo = &logo;
    inicializacao.fogo1 = &fogo1;
    inicializacao.fogo2 = &fogo2;
}

// "Loading" over a bar that fills while the start-up gate waits.
void Carga() {
    auto& tela = engine::GameObject::Create("Carga");
    tela.AddComponent<engine::ui::Root>();
    auto& carga = Em(tela, "Indicador", {0, -760, 0});
    auto& texto = Em(carga, "Texto", {0, 90, 0}).AddComponent<engine::ui::Label>();
    texto.setFontSize(56);
    texto.setOverflow(engine::ui::Overflow::ResizeFreely);
    texto.setDepth(3);
    texto.gameObject().AddComponent<engine::ui::Localize>().setKey("carregando");
    auto& trilho = Em(carga, "Trilho", {-kLarguraDaCarga / 2, 0, 0});
    Figura(trilho, "barra_trilho", kLarguraDaCarga, 56, 1).setPivot(engine::ui::Pivot::Left);
    auto& barra = Em(carga, "Barra", {-kLarguraDaCarga / 2, 0, 0});
    Figura(barra, "barra_carga", 0, 56, 2).setPivot(engine::ui::Pivot::Left);
    auto& enche = barra.AddComponent<engine::ui::TweenWidth>();
    enche.from = 0.0f;
    enche.to = kLarguraDaCarga;
    enche.duration = kEsperaMaxima;
    enche.curve = engine::ui::EaseCurve(engine::Ease::OutQuad);
}

void BuildInicializacao() {
    engine::GameObject::Create("VariaveisDeJogo").AddComponent<VariaveisDeJogo>();
    // The achievement slots live from here on: the menu and the runs share them.
    CriaAchievs();

    // Before the tracking step, so that the menu preload starts in the same first frame as the gate.
    auto& gerenciaTempo = engine::GameObject::Create("GerenciaTempo").AddComponent<GerenciaTempo>();

    auto& titulo = engine::GameObject::Create("Titulo");
    titulo.AddComponent<engine::ui::Root>();
    auto& inicializacao = titulo.AddComponent<Inicializacao>();
    Titulo(inicializacao);
    inicializacao.Invoke("Completa", kDuracaoDoTitulo);
    Carga();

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
