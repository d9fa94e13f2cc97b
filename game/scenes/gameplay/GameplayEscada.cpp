#include <string>
#include <tuple>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/enemy/ArmaInimiga.h"
#include "game/enemy/CarroInimigo.h"
#include "game/enemy/MoveMissil.h"
#include "game/ladder/ArmaSubChefe.h"
#include "game/ladder/AtiraMissilSubChefe.h"
#include "game/ladder/BombaPreChefe2.h"
#include "game/ladder/MoveSubChefesPonte.h"
#include "game/ladder/PreChefe.h"
#include "game/ladder/PreChefe2.h"
#include "game/ladder/PreChefe3.h"
#include "game/ladder/SubChefe.h"
#include "game/ladder/SubChefeFinal.h"
#include "game/ladder/TiroPreChefe2.h"
#include "game/ladder/TiroPreChefe3.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/PlacarGP.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/scenes/gameplay/GameplayPecas.h"
#include "game/scenes/gameplay/GameplayWidgets.h"

namespace game::gameplay {

namespace {

constexpr int kPreChefes = 3;
constexpr int kSubChefes = 20;

// Template values before the stage factor, which the enemy car adds (fatorVidaInimigo % more life and damage
// in Normal mode). The player's front gun fires about 8 volleys a second of 10 damage at level 1, and
// the matched car's power factor grows with the stage factor, so these lives hold at any stage: a pre-boss
// lasts about 15 s against a car with no upgrades and 6-8 s against a mid-upgraded one, a sub-boss 20 s.
struct Corpo {
    int32_t vida;
    int32_t dano;   // contact damage: a third of the first car's life
    int32_t varsk;  // the reward base: a pre-boss pays about 5 % of a stage goal with the matched car
    engine::Vector3 tamanho;
};
constexpr Corpo kPreChefe1{1200, 100, 150, {3.0f, 1.5f, 5.0f}};
constexpr Corpo kPreChefe2{1400, 100, 150, {3.0f, 1.5f, 5.0f}};
// The third pre-boss wears itself down in 19 s and the player cannot fire at it: its life only sets the
// size of each 5 % tick.
constexpr Corpo kPreChefe3{1000, 100, 150, {3.0f, 1.5f, 5.0f}};
// The sub-boss comes at the goal, where the score is capped: its reward only shows.
constexpr Corpo kSubChefe{1600, 100, 200, {3.2f, 1.6f, 5.5f}};
// Bombs of the second pre-boss: a fifth of the first car's life; its beam 8 every 0.2 s (40 a second inside
// it); the third pre-boss's homing shot 40.
constexpr int32_t kDanoBomba = 60;
constexpr int32_t kDanoLaser = 8;
constexpr int32_t kDanoTiroPreChefe3 = 40;

engine::GameObject& Parte(engine::GameObject& pai, const char* nome, engine::Vector3 local,
                          bool ativo = true) {
    auto& go = Filho(pai, nome, ativo);
    go.transform().setLocalPosition(local);
    return go;
}

// The enemy body of a pre-boss or sub-boss: trigger, kinematic body, a renderer for its visibility (damage is
// taken only while seen) and the life bar above it.
CarroInimigo& MontaCorpo(engine::GameObject& raiz, const Corpo& c) {
    raiz.setTag("Inimigo");
    Gatilho(raiz, c.tamanho);
    auto& rb = Cinematico(raiz);
    Caixa(raiz, "Chefe", c.tamanho, Cor::Chefe);
    auto& corpo = CorpoInimigo(raiz, c.vida, c.dano, c.varsk, rb);
    corpo.chefe = true;
    corpo.trans = &raiz.transform();
    auto& barra = Parte(raiz, "Barra", {0.0f, 2.2f, 0.0f}, false);
    corpo.barra = &barra.transform();
    auto& fill = barra.AddComponent<engine::SpriteRenderer>();
    fill.setSprite("BarraVida");
    fill.setLocalBounds({engine::Vector3::zero, {1.0f, 1.0f, 0.05f}});
    Pinta(fill, Cor::Vida);
    corpo.barraVida = &fill;
    return corpo;
}

// The beam: from the nose down the whole visible road, in the enemy shots' colour.
engine::GameObject& Feixe(engine::GameObject& raiz) {
    auto& laser = Parte(raiz, "Laser", {0.0f, 0.5f, -14.0f}, false);
    Gatilho(laser, {1.2f, 1.0f, 24.0f});
    Caixa(laser, "Laser", {1.2f, 0.3f, 24.0f}, Cor::TiroInimigo);
    laser.AddComponent<TiroPreChefe2>().dano = kDanoLaser;
    return laser;
}

// The glow at the nose while the beam charges: the warning colour.
engine::GameObject& Carga(engine::GameObject& raiz, float z) {
    auto& carga = Parte(raiz, "Carregando", {0.0f, 0.5f, z}, false);
    Caixa(carga, "Carregando", {0.9f, 0.9f, 0.9f}, Cor::Aviso);
    return carga;
}

// A missile mount on a sub-boss's roof: a one-missile group that the mount enables on its timer. The
// missile flies down the sub-boss's lane at three times the road speed; its sign marks the lane in front of
// the player. Being the last of its group, it takes the group off when it ends, ready for the next shot.
engine::GameObject& MissilMontado(engine::GameObject& raiz, const char* nome, float x) {
    auto& grupo = Parte(raiz, nome, {x, 0.9f, 0.0f}, false);
    auto& alerta = grupo.AddComponent<engine::AudioSource>();
    alerta.setClip("alertaMissil");
    alerta.setPlayOnAwake(false);
    auto& aviso = Parte(grupo, "Aviso", {0.0f, -0.8f, -9.0f});
    auto& avisoRender = aviso.AddComponent<engine::SpriteRenderer>();
    avisoRender.setSprite("avisoMissil");
    avisoRender.setLocalBounds({engine::Vector3::zero, {1.6f, 3.0f, 0.02f}});
    Pinta(avisoRender, Cor::Aviso);
    auto& sombra = Parte(grupo, "Sombra", {0.0f, -0.89f, -3.0f});
    auto& sombraRender = sombra.AddComponent<engine::SpriteRenderer>();
    sombraRender.setSprite("sombraMissil");
    sombraRender.setLocalBounds({engine::Vector3::zero, {0.6f, 0.01f, 1.6f}});
    Pinta(sombraRender, Cor::Marca);

    auto& go = Parte(grupo, "Missil", engine::Vector3::zero);
    auto [trail, voo] = CorpoDeMissil(go);
    auto& m = go.AddComponent<MoveMissil>();
    m.paiMissil = &grupo;
    m.aviso = &aviso;
    m.sombra = &sombra;
    m.avisoRender = &avisoRender;
    m.delay = 0.2f;  // the mount's own timer already spaces the shots
    m.ultimo = true;
    m.posInicial = engine::Vector3::zero;
    m.audioAlerta = &alerta;
    m.audioMissil = &voo;
    m.trans = &go.transform();
    m.transPai = &grupo.transform();
    m.transAviso = &aviso.transform();
    m.transSombra = &sombra.transform();
    m.trail = &trail;
    return grupo;
}

template <typename Arma>
Arma& Canhao(engine::GameObject& raiz, CarroInimigo& corpo, const char* nome, engine::Vector3 local) {
    auto& base = Parte(raiz, nome, local);
    Caixa(base, "Torre", {0.6f, 0.5f, 1.4f}, Cor::ChefeDetalhe);
    auto& arma = base.AddComponent<Arma>();
    arma.arma = &base.transform();
    arma.visivel = &corpo;
    return arma;
}

void PreChefe1(engine::GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kPreChefe1);
    corpo.preChefe = true;
    auto& c = raiz.AddComponent<PreChefe>();
    c.carroInimigo = &corpo;
    corpo.controlaPreChefe = &c;
    // Two turrets firing bursts of slow bullets.
    for (float lado : {-1.0f, 1.0f}) {
        auto& arma = Canhao<ArmaInimiga>(raiz, corpo, lado < 0 ? "ArmaEsquerda" : "ArmaDireita",
                                         {1.0f * lado, 0.8f, 0.5f});
        arma.preChefe = true;
        auto& boca = Parte(arma.gameObject(), "Boca", {0.0f, 0.0f, -1.2f});
        arma.tiroNormal = &boca.transform();
    }
}

void PreChefe2Modelo(engine::GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kPreChefe2);
    corpo.preChefe = true;
    auto& c = raiz.AddComponent<PreChefe2>();
    c.carroInimigo = &corpo;
    c.dano = kDanoBomba;
    corpo.controlaPreChefe2 = &c;
    // The bomb pair: it leaves for the shots container when dropped and rolls down the road (gravity is along
    // -z in a run).
    auto& pai = Parte(raiz, "Bombas", engine::Vector3::zero, false);
    c.transBombaPai = &pai.transform();
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? 4.0f : -4.0f;
        auto& bomba = Parte(pai, k == 0 ? "Bomba1" : "Bomba2", {x, 0.0f, 0.0f});
        bomba.setTag("Obstaculos");
        auto& col = bomba.AddComponent<engine::SphereCollider>();
        col.setRadius(0.8f);
        col.setIsTrigger(true);
        Caixa(bomba, "BombaPreChefe", {1.6f, 1.6f, 1.6f}, Cor::TiroInimigo);
        auto& rb = bomba.AddComponent<engine::Rigidbody>();
        rb.setIsKinematic(true);
        auto& b = bomba.AddComponent<BombaPreChefe2>();
        b.preChefe = &c;
        b.primeira = k == 0;
        auto& sombra = Parte(pai, k == 0 ? "Sombra1" : "Sombra2", {x, 0.02f, 0.0f});
        Caixa(sombra, "Sombra", {1.6f, 0.01f, 1.6f}, Cor::Marca);
        (k == 0 ? c.transBomba : c.transBomba2) = &bomba.transform();
        (k == 0 ? c.rigidBomba : c.rigidBomba2) = &rb;
        (k == 0 ? c.sombra : c.sombra2) = &sombra.transform();
    }
    auto& som = pai.AddComponent<engine::AudioSource>();
    som.setClip("SoltaBomba");
    som.setPlayOnAwake(false);
    c.som = &som;
    // The beam runs from the nose down the whole visible road.
    c.laser = &Feixe(raiz);
    c.carregando = &Carga(raiz, -2.6f);
    auto& arma = Canhao<ArmaInimiga>(raiz, corpo, "Arma", {0.0f, 1.0f, 0.8f});
    arma.preChefe = true;
    arma.tiroNormal = &Parte(arma.gameObject(), "Boca", {0.0f, 0.0f, -1.2f}).transform();
}

void PreChefe3Modelo(engine::GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kPreChefe3);
    corpo.preChefe = true;
    auto& c = raiz.AddComponent<PreChefe3>();
    c.carroInimigo = &corpo;
    corpo.controlaPreChefe3 = &c;
    c.transCarroceria = &Parte(raiz, "Carroceria", engine::Vector3::zero).transform();
    auto& lancador1 = Parte(raiz, "Lancador1", {-1.2f, 0.8f, -1.0f});
    Caixa(lancador1, "Lancador", {0.6f, 0.4f, 1.2f}, Cor::ChefeDetalhe);
    c.tiro1 = &lancador1.transform();
    auto& lancador2 = Parte(raiz, "Lancador2", {1.2f, 0.8f, -1.0f});
    Caixa(lancador2, "Lancador", {0.6f, 0.4f, 1.2f}, Cor::ChefeDetalhe);
    c.tiro2 = &lancador2.transform();
    // The homing shot rests on its launcher until launched; it belongs to the pre-boss, not to a pool.
    auto& tiro = Parte(raiz, "TiroPreChefe3", {-1.2f, 0.8f, -1.0f}, false);
    tiro.setTag("Obstaculos");
    Caixa(tiro, "TiroPreChefe3", {0.8f, 0.8f, 0.8f}, Cor::TiroInimigo);
    auto& col = tiro.AddComponent<engine::SphereCollider>();
    col.setRadius(0.4f);
    col.setIsTrigger(true);
    auto& rb = Cinematico(tiro);
    auto& t = tiro.AddComponent<TiroPreChefe3>();
    t.dano = kDanoTiroPreChefe3;
    t.trans = &tiro.transform();
    t.transPai = c.tiro1;
    t.rb = &rb;
    c.tiro = &tiro;
}

// Sub-boss n (0-19) ends stage n + 1 + n / 2. Two kinds a gang: the first stage's sub-boss has two turrets;
// the second's adds a front gun, and from the sixth gang on (stages 17 and later) it also carries the beam
// and the missile barrage of the heavier kind. The first two sub-bosses move the tutorial on when they die.
void SubChefeModelo(engine::GameObject& raiz, int n) {
    auto& corpo = MontaCorpo(raiz, kSubChefe);
    corpo.subChefe = true;
    auto& c = raiz.AddComponent<SubChefe>();
    c.carroInimigo = &corpo;
    c.tutorial1 = n == 0;
    c.tutorial2 = n == 1;
    corpo.controlaSubChefe = &c;
    for (float lado : {-1.0f, 1.0f}) {
        auto& arma = Canhao<ArmaSubChefe>(raiz, corpo, lado < 0 ? "TorreEsquerda" : "TorreDireita",
                                          {1.1f * lado, 1.0f, 0.4f});
        arma.tiro = &Parte(arma.gameObject(), "Boca", {0.0f, 0.0f, -1.2f}).transform();
    }
    const bool segundo = n % 2 == 1;
    if (segundo) {
        auto& arma = Canhao<ArmaInimiga>(raiz, corpo, "ArmaFrente", {0.0f, 0.6f, -2.2f});
        arma.subChefe = true;
        arma.tiroNormal = &Parte(arma.gameObject(), "Boca", {0.0f, 0.0f, -0.6f}).transform();
        // The heavier kind also carries the two roof missiles, fired in turn every 2 s; a sign a lane wide
        // warns of each, so that they are dodged like the road's missiles.
        auto& misseis = raiz.AddComponent<AtiraMissilSubChefe>();
        misseis.tiro1 = &MissilMontado(raiz, "Missil1", -0.8f);
        misseis.tiro2 = &MissilMontado(raiz, "Missil2", 0.8f);
    }
    if (segundo && n >= 10) {
        auto& f = raiz.AddComponent<SubChefeFinal>();
        f.inimigo = &corpo;
        f.laser = &Feixe(raiz);
        f.carregando = &Carga(raiz, -2.8f);
        corpo.subChefeFinal = &f;
    }
}

// The sub-boss look-alike parked on a bridge: scenery that may drive across, no body.
void SubChefePonte(engine::GameObject& raiz) {
    Caixa(raiz, "SubChefe", kSubChefe.tamanho, Cor::Chefe);
    auto& m = raiz.AddComponent<MoveSubChefesPonte>();
    auto& som = raiz.AddComponent<engine::AudioSource>();
    som.setClip("MotorSubChefe");
    som.setLoop(true);
    som.setPlayOnAwake(false);
    m.som = &som;
}

}  // namespace

void RegistraEscada() {
    engine::Resources::Register("PreChefes/PreChefe-1", PreChefe1);
    engine::Resources::Register("PreChefes/PreChefe-2", PreChefe2Modelo);
    engine::Resources::Register("PreChefes/PreChefe-3", PreChefe3Modelo);
    for (int n = 0; n < kSubChefes; ++n) {
        engine::Resources::Register("SubChefes/SubChefe-" + std::to_string(n + 1),
                                    [n](engine::GameObject& raiz) { SubChefeModelo(raiz, n); });
        engine::Resources::Register("SubChefes/SubChefe-Ponte-" + std::to_string(n + 1), SubChefePonte);
    }
}

void MontaEscada(Cena& cena) {
    ControlaRivais::Garante();
    for (int k = 1; k <= kPreChefes; ++k)
        cena.objetos.inimigosPreChefe.push_back(
            engine::Resources::Load("PreChefes/PreChefe-" + std::to_string(k)));

    auto* gameplay = cena.controle.GetComponent<ControlaGameplay>();
    auto* gui = cena.gui.GetComponent<ControlaGUIGP>();
    if (!gameplay || !gui) return;
    // The "next" panel: the photo of the next rival (or boss), its tick mark, the boss icon that pops in once
    // the boss is next, and the post-game rival bar parked off screen.
    // On the plate mirrored from the player's: photo on the outer side, name over the score still missing.
    namespace w = widgets;
    auto* barra = gui->barraComputador.get();
    auto& painel = w::No(barra ? barra->transform() : cena.gui.transform(), "PainelProximo", {420, 0, 0});
    auto& t = painel.transform();
    auto& placar = cena.gui.AddComponent<PlacarGP>();
    placar.gameplay = gameplay;
    auto& foto = w::Imagem(t, "FotoRival", "rival1", {260, 0, 0}, 100, 100, w::kTopo + 1, w::Color::white);
    gameplay->fotoRival = &foto.transform();
    placar.fotoRival = &foto;
    gameplay->checkRival =
        &w::Imagem(t, "CheckRival", "selo_check", {295, -35, 0}, 50, 50, w::kTopo + 2, w::kCheck, false)
             .gameObject();
    auto& nomeRival = w::Texto(t, "NomeRival", {-40, 22, 0}, w::kTopo + 2, 40);
    nomeRival.setOverflow(engine::ui::Overflow::ShrinkContent);  // within the plate, clear of the photo
    nomeRival.setSize(440, 56);
    placar.nomeRival = &nomeRival;
    auto& falta = w::Texto(t, "VarskRivaisTexto", {-40, -28, 0}, w::kTopo + 2, 32, {}, w::kOuro);
    gameplay->varskRivaisTextoObj = &falta.gameObject();
    placar.varskRival = &falta;
    gameplay->varskRivaisProximo = &w::No(t, "VarskRivaisProximo", {}, false);
    // Pops in over the photo once the boss is next.
    auto& chefe = w::Imagem(t, "Chefe", "medalha_chefe", {200, 38, 0}, 56, 56, w::kTopo + 3, w::kOuro);
    chefe.transform().setLocalScale(engine::Vector3::zero);
    gui->chefe = &chefe.transform();
    if (auto* icone = gui->iconeDunveld.get())
        placar.varsk = &w::Texto(icone->transform(), "Varsk", {0, -70, 0}, w::kTopo + 3, 44);

    for (auto [nome, clip, destino] :
         {std::tuple{"MusicaPreChefe", "Musica-PreChefe", &gameplay->musicaPreChefe},
          std::tuple{"MusicaChefe", "Musica-Chefe", &gameplay->musicaChefe}}) {
        auto& som = Filho(cena.controle, nome).AddComponent<engine::AudioSource>();
        som.setClip(clip);
        som.setLoop(true);
        som.setPlayOnAwake(false);
        *destino = &som;
    }
    auto& fogos = Filho(cena.controle, "Fogos").AddComponent<engine::ParticleSystem>();
    fogos.main().playOnAwake = false;
    fogos.main().loop = false;
    gameplay->fogos = &fogos;
    auto& luz = Filho(cena.controle, "Luz").AddComponent<engine::Light>();
    luz.setType(engine::LightType::Directional);
    gameplay->luz = &luz;
}

}  // namespace game::gameplay
