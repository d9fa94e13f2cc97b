#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TweenScale.h"
#include "game/run/CameraShake.h"
#include "game/run/Destroi.h"
#include "game/run/MusicaGameplay.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/specials/Especial1.h"
#include "game/specials/Especial10.h"
#include "game/specials/Especial10Tiro.h"
#include "game/specials/Especial2.h"
#include "game/specials/Especial2Tiro.h"
#include "game/specials/Especial3.h"
#include "game/specials/Especial3Tiro.h"
#include "game/specials/Especial4.h"
#include "game/specials/Especial5.h"
#include "game/specials/Especial5Tiro.h"
#include "game/specials/Especial6.h"
#include "game/specials/Especial6Tiro.h"
#include "game/specials/Especial7.h"
#include "game/specials/Especial8.h"
#include "game/specials/Especial9.h"
#include "game/specials/Especial9Tiro.h"

namespace game::gameplay {

namespace {

// The run music: four looping tracks, so that a run never repeats the one before.
constexpr std::array<const char*, 4> kMusicas{"Musica/Gameplay-1", "Musica/Gameplay-2", "Musica/Gameplay-3",
                                              "Musica/Gameplay-4"};
constexpr float kDuracaoMusica = 150.0f;

// The kind 9 projectile's flight: the impact event comes at the end of a 0.9 s arc.
constexpr const char* kVooEspecial9 = "Especial9Voo";
constexpr float kVoo = 1.0f;
constexpr float kImpacto = 0.9f;

// Shots are the size of a car's front (cars are 1.6 x 3.2); blasts and fields reach about a lane to each
// side.
constexpr engine::Vector3 kTiro{0.6f, 1.0f, 1.2f};
constexpr engine::Vector3 kExplosao{5.0f, 2.0f, 5.0f};
// Beams cover one lane (lanes are 2 apart) from the gun to the spawn line 60 ahead.
constexpr engine::Vector3 kFeixe{1.6f, 2.0f, 66.0f};
constexpr engine::Vector3 kCentroFeixe{0.0f, 0.0f, 33.0f};
// What the player sees of a blast: a flat burst over its lanes.
constexpr engine::Vector3 kClarao{4.0f, 1.0f, 4.0f};

engine::AudioSource& Som(engine::GameObject& go, const std::string& clip, bool loop = false) {
    auto& s = go.AddComponent<engine::AudioSource>();
    s.setClip(clip);
    s.setPlayOnAwake(false);
    s.setLoop(loop);
    return s;
}

engine::ParticleSystem& Particulas(engine::GameObject& go) {
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main().playOnAwake = false;
    p.main().loop = false;
    p.main().duration = 1.0f;
    return p;
}

engine::TrailRenderer& Rastro(engine::GameObject& go) {
    auto& t = go.AddComponent<engine::TrailRenderer>();
    SemCaixa(t);
    t.setTime(0.3f);
    t.setEnabled(false);
    return t;
}

engine::BoxCollider& Colisor(engine::GameObject& go, engine::Vector3 tamanho, bool ligado = true,
                             engine::Vector3 centro = engine::Vector3::zero) {
    auto& c = Gatilho(go, tamanho);
    c.setCenter(centro);
    c.setEnabled(ligado);
    return c;
}

// Kind 1: the blast is 0.5 s, which also paces the shells (each waits for the previous blast to end).
void Especial1Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial1>();
    e.som = &Som(raiz, "Especial1Lanca");
    // Off in the template: the first shell, like the later ones, kills only in its blast.
    e.col = &Colisor(raiz, kExplosao, false);
    auto& tiro = Filho(raiz, "Tiro", false);
    Caixa(tiro, "Especial1Tiro", kTiro, Cor::Especial);
    e.tiro = &tiro;
    auto& explosao = Filho(raiz, "Explosao", false);
    Caixa(explosao, "Especial1Explosao", kClarao, Cor::Explosao);
    Particulas(explosao);
    auto& d = explosao.AddComponent<Destroi>();
    d.tempo = 0.5f;
    e.explosao = &explosao;
    e.destroi = &d;
    e.audioExplosao = &Som(Filho(raiz, "AudioExplosao"), "Especial1Explosao");
}

// Kind 2: the three shots leave a lane apart and spread slightly, so a volley sweeps the lanes around the
// car; 4 degrees keeps the outer ones within the front line's 20 units at z 90, where they come back.
void Especial2Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial2>();
    e.som = &Som(raiz, "Especial2");
    engine::Ref<engine::GameObject>* tiros[] = {&e.tiro1, &e.tiro2, &e.tiro3};
    for (int i = 0; i < 3; ++i) {
        auto& go = Filho(raiz, "Tiro" + std::to_string(i + 1), false);
        go.transform().setLocalPosition({2.0f * static_cast<float>(i - 1), 0.0f, 1.0f});
        go.transform().setLocalEulerAngles({0.0f, 4.0f * static_cast<float>(i - 1), 0.0f});
        Colisor(go, kTiro);
        Caixa(go, "Especial2Tiro", kTiro, Cor::Especial);
        auto& t = go.AddComponent<Especial2Tiro>();
        t.especial = &e;
        t.qualTiro = i + 1;
        t.trail = &Rastro(go);
        *tiros[i] = &go;
    }
}

// Kind 3: four missiles under their holder, straight up the road.
void Especial3Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial3>();
    auto& pai = Filho(raiz, "Misseis");
    e.pai = &pai.transform();
    for (int i = 0; i < 4; ++i) {
        auto& go = Filho(pai, "Missil" + std::to_string(i + 1), false);
        Colisor(go, kTiro);
        auto& t = go.AddComponent<Especial3Tiro>();
        t.especial = &e;
        t.som = &Som(go, "Especial3Missil");
        t.trail = &Rastro(go);
        auto& modelo = Filho(go, "Modelo");
        Caixa(modelo, "Especial3Missil", {0.4f, 0.4f, 1.2f}, Cor::Especial);
        t.tiro = &modelo;
        e.tiros.emplace_back(&go);
    }
}

// Kind 4: 1 per physics step is 50 a second, so the beam melts a plain car (30 to 150 life with the stage
// factor) in well under a second and a truck in one to four; stronger cars scale it by their shot power.
void Especial4Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial4>();
    e.som = &Som(raiz, "Especial4Lanca");
    e.col = &Colisor(raiz, kFeixe, false, kCentroFeixe);
    auto& feixe = Filho(raiz, "Feixe");
    Caixa(feixe, "Especial4Feixe", {kFeixe.x, 0.5f, kFeixe.z}, Cor::Especial, kCentroFeixe);
    auto& tween = feixe.AddComponent<engine::ui::TweenScale>();
    tween.from = {1.0f, 1.0f, 0.01f};
    tween.to = engine::Vector3::one;
    tween.duration = 0.3f;
    tween.ignoreTimeScale = false;
    tween.setEnabled(false);
    e.anim = &tween;
    e.audioLoop = &Som(Filho(raiz, "AudioLoop"), "Especial4Loop", true);
    e.especialPai = &raiz;
}

// Kind 5: two shots start towards +x and one towards -x; the middle one leads and ends the volley.
void Especial5Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial5>();
    e.som = &Som(raiz, "Especial5");
    engine::Ref<engine::GameObject>* tiros[] = {&e.tiro1, &e.tiro2, &e.tiro3};
    engine::Ref<engine::TrailRenderer>* rastros[] = {&e.trail1, &e.trail2, &e.trail3};
    for (int i = 0; i < 3; ++i) {
        auto& go = Filho(raiz, "Tiro" + std::to_string(i + 1), false);
        bool direita = i != 1;
        go.transform().setLocalPosition({0.0f, 0.0f, i == 2 ? 1.0f : 0.0f});
        go.transform().setLocalEulerAngles({0.0f, direita ? 45.0f : -45.0f, 0.0f});
        Colisor(go, kTiro);
        Caixa(go, "Especial5Tiro", kTiro, Cor::Especial);
        auto& t = go.AddComponent<Especial5Tiro>();
        t.especial = &e;
        t.direita = direita;
        t.frente = i == 2;
        t.trail = &Rastro(go);
        *tiros[i] = &go;
        *rastros[i] = t.trail;
    }
}

// Kind 6: six bombs; each blast lasts 0.5 s on the road.
void Especial6Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial6>();
    e.som = &Som(raiz, "Especial6Aviao");
    for (size_t i = 0; i < e.explosao.size(); ++i) {
        auto& go = Filho(raiz, "Bomba" + std::to_string(i + 1), false);
        Colisor(go, kExplosao);
        Caixa(go, "Especial6Bomba", kClarao, Cor::Explosao);
        go.AddComponent<Especial6Tiro>();
        go.AddComponent<Destroi>().tempo = 0.5f;
        Particulas(go).main().playOnAwake = true;
        e.explosao[i] = &go;
        e.explosaoAudio[i] = &Som(go, "Especial6Bomba");
    }
}

void Especial7Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial7>();
    e.som = &Som(raiz, "Especial7Onda");
    e.particulas = &Particulas(Filho(raiz, "Onda"));
}

// Kind 8: 1 per step unless the car's shot power raises it (power / 50: twice kind 4's, for a beam that only
// follows the gun sideways).
void Especial8Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial8>();
    e.som = &Som(raiz, "Especial8Feixe", true);
    e.col = &Colisor(raiz, kFeixe, false, kCentroFeixe);
    auto& feixe = Filho(raiz, "Feixe");
    auto& malha = feixe.AddComponent<engine::MeshRenderer>();
    malha.setMesh("Feixe");
    malha.setLocalBounds(engine::Bounds(kCentroFeixe, {kFeixe.x, 0.5f, kFeixe.z}));
    // Its own copy of the specials' paint: the beam scrolls it.
    auto material = std::make_shared<engine::Material>("Especial8Feixe");
    material->setColor(TintaDe(Cor::Especial).cor);
    malha.setMaterial(material);
    e.materialTiro = material;
}

void Especial9Modelo(engine::GameObject& raiz) {
    auto& e = raiz.AddComponent<Especial9>();
    e.som = &Som(raiz, "Especial9Lanca");
    Colisor(raiz, {2.0f, 2.0f, 2.0f});
    auto& tiro = Filho(raiz, "Projetil");
    Caixa(tiro, "Especial9Projetil", {0.8f, 0.8f, 0.8f}, Cor::Especial);
    auto& anim = tiro.AddComponent<engine::Animator>();
    anim.setController(kVooEspecial9);
    anim.setEnabled(false);
    tiro.AddComponent<Especial9Tiro>().especial = &e;
    e.tiro = &tiro;
    e.anim = &anim;
    e.trail = &Rastro(tiro);
    e.explosao = &Particulas(Filho(raiz, "Impacto"));
    auto& luz = Filho(raiz, "Luz", false);
    luz.AddComponent<engine::Light>();
    e.luz = &luz.transform();
}

// Kind 10: two parts, around the gun and just ahead of it.
void Especial10Modelo(engine::GameObject& raiz) {
    raiz.AddComponent<Especial10>();
    for (int i = 0; i < 2; ++i) {
        auto& parte = Filho(raiz, "Campo" + std::to_string(i + 1));
        parte.transform().setLocalPosition({0.0f, 0.0f, 1.5f + 3.0f * static_cast<float>(i)});
        Colisor(parte, {4.0f, 2.0f, 3.0f});
        Caixa(parte, "Especial10Campo", {4.0f, 0.5f, 3.0f}, Cor::Especial);
        parte.AddComponent<Especial10Tiro>();
    }
}

void RegistraVooEspecial9() {
    if (engine::AnimatorController::Find(kVooEspecial9)) return;
    auto controle = std::make_shared<engine::AnimatorController>(kVooEspecial9);
    engine::AnimationClip voo(kVooEspecial9, kVoo);
    voo.AddEvent(kImpacto, "Explode");
    // Played by the empty name: the flight restarts from its start.
    controle->AddState(0, "", voo);
    engine::AnimatorController::Register(kVooEspecial9, controle);
}

}  // namespace

void RegistraEspeciais() {
    using Builder = void (*)(engine::GameObject&);
    constexpr std::array<Builder, 10> kModelos{
        Especial1Modelo, Especial2Modelo, Especial3Modelo, Especial4Modelo, Especial5Modelo,
        Especial6Modelo, Especial7Modelo, Especial8Modelo, Especial9Modelo, Especial10Modelo};
    for (size_t i = 0; i < kModelos.size(); ++i)
        engine::Resources::Register("Especiais/Especial-" + std::to_string(i + 1), kModelos[i]);
    RegistraVooEspecial9();
    for (const char* m : kMusicas)
        engine::AudioClips::Register(m, kDuracaoMusica);
}

void MontaEspeciais(Cena& cena) {
    cena.camera.gameObject().AddComponent<CameraShake>();
    // The music player is kept across runs: only the first run scene makes it.
    if (!MusicaGameplay::Instance) {
        auto& go = engine::GameObject::Create("MusicaGameplay");
        auto& musica = go.AddComponent<MusicaGameplay>();
        musica.som = &Som(go, "", true);
        for (const char* m : kMusicas)
            musica.musicResources.emplace_back(m);
    }
}

}  // namespace game::gameplay
