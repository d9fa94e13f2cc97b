#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsPlane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/Widget.h"
#include "game/car/ContagemTiros.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/car/MoveTiro.h"
#include "game/car/Tiro.h"
#include "game/car/TiroAviao.h"
#include "game/car/TiroHovercraft.h"
#include "game/car/TweenCampoDeVisao.h"
#include "game/foundation/GameCatalog.h"
#include "game/road/MoveMarcaPneus.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/Rebote.h"
#include "game/run/VariaveisUsuario.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

namespace {

constexpr int kCarros = 10;
constexpr int kNiveisDeTiro = 10;
constexpr int kNiveisDeTiroLateral = 10;

engine::MeshRenderer& Visual(engine::GameObject& go, const std::string& malha, const engine::Vector3& tamanho,
                             Cor cor, const engine::Vector3& centro = engine::Vector3::zero) {
    return Caixa(go, malha, tamanho, cor, centro);
}

engine::GameObject& Ponto(engine::GameObject& pai, const std::string& nome, const engine::Vector3& pos,
                          bool ativo = true) {
    auto& go = Filho(pai, nome, ativo);
    go.transform().setLocalPosition(pos);
    return go;
}

engine::ParticleSystem& Carga(engine::GameObject& pai, const std::string& nome) {
    auto& ps = Filho(pai, nome).AddComponent<engine::ParticleSystem>();
    ps.Stop();
    return ps;
}

void CarroModelo(engine::GameObject& raiz, int id) {
    auto& rig = raiz.AddComponent<ControleCarro>();
    std::shared_ptr<const CarData> dados;
    if (GameCatalog::Cars().TryGetCarWithID(id, dados)) rig.DadosCarro = dados;
    rig.temMaterial = true;
    auto& corpo = Filho(raiz, "Corpo");
    corpo.setTag("Player");
    auto& col = corpo.AddComponent<engine::BoxCollider>();
    col.setSize({1.6f, 1.0f, 3.2f});
    rig.colliderExplosao = &col;
    auto& rb = corpo.AddComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rig.rigidyExplosao = &rb;

    // The visible model rides on the body; the plane lifts it and rolls it. Its box is the magnet's
    // collector: a field of radius 9 around the car (the pick-ups' pull radius), on only while collecting.
    auto& modelo = Filho(corpo, "Modelo");
    Visual(modelo, "Carro-" + std::to_string(id), {1.6f, 0.8f, 3.2f}, Cor::Jogador, {0.0f, 0.1f, 0.0f});
    rig.carroTrans = &modelo.transform();
    // The cabin wears the player's paint; the body stays the run's player blue so the car always reads as
    // the player's.
    auto& cabine = Filho(modelo, "Cabine");
    auto& pintura = Visual(cabine, "Cabine", {1.3f, 0.45f, 1.6f}, Cor::Jogador, {0.0f, 0.7f, -0.3f});
    rig.materialCarroceria = pintura.material();
    // Two axles, each spinning its pair of tyres.
    for (float z : {1.05f, -1.05f}) {
        auto& eixo = Ponto(modelo, z > 0 ? "RodasFrente" : "RodasTras", {0.0f, -0.15f, z});
        for (float lado : {-1.0f, 1.0f})
            Visual(Ponto(eixo, lado < 0 ? "RodaEsq" : "RodaDir", {0.82f * lado, 0.0f, 0.0f}), "Roda",
                   {0.3f, 0.6f, 0.6f}, Cor::Roda);
        rig.giraRodas.emplace_back(&eixo.AddComponent<GiraRodas>());
    }
    auto& coletor = Filho(modelo, "Coletor");
    coletor.setTag("Magneto");
    Gatilho(coletor, {18.0f, 4.0f, 18.0f}).setEnabled(false);

    // Gun and armour meshes by level: the front gun widens, side guns and plates fill the flanks pair by
    // pair.
    for (int i = 0; i < 3; ++i) {
        auto& arma = Ponto(modelo, "ArmaFrente" + std::to_string(i), {0.0f, 0.6f, 1.2f}, false);
        Visual(arma, "ArmaFrente", {0.25f + 0.2f * static_cast<float>(i), 0.25f, 0.9f}, Cor::JogadorDetalhe);
        rig.armaFrente.emplace_back(&arma);
    }
    for (int i = 0; i < 6; ++i) {
        float lado = i % 2 == 0 ? -1.0f : 1.0f;
        auto& arma = Ponto(modelo, "ArmaLados" + std::to_string(i),
                           {0.9f * lado, 0.35f, 0.9f - 0.5f * static_cast<float>(i / 2)}, false);
        Visual(arma, "ArmaLados", {0.2f, 0.2f, 0.6f}, Cor::JogadorDetalhe);
        rig.armaLados.emplace_back(&arma);
    }
    for (int i = 0; i < 10; ++i) {
        float lado = i % 2 == 0 ? -1.0f : 1.0f;
        auto& placa = Ponto(modelo, "Armadura" + std::to_string(i),
                            {0.84f * lado, 0.1f, 1.2f - 0.6f * static_cast<float>(i / 2)}, false);
        Visual(placa, "Armadura", {0.08f, 0.5f, 0.5f}, Cor::JogadorDetalhe);
        rig.armadura.emplace_back(&placa);
    }

    // Guns: the front gun at the bonnet, the side guns beside it; they recoil along the car's length.
    auto& armaFrontal = Ponto(corpo, "ArmaFrontal", {0.0f, 0.5f, 1.2f});
    rig.armaFrontal = &armaFrontal.transform();
    rig.tiroNormal = &Ponto(armaFrontal, "TiroNormal", {0.0f, 0.0f, 0.6f}).transform();
    for (int i = 0; i < 3; ++i) {
        auto& flash = Ponto(armaFrontal, "DisparoFrente" + std::to_string(i), {0.0f, 0.0f, 0.5f}, false);
        Visual(flash, "Disparo", {0.4f, 0.4f, 0.4f}, Cor::Tiro);
        flash.transform().setLocalScale(engine::Vector3::zero);
        rig.disparosFrente.emplace_back(&flash);
    }
    auto& armaLateral = Ponto(corpo, "ArmaLateral", {0.0f, 0.5f, 0.6f});
    rig.armaLateral = &armaLateral.transform();
    rig.tiroEsquerda = &Ponto(armaLateral, "TiroEsquerda", {-0.7f, 0.0f, 0.6f}).transform();
    rig.tiroDireita = &Ponto(armaLateral, "TiroDireita", {0.7f, 0.0f, 0.6f}).transform();
    auto& dispEsq = Ponto(armaLateral, "DisparoEsquerda", {-0.7f, 0.0f, 0.5f}, false);
    auto& dispDir = Ponto(armaLateral, "DisparoDireita", {0.7f, 0.0f, 0.5f}, false);
    Visual(dispEsq, "Disparo", {0.3f, 0.3f, 0.3f}, Cor::Tiro);
    Visual(dispDir, "Disparo", {0.3f, 0.3f, 0.3f}, Cor::Tiro);
    dispEsq.transform().setLocalScale(engine::Vector3::zero);
    dispDir.transform().setLocalScale(engine::Vector3::zero);
    rig.disparoEsquerda = &dispEsq;
    rig.disparoDireita = &dispDir;

    rig.droneEsq = &Ponto(corpo, "DroneEsq", {-1.6f, 1.0f, -0.5f}).transform();
    rig.droneDir = &Ponto(corpo, "DroneDir", {1.6f, 1.0f, -0.5f}).transform();
    // The special weapon sits on the roof; its gun kicks back when kinds 1 and 2 fire and slides out while
    // the kind 8 beam burns.
    auto& especial = Ponto(modelo, "ArmaEspecial", {0.0f, 0.75f, 0.4f}, false);
    Visual(especial, "ArmaEspecial", {0.6f, 0.25f, 0.9f}, Cor::JogadorDetalhe);
    rig.armaEspecial = &especial;
    auto& armaEspecial = Ponto(especial, "ArmaEspecialArma", {0.0f, 0.2f, 0.3f});
    Visual(armaEspecial, "ArmaEspecialArma", {0.2f, 0.2f, 0.9f}, Cor::Especial, {0.0f, 0.0f, 0.3f});
    armaEspecial.AddComponent<Rebote>();
    auto& saida = armaEspecial.AddComponent<engine::ui::TweenPosition>();
    saida.from = {0.0f, 0.2f, 0.3f};
    saida.to = {0.0f, 0.2f, 0.7f};
    saida.duration = 0.25f;
    saida.ignoreTimeScale = false;
    saida.setEnabled(false);  // idle until the beam fires
    rig.armaEspecialArma = &armaEspecial;
    rig.armaEspecialTiro = &Ponto(corpo, "ArmaEspecialTiro", {0.0f, 1.0f, 1.0f}).transform();
    auto& carrega = Ponto(corpo, "ArmaEspecialCarrega", {0.0f, 1.0f, 1.0f}, false);
    Visual(carrega, "Carga", {0.5f, 0.5f, 0.5f}, Cor::Especial);
    rig.armaEspecialCarrega = &carrega;
    // The headlights' pool of light on the road ahead, for Rush and night runs.
    auto& farol = Filho(corpo, "Farol", false);
    Visual(farol, "Farol", {1.4f, 0.02f, 5.0f}, Cor::Aviso, {0.0f, 0.06f, 4.5f});
    rig.farol = &farol;

    // The plane's wings and rudders, folded against the body until the plane opens them.
    auto& asas = Filho(modelo, "Asas", false);
    rig.asas = &asas;
    // Each wing's box reaches out from its hinge at the body, so that opening it swings it outwards.
    auto& asaDir = Ponto(asas, "AsaDir", {0.15f, 0.3f, 0.0f});
    Visual(asaDir, "Asa", {2.0f, 0.08f, 1.1f}, Cor::JogadorDetalhe, {1.0f, 0.0f, 0.0f});
    rig.asaDir = &asaDir.transform();
    auto& asaEsq = Ponto(asas, "AsaEsq", {-0.15f, 0.3f, 0.0f});
    Visual(asaEsq, "Asa", {2.0f, 0.08f, 1.1f}, Cor::JogadorDetalhe, {-1.0f, 0.0f, 0.0f});
    rig.asaEsq = &asaEsq.transform();
    auto& lemeDir = Ponto(asas, "LemeDir", {0.185f, 0.53f, -1.37f});
    Visual(lemeDir, "Leme", {0.08f, 0.5f, 0.4f}, Cor::JogadorDetalhe);
    rig.lemeDir = &lemeDir.transform();
    auto& lemeEsq = Ponto(asas, "LemeEsq", {-0.185f, 0.53f, -1.37f});
    Visual(lemeEsq, "Leme", {0.08f, 0.5f, 0.4f}, Cor::JogadorDetalhe);
    rig.lemeEsq = &lemeEsq.transform();
    // A missile under each wing, out where the wing is widest.
    for (float lado : {-1.0f, 1.0f}) {
        auto& missil = TiroAviao::Monta(asas, {1.3f * lado, 0.0f, 0.2f});
        if (auto* m = missil.tiro.get()) Visual(*m, "MissilAsa", {0.2f, 0.2f, 0.9f}, Cor::Missil);
        if (auto* rastro = missil.trail.get()) SemCaixa(*rastro);
    }

    // The hovercraft and its beam: two lanes wide and a screen long ahead of the car.
    auto& hover = Filho(corpo, "Hovercraft", false);
    Visual(hover, "Hovercraft", {2.0f, 0.4f, 3.6f}, Cor::JogadorDetalhe, {0.0f, -0.3f, 0.0f});
    rig.hovercraft = &hover;
    auto& raio = Ponto(hover, "Raio", {0.0f, 0.5f, 15.0f});
    auto& feixe = raio.AddComponent<TiroHovercraft>();
    feixe.col = &Gatilho(raio, {1.5f, 1.0f, 28.0f});
    Visual(raio, "RaioHovercraft", {1.5f, 0.1f, 28.0f}, Cor::Tiro);
    feixe.materialTiro = raio.GetComponent<engine::MeshRenderer>();
    feixe.som = &raio.AddComponent<engine::AudioSource>();
    feixe.som->setClip("Carro/RaioHovercraft");

    // Auras glow on the road around the car in the colour of the pick-up that lit them; each a little wider
    // than the last, so that several at once show as rings.
    auto aura = [&](const char* nome, Cor cor, int anel) -> engine::GameObject& {
        auto& go = Filho(corpo, nome, false);
        const float d = 0.12f * static_cast<float>(anel);
        Visual(go, "Aura", {2.1f + d, 0.01f, 3.7f + d}, cor,
               {0.0f, 0.052f - 0.001f * static_cast<float>(anel), 0.0f});
        return go;
    };
    rig.auraUltra = &aura("AuraUltra", Cor::PowerUpRaro, 7);
    rig.ultraSetaScale = &Filho(corpo, "UltraSeta", false).transform();
    rig.auraBullet = &aura("AuraBullet", Cor::PowerUpRaro, 6);
    rig.auraTiro = &aura("AuraTiro", Cor::PowerUp, 0);
    rig.auraPontos = &aura("AuraPontos", Cor::PowerUp, 1);
    rig.auraMagneto = &aura("AuraMagneto", Cor::PowerUp, 2);
    rig.auraEspecial = &aura("AuraEspecial", Cor::Especial, 3);
    rig.auraDrone4 = &aura("AuraDrone4", Cor::Vida, 4);
    rig.auraDrone7 = &aura("AuraDrone7", Cor::Gema, 5);
    rig.loadUltra = &Carga(corpo, "LoadUltra");
    rig.loadBullet = &Carga(corpo, "LoadBullet");
    rig.loadTiro = &Carga(corpo, "LoadTiro");
    rig.loadPontos = &Carga(corpo, "LoadPontos");
    rig.loadMagneto = &Carga(corpo, "LoadMagneto");
    rig.loadMissao = &Carga(corpo, "LoadMissao");
    rig.loadVida = &Carga(corpo, "LoadVida");
    rig.loadXP = &Carga(corpo, "LoadXP");
    rig.loadRival = &Carga(corpo, "LoadRival");
    rig.particulaExplosao = &Carga(corpo, "ParticulaExplosao");

    // Tyre marks wait on the model until the first touch lays them on the road.
    auto& marcas = Filho(raiz, "Marcas", false);
    Gatilho(marcas, {1.6f, 0.1f, 0.5f});
    Visual(marcas, "MarcaPneus", {1.6f, 0.01f, 0.5f}, Cor::Marca);
    marcas.AddComponent<MoveMarcaPneus>();
    rig.marcas = &marcas;
    // The shadow rides with the body, which the steering moves; the wreck hides it.
    auto& sombra = Filho(corpo, "Sombra");
    Visual(sombra, "Sombra", {1.8f, 0.01f, 3.4f}, Cor::Marca, {0.0f, 0.055f, 0.0f});
    rig.sombra = &sombra;
}

// A volley of the player's gun: one to three bullets side by side that fly together. Level n of the main
// gun deals the shared weapon table's damage for n, split over its bullets so that more bullets widen the
// volley without changing its damage; side guns fire one bullet of the side table's damage.
void Rajada(engine::GameObject& raiz, int32_t balas, int32_t danoTotal, bool lateral) {
    raiz.setTag("TiroPlayer");
    raiz.AddComponent<MoveTiro>();
    auto& contagem = raiz.AddComponent<ContagemTiros>();
    contagem.totalDeTiros = balas;
    const int32_t dano = std::max(1, danoTotal / std::max(1, balas));
    for (int32_t i = 0; i < balas; ++i) {
        auto& bala = Filho(raiz, "Bala" + std::to_string(i));
        bala.setTag("TiroPlayer");
        float x = (static_cast<float>(i) - static_cast<float>(balas - 1) * 0.5f) * 0.35f;
        bala.transform().setLocalPosition({x, 0.0f, 0.0f});
        Gatilho(bala, {0.3f, 0.3f, 0.8f});
        Visual(bala, lateral ? "TiroLateral" : "Tiro", {0.3f, 0.3f, 0.8f}, Cor::Tiro);
        auto& tiro = bala.AddComponent<Tiro>();
        tiro.dano = dano;
        tiro.tiroLateral = lateral;
    }
}

int32_t DanoDaTabela(bool lateral, int n) {
    auto generico = GameCatalog::GenericCar();
    const std::vector<int32_t>* tabela =
        generico ? (lateral ? &generico->SideWeaponDamagePerLevel : &generico->MainWeaponDamagePerLevel)
                 : nullptr;
    // Main levels are 1-10 from index 0; side levels 0-10 from index 0.
    size_t i = static_cast<size_t>(lateral ? n : n - 1);
    if (!tabela || i >= tabela->size()) return lateral ? 4 : 10;
    return (*tabela)[i];
}

engine::AudioSource& Som(engine::GameObject& pai, const std::string& clip, bool loop = false) {
    auto& s = Filho(pai, clip).AddComponent<engine::AudioSource>();
    s.setClip("Carro/" + clip);
    s.setLoop(loop);
    s.setPlayOnAwake(false);
    return s;
}

}  // namespace

void RegistraCarro() {
    for (int id = 1; id <= kCarros; ++id)
        engine::Resources::Register("Carros/Carro-" + std::to_string(id),
                                    [id](engine::GameObject& raiz) { CarroModelo(raiz, id); });
    for (int n = 1; n <= kNiveisDeTiro; ++n)
        engine::Resources::Register("Run/Tiro-" + std::to_string(n), [n](engine::GameObject& raiz) {
            Rajada(raiz, n <= 4 ? 1 : (n <= 7 ? 2 : 3), DanoDaTabela(false, n), false);
        });
    for (int n = 1; n <= kNiveisDeTiroLateral; ++n)
        engine::Resources::Register("Run/TiroLateral-" + std::to_string(n), [n](engine::GameObject& raiz) {
            Rajada(raiz, 1, DanoDaTabela(true, n), true);
        });
}

void MontaCarro(Cena& cena) {
    // The run's gravity runs along the road, towards the player: loose pick-ups and dropped bombs roll back
    // to the car. It is the whole scene's, set first since the car is built first; the wreck and the revive
    // switch it (see VariaveisUsuario).
    engine::Physics::setGravity({0.0f, 0.0f, -9.8f});
    auto& objetos = cena.objetos;
    for (int n = 1; n <= kNiveisDeTiro; ++n)
        objetos.tirosLevel.push_back(engine::Resources::Load("Run/Tiro-" + std::to_string(n)));
    for (int n = 1; n <= kNiveisDeTiroLateral; ++n)
        objetos.tirosLateraisLevel.push_back(engine::Resources::Load("Run/TiroLateral-" + std::to_string(n)));

    auto* carro = cena.carro.GetComponent<MoveCarro>();
    if (!carro) return;
    carro->carro = &cena.carro;

    // The run camera: its rays find the road under the finger; 85 degrees until the run controller's
    // sensitivity value is applied on the car's first frame.
    auto& camGo = cena.camera.gameObject();
    camGo.setTag("MainCamera");
    cena.camera.setFieldOfView(85.0f);
    carro->camPosition = &cena.cameraRig.transform();
    carro->camTouch = &cena.camera;
    carro->camTouchTrans = &camGo.transform();
    auto& fov = camGo.AddComponent<TweenCampoDeVisao>();
    fov.setEnabled(false);  // idle until Ultra or the stage clear plays it
    carro->camFOV = &fov;

    // The touch surface: the road's plane, on the "Touch" layer, which also catches the thrown wreck.
    auto& toque = engine::GameObject::Create("SuperficieToque");
    toque.setLayer(engine::LayerMask::NameToLayer("Touch"));
    toque.AddComponent<engine::PhysicsPlane>();

    // The Ultra and Bullet screen overlays and the hovercraft's splash, on the interface.
    carro->ultraTela = &Filho(cena.gui, "UltraTela", false);
    carro->bulletTela = &Filho(cena.gui, "BulletTela", false);
    auto& respingo = Filho(cena.gui, "RespingoHovercraft");
    respingo.AddComponent<engine::ui::Widget>();
    auto& alpha = respingo.AddComponent<engine::ui::TweenAlpha>();
    alpha.from = 1.0f;
    alpha.to = 0.0f;
    alpha.duration = 0.6f;
    alpha.setEnabled(false);
    carro->alphaHovercraft = &alpha;

    // The red flash of a hit and of the wreck: its alpha rises to the peak the player state asks for and
    // falls back within the same tween, so a hit never leaves the screen tinted.
    auto& dano = Filho(cena.gui, "DanoTela");
    dano.setLayer(engine::LayerMask::NameToLayer("UI"));
    auto& vermelho = dano.AddComponent<engine::ui::Sprite>();
    vermelho.setSpriteName("lente_dano");  // a veil in the widget's red
    vermelho.setSize(engine::ui::Root::kVirtualWidth, 4000.0f);
    vermelho.setDepth(5);  // over the road, under every screen
    vermelho.setColor({1.0f, 0.0f, 0.0f, 0.0f});
    auto& flash = dano.AddComponent<engine::ui::TweenAlpha>();
    flash.from = 0.0f;
    flash.to = 0.2f;
    flash.duration = 0.4f;
    flash.curve = [](float t) { return std::sin(t * 3.14159265f); };
    flash.setEnabled(false);  // idle until a hit plays it
    auto* variaveis = cena.usuario.GetComponent<VariaveisUsuario>();
    if (variaveis) {
        variaveis->danoAlpha = &flash;
        auto& somUsuario = Filho(cena.usuario, "Sons");
        variaveis->audioMorte = &Som(somUsuario, "Morte");
        variaveis->audioAtingido = &Som(somUsuario, "Atingido");
        variaveis->camObj = &cena.camera;
    }

    auto& sons = Filho(cena.carro, "Sons");
    carro->tiroAudio = &Som(sons, "Tiro", true);
    carro->wooshAudio = &Som(sons, "Woosh");
    carro->ignicaoAudio = &Som(sons, "Ignicao");
    carro->audioBonusMoeda = &Som(sons, "BonusMoeda");
    carro->audioBonusTiro = &Som(sons, "BonusTiro");
    carro->audioBonusDobro = &Som(sons, "BonusDobro");
    carro->audioBonusMagneto = &Som(sons, "BonusMagneto");
    carro->audioBonusXP = &Som(sons, "BonusXP");
    carro->audioBonusEspecial = &Som(sons, "BonusEspecial");
    carro->audioBonusGema = &Som(sons, "BonusGema");
    carro->audioBonusDrone = &Som(sons, "BonusDrone");
    carro->audioBonusVida = &Som(sons, "BonusVida");
    carro->audioBonusMoedaExtra = &Som(sons, "BonusMoedaExtra");
    carro->audioBonusUltraIn = &Som(sons, "BonusUltraIn");
    carro->audioBonusUltraWoosh = &Som(sons, "BonusUltraWoosh");
    carro->audioBonusUltraOut = &Som(sons, "BonusUltraOut");
    carro->audioBonusBulletIn = &Som(sons, "BonusBulletIn");
    carro->audioBonusBulletOut = &Som(sons, "BonusBulletOut");
    carro->audioBonusRival = &Som(sons, "BonusRival");
    carro->audioBonusMissao = &Som(sons, "BonusMissao");
    carro->audioAviao = &Som(sons, "Aviao", true);
    carro->audioPouso = &Som(sons, "Pouso");
    carro->audioTransformacao = &Som(sons, "Transformacao");
    carro->audioHovercraft = &Som(sons, "Hovercraft", true);
}

}  // namespace game::gameplay
