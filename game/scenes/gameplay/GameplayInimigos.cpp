#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "game/bonus/BonusRival.h"
#include "game/enemy/ArmaInimiga.h"
#include "game/enemy/Bomba.h"
#include "game/enemy/CarroInimigo.h"
#include "game/enemy/DunveldInimigo.h"
#include "game/enemy/ExplosaoCaminhao.h"
#include "game/enemy/LogoInimigo.h"
#include "game/enemy/MoveMissil.h"
#include "game/enemy/Rival.h"
#include "game/enemy/TiroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/scenes/gameplay/GameplayPecas.h"

namespace game::gameplay {

namespace {

// Numbers before the stage factor, which adds fatorVidaInimigo % to life, contact damage and bullet damage in
// Normal mode. The player's front gun does 10 a shot at level 1 and grows with the car's power factor, which
// follows the stage factor on the group's own car, so a matched car always needs about the same number of
// shots: a plain car takes 3, a truck 8 to 20. Contact damage is a fifteenth to a seventh of the first car's
// life (300). Rewards are the base paid per kill times the car's score factor (the goals grow with the same
// factor): about 40 kills of 5 to 10 in a stage run stay near 12 % of the goal, within the 15 % the goals
// leave for kills.
struct Inimigo {
    const char* nome;
    int32_t vida, dano, varsk;
    engine::Vector3 tamanho;
    engine::Color pintura;  // each kind its own paint, so that the dangerous ones read at a glance
};

constexpr engine::Vector3 kCarro{1.6f, 1.0f, 3.2f};
constexpr engine::Vector3 kPickup{1.8f, 1.4f, 4.0f};
constexpr engine::Vector3 kCaminhao{1.9f, 2.0f, 5.5f};

// Traffic pools 0-11 of the spawner, in kind order.
const Inimigo kTransito[12] = {
    {"Sedan", 30, 20, 5, kCarro, {0.80f, 0.16f, 0.16f, 1.0f}},
    {"Hatch", 30, 20, 5, kCarro, {0.88f, 0.88f, 0.84f, 1.0f}},
    {"CaminhaoFraco", 80, 30, 10, kCaminhao, {0.60f, 0.40f, 0.22f, 1.0f}},  // blows up its neighbours
    {"Armado", 50, 25, 8, kCarro, {0.40f, 0.48f, 0.22f, 1.0f}},             // one gun
    {"ArmadoDuplo", 60, 25, 8, kCarro, {0.28f, 0.36f, 0.16f, 1.0f}},        // two muzzles
    {"PickupFraca", 90, 30, 12, kPickup, {0.55f, 0.20f, 0.32f, 1.0f}},      // lane-unique, armed
    {"PickupForte", 120, 35, 15, kPickup, {0.16f, 0.16f, 0.20f, 1.0f}},     // lane-unique, two muzzles
    {"SUV", 70, 30, 8, kCarro, {0.60f, 0.62f, 0.66f, 1.0f}},
    {"Van", 60, 25, 8, kCarro, {0.18f, 0.50f, 0.50f, 1.0f}},
    {"CaminhaoNuclear", 150, 40, 20, kCaminhao, {0.60f, 0.82f, 0.10f, 1.0f}},  // shock-wave blast that takes
                                                                               // the neighbours along
    {"Betoneira", 200, 40, 15, kCaminhao, {0.92f, 0.55f, 0.15f, 1.0f}},  // too heavy for a neighbour's blast
    {"Bombeiro", 160, 35, 15, kCaminhao, {0.95f, 0.05f, 0.05f, 1.0f}},   // lane-unique, charges down its lane
};
const Inimigo kBomba{"Bomba", 70, 25, 10, kPickup, {0.32f, 0.32f, 0.30f, 1.0f}};
const Inimigo kAmbulancia{"Ambulancia", 40, 15, 5, kCarro, {1.0f, 1.0f, 1.0f, 1.0f}};
const Inimigo kXP{"XP", 40, 15, 10, kCarro, {0.70f, 0.50f, 0.92f, 1.0f}};
const Inimigo kMissao{"Missao", 40, 15, 5, kCarro, {0.95f, 0.80f, 0.30f, 1.0f}};
const Inimigo kExercito{"Exercito", 180, 40, 20, kCaminhao, {0.30f, 0.38f, 0.22f, 1.0f}};
// A rival is a named driver: tougher than traffic and worth two trucks.
const Inimigo kRival{"Rival", 150, 30, 25, kCarro, {0.82f, 0.20f, 0.62f, 1.0f}};

// Lane-unique cars drive at their own speed (units per second) instead of the road's; faster from the second
// and third difficulty steps, so that they keep coming at the player as the road speeds up.
struct Velocidades {
    float v1, v2, v3;
};
constexpr Velocidades kPickupFraca{9.0f, 11.0f, 13.0f};
constexpr Velocidades kPickupForte{10.0f, 12.0f, 14.0f};
constexpr Velocidades kBombeiro{12.0f, 14.0f, 16.0f};
constexpr Velocidades kBombaVel{8.0f, 10.0f, 12.0f};

// Drops of the special cars, as codes of ControlaObjetos::CriaBonus: 13 places the heal pick-up, 12 the XP
// one.
constexpr int32_t kDropVida = 13;
constexpr int32_t kDropXP = 12;

// Bullets: 10 (a thirtieth of the first car's life) for the normal ones, a bit more for the slower bullets of
// the pre-bosses and sub-bosses, which are easier to dodge. Speeds in units per second at difficulty 0-1, 2
// and 3.
struct Bala {
    int32_t dano;
    Velocidades v;
};
constexpr Bala kTiroNormal{10, {14.0f, 16.0f, 18.0f}};
constexpr Bala kTiroLento{14, {9.0f, 10.0f, 11.0f}};
constexpr Bala kTiroMaisLento{16, {7.0f, 8.0f, 9.0f}};
// A bomb is slow and telegraphed: it hits harder than a bullet.
constexpr int32_t kDanoBomba = 30;

const engine::Color kAtencao{1.0f, 0.8f, 0.0f, 1.0f};
const engine::Color kMal{1.0f, 0.1f, 0.1f, 1.0f};

engine::MeshRenderer& Visual(engine::GameObject& go, const std::string& malha,
                             const engine::Vector3& tamanho) {
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.setMesh(malha);
    r.setLocalBounds(engine::Bounds(engine::Vector3::zero, tamanho));
    return r;
}

// One material per enemy kind; every copy is built with its own instance of it for the hit flash
// (MaterialProprio), so that a car first seen in the middle of a run copies no material then.
std::shared_ptr<engine::Material> MaterialDoInimigo(const Inimigo& d) {
    const std::string nome = std::string("Inimigo-") + d.nome;
    if (auto m = engine::Materials::Get(nome)) return m;
    auto m = std::make_shared<engine::Material>(nome, "Inimigo");
    m->SetFloat(CarroInimigo::kPropriedadeBrilho, 0.0f);
    m->setColor(d.pintura);
    return engine::Materials::Register(m);
}

engine::MeshRenderer& MaterialProprio(engine::MeshRenderer& r) {
    r.material();
    return r;
}

std::vector<std::string> LogosDasGangues() {
    std::vector<std::string> logos;
    for (int k = 1; k <= 10; ++k)
        logos.push_back("Gangues/Logo-Gangue-" + std::to_string(k));
    return logos;
}

constexpr engine::Vector3 kFlash{0.3f, 0.3f, 0.3f};

// The body every enemy car shares: trigger, kinematic body moved by position, a renderer for its visibility
// (damage is taken only once seen), the model with the glowing material, the hidden life bar and the logo.
CarroInimigo& Corpo(engine::GameObject& raiz, const Inimigo& d, bool comJetski) {
    raiz.setTag("Inimigo");
    Gatilho(raiz, d.tamanho);
    auto& rb = Cinematico(raiz);
    // The body's box sits just inside the model's and a little lower, so that the window paints it first and
    // the model (which flashes on hits) covers it.
    auto pintura = MaterialDoInimigo(d);
    auto& caixa = Visual(raiz, d.nome, d.tamanho);
    caixa.setLocalBounds(engine::Bounds({0.0f, -0.03f, 0.0f}, d.tamanho * 0.96f));
    caixa.setSharedMaterial(pintura);
    MaterialProprio(caixa);

    auto& modelo = Filho(raiz, "CarroNormal");
    auto& carroceria = Visual(modelo, d.nome, d.tamanho);
    carroceria.setSharedMaterial(pintura);
    MaterialProprio(carroceria);
    auto& logo = Filho(modelo, "Logo");
    logo.transform().setLocalPosition({0.0f, d.tamanho.y * 0.5f + 0.01f, 0.0f});
    auto& sprite = logo.AddComponent<engine::SpriteRenderer>();
    // The gang's decal on the roof.
    sprite.setLocalBounds(engine::Bounds(engine::Vector3::zero, {0.8f, 0.01f, 0.8f}));
    Pinta(sprite, Cor::Arma);
    auto& l = logo.AddComponent<LogoInimigo>();
    l.logo = &sprite;
    l.logos = LogosDasGangues();

    auto& barra = Filho(raiz, "Barra", false);
    barra.transform().setLocalPosition({0.0f, d.tamanho.y + 0.6f, 0.0f});
    auto& barraVida = Filho(barra, "BarraVida").AddComponent<engine::SpriteRenderer>();
    barraVida.setSprite("barraVida");
    barraVida.setColor({0.0f, 1.0f, 0.0f, 1.0f});
    barraVida.setLocalBounds(engine::Bounds(engine::Vector3::zero, {1.0f, 1.0f, 0.05f}));
    Pinta(barraVida, Cor::Vida);
    barraVida.transform().setLocalScale({CarroInimigo::kLarguraBarra, CarroInimigo::kAlturaBarra, 1.0f});

    auto& fumaca = Filho(raiz, "Fumaca").AddComponent<engine::ParticleSystem>();
    fumaca.main().playOnAwake = false;

    auto& c = CorpoInimigo(raiz, d.vida, d.dano, d.varsk, rb);
    c.corAtencao = kAtencao;
    c.corMal = kMal;
    c.barra = &barra.transform();
    c.barraVida = &barraVida;
    c.fumaca = &fumaca;
    c.carroNormal = &modelo;
    if (comJetski) {
        // Shown instead of the car while the player's hovercraft runs on water.
        auto& jet = Filho(raiz, "Jetski", false);
        auto& casco = Visual(jet, "Jetski", {1.0f, 0.8f, 2.4f});
        casco.setSharedMaterial(pintura);
        MaterialProprio(casco);
        c.jetski = &jet;
    }
    return c;
}

void Unico(CarroInimigo& c, const Velocidades& v) {
    c.unicoNaPista = true;
    c.velocidade = v.v1;
    c.velocidade2 = v.v2;
    c.velocidade3 = v.v3;
}

// A turret on the roof that turns toward the player, with one or two muzzles and their flashes.
ArmaInimiga& Arma(engine::GameObject& raiz, CarroInimigo& corpo, bool duas) {
    auto& torre = Filho(raiz, "Arma");
    torre.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    torre.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    Pinta(Visual(torre, "Arma", {0.5f, 0.4f, 1.0f}), Cor::Arma);
    auto& a = raiz.AddComponent<ArmaInimiga>();
    a.arma = &torre.transform();
    a.visivel = &corpo;
    auto& boca1 = Filho(torre, "Tiro1");
    boca1.transform().setLocalPosition({duas ? -0.25f : 0.0f, 0.0f, 0.8f});
    a.tiroNormal = &boca1.transform();
    a.tweenDisparo1 = &Flash(boca1, "Disparo1", kFlash);
    if (duas) {
        auto& boca2 = Filho(torre, "Tiro2");
        boca2.transform().setLocalPosition({0.25f, 0.0f, 0.8f});
        a.tiroNormal2 = &boca2.transform();
        a.tweenDisparo2 = &Flash(boca2, "Disparo2", kFlash);
    }
    auto& som = raiz.AddComponent<engine::AudioSource>();
    som.setClip("tiroInimigo");
    som.setPlayOnAwake(false);
    a.audioTiro = &som;
    corpo.arma = &a;
    return a;
}

// A truck's blast area: twice its width to each side, so it reaches the cars in the next lanes.
void Explode(engine::GameObject& raiz, CarroInimigo& corpo) {
    auto& area = Filho(raiz, "AreaExplosao");
    Gatilho(area, {6.0f, 2.0f, 6.0f});
    auto& e = area.AddComponent<ExplosaoCaminhao>();
    e.colliderPai = raiz.GetComponent<engine::BoxCollider>();
    corpo.explodeOutros = true;
    corpo.areaExplosao = &e;
}

void Transito(int k, engine::GameObject& raiz) {
    const auto& d = kTransito[k];
    bool pesado = k == 2 || k == 9 || k == 10 || k == 11;
    auto& c = Corpo(raiz, d, !pesado && k != 5 && k != 6);
    switch (k) {
        case 2:
            c.grande = true;
            Explode(raiz, c);
            break;
        case 3:
            Arma(raiz, c, false);
            break;
        case 4:
            Arma(raiz, c, true);
            break;
        case 5:
            Unico(c, kPickupFraca);
            Arma(raiz, c, false);
            break;
        case 6:
            Unico(c, kPickupForte);
            Arma(raiz, c, true);
            break;
        case 9:
            c.onda = true;
            c.nuclear = true;
            Explode(raiz, c);
            break;
        case 10:
            c.grande = true;
            c.naoExplodePorOutro = true;
            break;
        case 11:
            c.grande = true;
            Unico(c, kBombeiro);
            break;
        default:
            break;
    }
}

void CarroBomba(engine::GameObject& raiz) {
    auto& c = Corpo(raiz, kBomba, false);
    Unico(c, kBombaVel);
    c.temBomba = true;
    // The holder is tipped forward so that its up is the road's +z: the released bomb slides against it, down
    // the road ahead of its car toward the player, at half the road speed.
    auto& suporte = Filho(raiz, "SuporteBomba");
    suporte.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& bomba = Filho(suporte, "Bomba");
    Gatilho(bomba, {0.8f, 0.8f, 0.8f});
    Pinta(Visual(bomba, "Bomba", {0.8f, 0.8f, 0.8f}), Cor::TiroInimigo);
    auto& b = bomba.AddComponent<Bomba>();
    b.dano = kDanoBomba;
    auto& som = bomba.AddComponent<engine::AudioSource>();
    som.setClip("soltaBomba");
    som.setPlayOnAwake(false);
    b.som = &som;
    auto& giro = bomba.AddComponent<engine::ui::TweenRotation>();
    giro.to = {0.0f, 360.0f, 0.0f};
    giro.duration = 0.6f;
    giro.style = engine::ui::TweenStyle::Loop;
    giro.ignoreTimeScale = false;
    giro.setEnabled(false);
    b.tween = &giro;
    auto& sombra = Filho(raiz, "SombraBomba");
    sombra.transform().setLocalPosition({0.0f, 0.01f, 0.0f});
    auto& sombraBomba = sombra.AddComponent<engine::SpriteRenderer>();
    sombraBomba.setSprite("sombra");
    sombraBomba.setLocalBounds(engine::Bounds(engine::Vector3::zero, {0.8f, 0.01f, 0.8f}));
    Pinta(sombraBomba, Cor::Marca);
    b.sombra = &sombra.transform();
    c.bomba = &b;
}

void CarroRival(engine::GameObject& raiz) {
    auto& c = Corpo(raiz, kRival, true);
    c.rival = true;
    auto& r = raiz.AddComponent<Rival>();
    auto& foto = Filho(raiz, "Foto");
    foto.transform().setLocalPosition({0.0f, 2.2f, 0.0f});
    r.foto = &foto.AddComponent<engine::SpriteRenderer>();
    r.foto->setLocalBounds(engine::Bounds(engine::Vector3::zero, {1.2f, 1.2f, 0.05f}));
    Pinta(*r.foto, Cor::Foto);
    for (int k = 1; k <= 120; ++k)
        r.fotos.push_back("rival" + std::to_string(k));
    r.texturas = {"Rival-Pintura-1", "Rival-Pintura-2", "Rival-Pintura-3"};
    auto& mira = Filho(raiz, "Mira").AddComponent<engine::ParticleSystem>();
    mira.main().playOnAwake = false;
    r.mira = &mira;
    // The token rides inside the car until the rival is beaten.
    auto& token = Filho(raiz, "BonusRival");
    token.setTag("Bonus");
    auto& col = token.AddComponent<engine::SphereCollider>();
    col.setRadius(0.6f);
    col.setIsTrigger(true);
    auto& rb = token.AddComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    auto& b = token.AddComponent<BonusRival>();
    b.col = &col;
    b.rigid = &rb;
    b.pai = &raiz.transform();
    r.bonusRival = &b;
    r.bonusRivalObj = &token;
}

void RegistraTiro(const char* nome, const Bala& b) {
    engine::Resources::Register(nome, [b](engine::GameObject& raiz) {
        // Untagged: the player's shots pass through enemy bullets.
        Gatilho(raiz, {0.3f, 0.3f, 0.6f});
        Pinta(Visual(raiz, "TiroInimigo", {0.3f, 0.3f, 0.6f}), Cor::TiroInimigo);
        auto& t = raiz.AddComponent<TiroInimigo>();
        t.dano = b.dano;
        t.velocidade = b.v.v1;
        t.velocidade2 = b.v.v2;
        t.velocidade3 = b.v.v3;
    });
}

// Missile layouts. A missile is listed by lane (1-5, x = 2 * lane - 6) and the delay before its warning;
// missiles of one layout with the same delay fly together. Every layout leaves a way through: a free lane, or
// a sweep slow enough to cross ahead of it. The later tiers warn less and close more lanes.
// The sweep over all five lanes goes 0.5 s a lane: a missile flies at three times the run's speed and takes
// 4.8 / (3 x speed) s to pass the car (0.29 s at speed 5.5, as in a run's first seconds), so at 0.3 s a lane
// there was no gap at all between one lane's missile and the next below speed 5.6, and less than two frames
// below speed 7: no way behind the sweep. At 0.5 s a lane the gap is 0.2 s at speed 5.5.
struct Missil {
    int faixa;
    float delay;
};
const std::vector<Missil> kLayouts[MoveMissil::kTemplates] = {
    {{3, 0.5f}},                                              // tier 1
    {{1, 0.5f}, {5, 0.5f}},                                   //
    {{2, 0.5f}, {4, 1.2f}},                                   //
    {{1, 0.4f}, {3, 0.4f}, {5, 0.4f}},                        // tier 2
    {{2, 0.3f}, {3, 0.7f}, {4, 1.1f}},                        //
    {{1, 0.4f}, {2, 0.4f}, {4, 1.0f}, {5, 1.0f}},             //
    {{1, 0.3f}, {2, 0.3f}, {4, 0.3f}, {5, 0.3f}},             // tier 3
    {{1, 0.2f}, {2, 0.7f}, {3, 1.2f}, {4, 1.7f}, {5, 2.2f}},  //
    {{1, 0.3f}, {3, 0.3f}, {5, 0.3f}, {2, 1.1f}, {4, 1.1f}},  //
};

MoveMissil& UmMissil(engine::GameObject& grupo, float x, float delay) {
    auto nome = "Missil" + std::to_string(grupo.transform().childCount());
    // The lane's marks stay on the road while the missile flies down it.
    auto& aviso = Filho(grupo, nome + "Aviso");
    aviso.transform().setLocalPosition({x, 0.1f, 10.0f});
    auto& avisoRender = aviso.AddComponent<engine::SpriteRenderer>();
    avisoRender.setSprite("avisoMissil");
    // The sign lies on the road (the missile turns it flat): a lane wide, a car and a half long.
    avisoRender.setLocalBounds(engine::Bounds(engine::Vector3::zero, {1.6f, 3.0f, 0.02f}));
    Pinta(avisoRender, Cor::Aviso);
    auto& animaAviso = aviso.AddComponent<engine::Animator>();
    animaAviso.setEnabled(false);
    auto& sombra = Filho(grupo, nome + "Sombra");
    sombra.transform().setLocalPosition({x, 0.01f, 4.0f});
    auto& sombraMissil = sombra.AddComponent<engine::SpriteRenderer>();
    sombraMissil.setSprite("sombraMissil");
    sombraMissil.setLocalBounds(engine::Bounds(engine::Vector3::zero, {0.6f, 0.01f, 1.6f}));
    Pinta(sombraMissil, Cor::Marca);
    auto& animaSombra = sombra.AddComponent<engine::Animator>();
    animaSombra.setEnabled(false);
    auto& laser = Filho(grupo, nome + "Laser");
    laser.transform().setLocalPosition({x, 0.05f, 15.0f});
    auto& laserMissil = laser.AddComponent<engine::SpriteRenderer>();
    laserMissil.setSprite("laserMissil");
    laserMissil.setLocalBounds(engine::Bounds(engine::Vector3::zero, {0.15f, 0.01f, 30.0f}));
    Pinta(laserMissil, Cor::Barreira);
    auto& animaLaser = laser.AddComponent<engine::Animator>();
    animaLaser.setEnabled(false);

    auto& go = Filho(grupo, nome);
    go.transform().setLocalPosition({x, 0.5f, 30.0f});
    auto [trail, voo] = CorpoDeMissil(go);

    auto& m = go.AddComponent<MoveMissil>();
    m.paiMissil = &grupo;
    m.aviso = &aviso;
    m.sombra = &sombra;
    m.laser = &laser;
    m.avisoRender = &avisoRender;
    m.delay = delay;
    m.posInicial = {x, 0.5f, 30.0f};
    m.audioMissil = &voo;
    m.trans = &go.transform();
    m.transPai = &grupo.transform();
    m.transAviso = &aviso.transform();
    m.transSombra = &sombra.transform();
    m.transLaser = &laser.transform();
    m.animaAlerta = &animaAviso;
    m.animaSombra = &animaSombra;
    m.animaLaser = &animaLaser;
    m.trail = &trail;
    return m;
}

engine::AudioSource& Alerta(engine::GameObject& grupo) {
    auto& s = grupo.AddComponent<engine::AudioSource>();
    s.setClip("alertaMissil");
    s.setPlayOnAwake(false);
    return s;
}

void LayoutDeMisseis(int n, engine::GameObject& grupo) {
    auto& alerta = Alerta(grupo);
    const auto& lista = kLayouts[n];
    float ultimoDelay = -1.0f;
    MoveMissil* ultimo = nullptr;
    std::vector<float> soando;
    for (const auto& l : lista) {
        auto& m = UmMissil(grupo, 2.0f * static_cast<float>(l.faixa) - 6.0f, l.delay);
        m.audioAlerta = &alerta;
        // One flight sound per volley: the others of the same delay fly quietly.
        bool jaSoa = false;
        for (float d : soando)
            jaSoa = jaSoa || d == l.delay;
        m.junto = jaSoa;
        if (!jaSoa) soando.push_back(l.delay);
        if (l.delay >= ultimoDelay) {
            ultimoDelay = l.delay;
            ultimo = &m;
        }
    }
    // The last to launch takes the whole layout back to its pool.
    if (ultimo) ultimo->ultimo = true;
}

void MissilTeleguiado(engine::GameObject& grupo) {
    auto& alerta = Alerta(grupo);
    auto& m = UmMissil(grupo, 0.0f, 0.5f);
    m.audioAlerta = &alerta;
    m.teleGuiado = true;
    m.ultimo = true;
}

// The "+N" label of a kill: it rises 60 interface units and fades in 0.8 s, then goes back to its pool.
void LabelVarsk(engine::GameObject& raiz) {
    auto& label = raiz.AddComponent<engine::ui::Label>();
    // Gold with a dark outline: it pops up over the road, the cars and the sky alike.
    label.setFontSize(52);
    label.setColor(engine::Color(1.0f, 0.84f, 0.25f, 1.0f));
    label.effect = engine::ui::LabelEffect::Outline8;
    label.effectColor = engine::Color(0.1f, 0.05f, 0.0f, 1.0f);
    label.effectDistance = {3.0f, 3.0f};
    auto& d = raiz.AddComponent<DunveldInimigo>();
    auto& alpha = raiz.AddComponent<engine::ui::TweenAlpha>();
    alpha.from = 1.0f;
    alpha.to = 0.0f;
    alpha.duration = 0.8f;
    alpha.ignoreTimeScale = false;
    alpha.setEnabled(false);
    auto& pos = raiz.AddComponent<engine::ui::TweenPosition>();
    pos.duration = 0.8f;
    pos.ignoreTimeScale = false;
    pos.setEnabled(false);
    engine::Ref<DunveldInimigo> alvo(&d);
    pos.onFinished.Add(engine::ui::EventDelegate([alvo] {
        if (auto* p = alvo.get()) p->Destroi();
    }));
    d.tweenAlpha = &alpha;
    d.tweenPos = &pos;
}

}  // namespace

void RegistraInimigos() {
    RegistraTiro("Run/TiroInimigo", kTiroNormal);
    RegistraTiro("Run/TiroInimigoLento", kTiroLento);
    RegistraTiro("Run/TiroInimigoMaisLento", kTiroMaisLento);
    for (int k = 0; k < 12; ++k)
        engine::Resources::Register("Inimigos/Transito-" + std::to_string(k),
                                    [k](engine::GameObject& raiz) { Transito(k, raiz); });
    engine::Resources::Register("Inimigos/Rival", CarroRival);
    engine::Resources::Register("Inimigos/Bomba", CarroBomba);
    engine::Resources::Register("Inimigos/Ambulancia", [](engine::GameObject& raiz) {
        Corpo(raiz, kAmbulancia, true).qualBonus = kDropVida;
    });
    engine::Resources::Register("Inimigos/XP",
                                [](engine::GameObject& raiz) { Corpo(raiz, kXP, true).qualBonus = kDropXP; });
    engine::Resources::Register("Inimigos/Missao",
                                [](engine::GameObject& raiz) { Corpo(raiz, kMissao, true).missao = true; });
    engine::Resources::Register("Inimigos/Exercito", [](engine::GameObject& raiz) {
        auto& c = Corpo(raiz, kExercito, false);
        c.grande = true;
        Arma(raiz, c, true);
    });
    engine::Resources::Register("Inimigos/VarskLabel", LabelVarsk);
    engine::Resources::Register("Perigos/MissilTeleguiado", MissilTeleguiado);
    for (int n = 0; n < MoveMissil::kTemplates; ++n)
        engine::Resources::Register("Perigos/Missil-" + std::to_string(n),
                                    [n](engine::GameObject& grupo) { LayoutDeMisseis(n, grupo); });
}

void MontaInimigos(Cena& cena) {
    auto& objetos = cena.objetos;
    objetos.tiroInimigo = engine::Resources::Load("Run/TiroInimigo");
    objetos.tiroInimigoLento = engine::Resources::Load("Run/TiroInimigoLento");
    objetos.tiroInimigoMaisLento = engine::Resources::Load("Run/TiroInimigoMaisLento");
    for (int k = 0; k < 12; ++k)
        objetos.inimigo[static_cast<size_t>(k)] =
            engine::Resources::Load("Inimigos/Transito-" + std::to_string(k));
    objetos.inimigoRival = engine::Resources::Load("Inimigos/Rival");
    objetos.inimigoBomba = engine::Resources::Load("Inimigos/Bomba");
    objetos.inimigoAmbulancia = engine::Resources::Load("Inimigos/Ambulancia");
    objetos.inimigoXP = engine::Resources::Load("Inimigos/XP");
    objetos.inimigoMissao = engine::Resources::Load("Inimigos/Missao");
    objetos.inimigoExercito = engine::Resources::Load("Inimigos/Exercito");
    // The "+N" labels are this area's: they fade and go back to their pool by themselves.
    objetos.varskLabel = engine::Resources::Load("Inimigos/VarskLabel");
}

}  // namespace game::gameplay
