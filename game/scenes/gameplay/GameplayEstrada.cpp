#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/MoveMissil.h"
#include "game/road/Buracos.h"
#include "game/road/ControlaInimigos.h"
#include "game/road/ControleCalcada.h"
#include "game/road/ControlePonte.h"
#include "game/road/DestroiPonte.h"
#include "game/road/EntraPonte.h"
#include "game/road/MoveAgua.h"
#include "game/road/MoveBarreira.h"
#include "game/road/MoveBuracos.h"
#include "game/road/MoveCalcada.h"
#include "game/road/MoveExplosao.h"
#include "game/road/MoveMarcaExplosao.h"
#include "game/road/MovePista.h"
#include "game/road/MovePonte.h"
#include "game/road/MovePontePista.h"
#include "game/road/MoveSombra.h"
#include "game/road/Obstaculos.h"
#include "game/road/SaiPonte.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/Destroi.h"
#include "game/run/MoveMaterial.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

namespace {

// Road layout. Lanes are x -4 to 4 and the car drives within ±4.5; the sidewalks lie beyond, clear of the
// scene's lane strips at ±5.5, and leapfrog at a zone behind the despawn line (z -20).
constexpr float kXCalcada = 8.0f;
constexpr int kPecasPorLado = 10;  // 10 pieces of 10 cover z -30 to 70, past the spawn points at 60
constexpr float kZPrimeiraPeca = -25.0f;
constexpr float kZZonaCalcada = -31.0f;
constexpr int kBarreiras = 9;  // three layouts per tier
constexpr int kBuracos = 3;
constexpr int kPontes = 2;
constexpr int kRuas = 3;

// Bridges, barrier layouts and the pre-boss barrier move along their own up axis, which the spawners turn
// to -z with a rotation of (-90, 0, 0). Their children are authored in road terms (x across, y up, z
// ahead) and converted here: a road offset (x, y, z) is the local (x, -z, y), a size (x, y, z) the local
// (x, z, y).
engine::Vector3 Deitado(const engine::Vector3& p) {
    return {p.x, -p.z, p.y};
}
engine::Vector3 TamanhoDeitado(const engine::Vector3& s) {
    return {s.x, s.z, s.y};
}

engine::MeshRenderer& Visual(engine::GameObject& go, const std::string& malha, const engine::Vector3& tamanho,
                             Cor cor, const engine::Vector3& centro = engine::Vector3::zero) {
    return Caixa(go, malha, tamanho, cor, centro);
}

engine::GameObject& Peca(engine::GameObject& pai, const std::string& nome, const engine::Vector3& pos,
                         const engine::Vector3& tamanho, const char* tag, bool deitado, Cor cor,
                         bool gatilho = true) {
    auto& go = Filho(pai, nome);
    go.setTag(tag);
    go.transform().setLocalPosition(deitado ? Deitado(pos) : pos);
    auto s = deitado ? TamanhoDeitado(tamanho) : tamanho;
    Visual(go, nome, s, cor);
    if (gatilho) Gatilho(go, s);
    return go;
}

// A barrier layout: one barrier per entry (x, z ahead of the root); the furthest is the one that moves and
// retires the layout. Barriers are 1.8 wide (a lane with a margin), long ones 3.6 (two lanes).
struct Barreira {
    float x, z;
    bool longa;
};

// The white band across the top of a barrier, a hair proud of the red so that it shows from every side.
void Faixa(engine::GameObject& barreira, float largura) {
    auto& faixa = Filho(barreira, "Faixa");
    faixa.transform().setLocalPosition(Deitado({0.0f, 0.3f, 0.0f}));
    Visual(faixa, "FaixaBarreira", TamanhoDeitado({largura + 0.04f, 0.3f, 0.64f}), Cor::BarreiraFaixa);
}

engine::Template::Builder Barreiras(std::vector<Barreira> lista) {
    return [lista](engine::GameObject& raiz) {
        raiz.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        size_t ultima = 0;
        for (size_t i = 1; i < lista.size(); ++i)
            if (lista[i].z >= lista[ultima].z) ultima = i;
        for (size_t i = 0; i < lista.size(); ++i) {
            const auto& b = lista[i];
            const float largura = b.longa ? 3.6f : 1.8f;
            auto& go = Peca(raiz, "Barreira" + std::to_string(i), {b.x, 0.6f, b.z}, {largura, 1.2f, 0.6f},
                            "Obstaculos", true, Cor::Barreira);
            Faixa(go, largura);
            auto& m = go.AddComponent<MoveBarreira>();
            m.pai = &raiz;
            m.ultimo = i == ultima;
            m.longo = b.longa;
        }
    };
}

std::vector<Barreira> LayoutDeBarreira(int n) {
    switch (n) {
        case 1:
            return {{-2.0f, 0.0f, false}, {2.0f, 0.0f, false}};
        case 2:
            return {{-3.0f, 0.0f, true}};
        case 4:
            return {{-4.0f, 0.0f, false}, {0.0f, 0.0f, false}, {4.0f, 0.0f, false}};
        case 5:
            return {{-2.0f, 0.0f, false}, {2.0f, 10.0f, false}, {-4.0f, 20.0f, false}};
        case 7:
            return {{-4.0f, 0.0f, false}, {-2.0f, 0.0f, false}, {2.0f, 0.0f, false}, {4.0f, 0.0f, false}};
        case 8:
            return {{-3.0f, 0.0f, true}, {3.0f, 0.0f, true}};
        default:  // the first of each tier is a single barrier, placed in the drawn lane
            return {{0.0f, 0.0f, false}};
    }
}

void RegistraBarreiras() {
    for (int n = 0; n < kBarreiras; ++n)
        engine::Resources::Register("Perigos/Barreira-" + std::to_string(n), Barreiras(LayoutDeBarreira(n)));
    engine::Resources::Register("Perigos/BarreiraPreChefe", [](engine::GameObject& raiz) {
        raiz.setTag("Obstaculos");
        raiz.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        auto s = TamanhoDeitado({1.8f, 1.2f, 0.6f});
        Visual(raiz, "BarreiraPreChefe", s, Cor::Barreira);
        Gatilho(raiz, s);
        Faixa(raiz, 1.8f);
        auto& m = raiz.AddComponent<MoveBarreira>();
        m.pai = &raiz;
        m.ultimo = true;
    });
}

void RegistraBuracos() {
    // Potholes are looks only: they drift with the road and nothing collides with them but the despawn line.
    const float tamanhos[kBuracos] = {1.0f, 1.4f, 0.8f};  // under a lane's width (2)
    for (int n = 0; n < kBuracos; ++n) {
        float t = tamanhos[n];
        engine::Resources::Register("Estrada/Buraco-" + std::to_string(n), [t](engine::GameObject& raiz) {
            // Laid flat by the spawner's rotation (90, 0, 0): local z is then the road's up.
            Visual(raiz, "Buraco", {t, t, 0.05f}, Cor::Buraco);
            Gatilho(raiz, {t, t, 0.05f});
            raiz.AddComponent<MoveBuracos>();
        });
    }
}

void RegistraPontes() {
    // Overpasses: a deck 5 up across the road (clear of the cars, 1 high, and under the camera at 9) on two
    // pillars outside the car's ±4.5, and the anchor on top where a sub-boss stage puts its bridge copy.
    // Bridge 0 is the one that finishes a boss; the second is wider, for variety.
    for (int n = 0; n < kPontes; ++n) {
        float largura = n == 0 ? 4.0f : 6.0f;
        engine::Resources::Register(
            "Estrada/Ponte-" + std::to_string(n), [largura](engine::GameObject& raiz) {
                raiz.setTag("Ponte");
                raiz.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
                Gatilho(raiz, TamanhoDeitado({16.0f, 1.0f, 1.0f}));
                auto& mover = raiz.AddComponent<MovePonte>();
                Peca(raiz, "Tabuleiro", {0.0f, 5.0f, 0.0f}, {16.0f, 1.0f, largura}, "Ponte", true, Cor::Ponte,
                     false);
                for (float lado : {-1.0f, 1.0f}) {
                    auto& pilar = Peca(raiz, lado < 0 ? "PilarEsq" : "PilarDir", {7.0f * lado, 2.5f, 0.0f},
                                       {1.0f, 5.0f, 1.0f}, "Obstaculos", true, Cor::Ponte);
                    pilar.AddComponent<Obstaculos>();
                }
                auto& ancora = Filho(raiz, "CarroInimigo");
                ancora.transform().setLocalPosition(Deitado({0.0f, 5.5f, 0.0f}));
                mover.carroInimigo = &ancora.transform();
            });
    }
}

void RegistraRuas() {
    // Side streets: 0 to the right, 1 to the left, 2 a crossing; each comes in place of a sidewalk piece
    // and hides at the sidewalks' zone. Turned around so that its forward points down the road.
    for (int n = 0; n < kRuas; ++n) {
        engine::Resources::Register("Estrada/Rua-" + std::to_string(n), [n](engine::GameObject& raiz) {
            raiz.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
            // A narrow trigger at the middle, clear of the lane strips.
            Gatilho(raiz, {2.0f, 1.0f, 8.0f});
            auto& m = raiz.AddComponent<MoveCalcada>();
            m.rua = true;
            m.temSemaforo = true;
            // The root is turned around: local +x is the road's left.
            for (float lado : {-1.0f, 1.0f}) {
                bool direita = lado < 0;
                if ((n == 0 && !direita) || (n == 1 && direita)) continue;
                Peca(raiz, direita ? "RuaDir" : "RuaEsq", {14.0f * lado, 0.0f, 0.0f}, {18.0f, 0.05f, 8.0f},
                     "Untagged", false, Cor::Pista, false);
                auto& semaforo = Filho(raiz, direita ? "SemaforoDir" : "SemaforoEsq");
                semaforo.transform().setLocalPosition({6.5f * lado, 2.0f, -4.5f});
                Visual(semaforo, "Semaforo", {0.4f, 4.0f, 0.4f}, Cor::Semaforo);
                semaforo.SetActive(false);
                m.semaforos.emplace_back(&semaforo);
            }
        });
    }
}

void RegistraEfeitos() {
    // Explosions drift back and switch themselves off; scorch marks stay on the road until the despawn line.
    // Sizes: a car is 1.6 wide, a big blast covers a truck, a wave half the road. Lifetimes keep each pool
    // (10 small, 6 tiny, 10 big, 4 waves) from running dry in a chain of kills at the fastest spawn rate.
    struct Efeito {
        const char* nome;
        float tamanho, tempo;
    };
    for (Efeito e :
         {Efeito{"Estrada/ExplosaoPequena", 1.5f, 1.0f}, Efeito{"Estrada/ExplosaoMinuscula", 0.6f, 0.5f},
          Efeito{"Estrada/ExplosaoGrande", 3.0f, 1.5f}, Efeito{"Estrada/ExplosaoGrandeOnda", 6.0f, 2.0f}}) {
        engine::Resources::Register(e.nome, [e](engine::GameObject& raiz) {
            Visual(raiz, "Explosao", {e.tamanho, e.tamanho, e.tamanho}, Cor::Explosao);
            raiz.AddComponent<MoveExplosao>();
            raiz.AddComponent<Destroi>().tempo = e.tempo;
        });
    }
    engine::Resources::Register("Estrada/MarcaExplosao", [](engine::GameObject& raiz) {
        Gatilho(raiz, {1.5f, 0.05f, 1.5f});
        auto& marca = Filho(raiz, "Marca");
        Visual(marca, "MarcaExplosao", {1.5f, 1.5f, 0.02f}, Cor::Marca);
        raiz.AddComponent<MoveMarcaExplosao>().marca = &marca.transform();
    });
}

// The asphalt and the lane lines run from just ahead of the camera to well past the front despawn line: the
// window paints far to near by each box's centre, so their centres must lie beyond everything on the road.
constexpr float kZPistaInicio = -16.0f;
constexpr float kZPistaFim = 252.0f;
constexpr float kLarguraPista = 13.0f;  // the lanes' 10 and the gutters up to the sidewalks

std::shared_ptr<engine::Material> Material(const char* nome) {
    return std::make_shared<engine::Material>(nome);
}

}  // namespace

void RegistraEstrada() {
    RegistraBarreiras();
    RegistraBuracos();
    RegistraPontes();
    RegistraRuas();
    RegistraEfeitos();
}

void MontaEstrada(Cena& cena) {
    auto& objetos = cena.objetos;
    auto* inimigos = cena.controle.GetComponent<ControlaInimigos>();
    auto* carro = cena.carro.GetComponent<MoveCarro>();

    // The lanes' spawn points are the scene's.
    if (inimigos)
        for (int faixa = 0; faixa < ControlaInimigos::kPistas; ++faixa)
            if (auto* t = cena.pista.transform().Find("PontosDeSpawn/Faixa" + std::to_string(faixa + 1)))
                inimigos->posicoes[static_cast<size_t>(faixa)] = t;

    auto container = [](const char* nome) -> engine::GameObject& { return engine::GameObject::Create(nome); };
    auto& misseis = container("Misseis");
    auto& barreiras = container("Barreiras");
    auto& buracos = container("Buracos");
    auto& pistaContainer = container("PecasDaPista");
    objetos.missilContainer = &misseis.transform();
    objetos.barreiraContainer = &barreiras.transform();
    objetos.buracosContainer = &buracos.transform();
    objetos.pistaContainer = &pistaContainer.transform();
    objetos.cam = &cena.camera;

    // Hazards: the missiles are the enemy area's templates.
    objetos.missilTele = engine::Resources::Load("Perigos/MissilTeleguiado");
    std::vector<const engine::Template*>* misseisPorNivel[] = {
        &objetos.missilTemplateNivel1, &objetos.missilTemplateNivel2, &objetos.missilTemplateNivel3};
    std::vector<const engine::Template*>* barreirasPorNivel[] = {
        &objetos.barreiraTemplateNivel1, &objetos.barreiraTemplateNivel2, &objetos.barreiraTemplateNivel3};
    for (int nivel = 1; nivel <= 3; ++nivel) {
        for (const auto& nome : MoveMissil::TemplatesDoNivel(nivel))
            if (const auto* t = engine::Resources::Load(nome)) misseisPorNivel[nivel - 1]->push_back(t);
        for (int n = (nivel - 1) * 3; n < nivel * 3; ++n)
            if (const auto* t = engine::Resources::Load("Perigos/Barreira-" + std::to_string(n)))
                barreirasPorNivel[nivel - 1]->push_back(t);
    }
    objetos.barreiraPreChefe = engine::Resources::Load("Perigos/BarreiraPreChefe");
    for (int n = 0; n < kBuracos; ++n)
        if (const auto* t = engine::Resources::Load("Estrada/Buraco-" + std::to_string(n)))
            objetos.buraco.push_back(t);
    for (int n = 0; n < kPontes; ++n)
        if (const auto* t = engine::Resources::Load("Estrada/Ponte-" + std::to_string(n)))
            objetos.ponte.push_back(t);
    for (int n = 0; n < kRuas; ++n)
        if (const auto* t = engine::Resources::Load("Estrada/Rua-" + std::to_string(n)))
            objetos.rua.push_back(t);
    objetos.explosaoPequena = engine::Resources::Load("Estrada/ExplosaoPequena");
    objetos.explosaoMinuscula = engine::Resources::Load("Estrada/ExplosaoMinuscula");
    objetos.explosaoGrande = engine::Resources::Load("Estrada/ExplosaoGrande");
    objetos.explosaoGrandeOnda = engine::Resources::Load("Estrada/ExplosaoGrandeOnda");
    objetos.marcaExplosao = engine::Resources::Load("Estrada/MarcaExplosao");

    // The road surface, its shadow strip and the ramp piece of the raised section.
    // The road scrolls its own copy of the asphalt.
    auto& pistaVisual = engine::GameObject::Create("PistaVisual");
    auto& asfalto = Visual(pistaVisual, "Pista", {kLarguraPista, 0.1f, kZPistaFim - kZPistaInicio},
                           Cor::Pista, {0.0f, 0.0f, (kZPistaInicio + kZPistaFim) * 0.5f});
    pistaVisual.AddComponent<MovePista>().materialPista = asfalto.material();
    // Lane lines between the five lanes and at the road's edges; they ride with the road when it drops
    // under the raised section, and their dashes scroll with it while the car lives.
    auto& faixas = Filho(pistaVisual, "Faixas");
    auto tintaFaixas = std::make_shared<engine::Material>(*MaterialDe(Cor::Faixa));
    tintaFaixas->setName("Faixas");
    for (float x : {-5.0f, -3.0f, -1.0f, 1.0f, 3.0f, 5.0f}) {
        auto& linha = Filho(faixas, "Faixa");
        linha.transform().setLocalPosition({x, 0.06f, 0.0f});
        // A little nearer than the asphalt's centre, so that they are painted over it.
        Visual(linha, "Faixa",
               {x < -4.0f || x > 4.0f ? 0.2f : 0.12f, 0.01f, kZPistaFim - kZPistaInicio - 4.0f}, Cor::Faixa,
               {0.0f, 0.0f, (kZPistaInicio + kZPistaFim) * 0.5f - 2.0f})
            .setSharedMaterial(tintaFaixas);
    }
    auto& rolagem = faixas.AddComponent<MoveMaterial>();
    rolagem.material = tintaFaixas;
    rolagem.velocidade = -0.5f;
    // Fields beyond the sidewalks, in stretches: a stretch with a corner behind the camera is left out, the
    // others still show. Flat and beside the road, they cover nothing on it whatever order they are painted.
    for (float lado : {-1.0f, 1.0f}) {
        for (int i = 0; i < 12; ++i) {
            auto& campo = Filho(pistaVisual, lado < 0 ? "CampoEsq" : "CampoDir");
            campo.transform().setLocalPosition(
                {lado * (kXCalcada + 13.5f), -0.1f, kZPistaInicio + 12.5f + 25.0f * static_cast<float>(i)});
            Visual(campo, "Campo", {24.0f, 0.1f, 25.0f}, Cor::Grama);
        }
    }
    auto& sombra = engine::GameObject::Create("Sombra");
    sombra.transform().setPosition({0.0f, 0.02f, 0.0f});
    // The strip's shade is texture detail that a box cannot show: it keeps its renderer for the scroll, but
    // no box.
    SemCaixa(Visual(sombra, "Sombra", {10.0f, 0.01f, 200.0f}, Cor::Marca));
    sombra.AddComponent<MoveSombra>().materialPista = Material("Sombra");
    auto& ajuste = engine::GameObject::Create("AjustePonte");
    ajuste.transform().setPosition({0.0f, 0.01f, -7.75f});

    // Sidewalks: two chains of pieces; the last piece of each side is where the next leapfrog lands.
    auto& calcadas = engine::GameObject::Create("Calcadas");
    auto& controle = calcadas.AddComponent<ControleCalcada>();
    objetos.calcada = &controle;
    auto& zona = Filho(calcadas, "ZonaCalcada");
    zona.setTag("Calcada");
    zona.transform().setPosition({0.0f, 0.0f, kZZonaCalcada});
    Gatilho(zona, {60.0f, 10.0f, 1.0f});
    for (float lado : {-1.0f, 1.0f}) {
        bool direita = lado > 0;
        for (int i = 0; i < kPecasPorLado; ++i) {
            auto& peca =
                Filho(calcadas, std::string(direita ? "CalcadaDir" : "CalcadaEsq") + std::to_string(i));
            peca.transform().setPosition(
                {kXCalcada * lado, 0.0f, kZPrimeiraPeca + MoveCalcada::kComprimento * i});
            // Left pieces face down the road, right pieces are turned around and move backwards.
            if (!direita) peca.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
            Visual(peca, "Calcada", {3.0f, 0.3f, MoveCalcada::kComprimento}, Cor::Calcada);
            // A joint at each piece's end, so that the leapfrogging pieces show the road's speed.
            auto& junta = Filho(peca, "Junta");
            junta.transform().setLocalPosition({0.0f, 0.16f, MoveCalcada::kComprimento * 0.5f - 0.3f});
            Visual(junta, "Junta", {3.0f, 0.01f, 0.6f}, Cor::Marca);
            // A trigger shorter than the piece, so that two pieces never touch the zone together.
            Gatilho(peca, {3.0f, 0.3f, MoveCalcada::kComprimento - 1.0f});
            auto& m = peca.AddComponent<MoveCalcada>();
            m.invertido = direita;
            if (i % 4 == 2) {
                auto& placa = Filho(peca, "Placa");
                placa.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
                Visual(placa, "Placa", {2.0f, 1.0f, 0.1f}, Cor::Placa);
                placa.SetActive(false);
                m.temPlaca = true;
                m.placa = &placa;
            }
            if (i == kPecasPorLado - 1)
                (direita ? controle.calcadaDir : controle.calcadaEsq) = &peca.transform();
        }
    }

    // The bridge-with-side-street section: the road drops under a raised deck of the three middle lanes
    // (6 wide: lanes x -2 to 2 and the car's ±2.5 there) while a street crosses below. It starts at z 70,
    // beyond the spawn points at 60, so it rolls in from out of sight; 40 long is 1 s at top speed (16) and
    // 4 s at the starting speed (4). Its triggers span the whole road so that no lane misses them.
    auto& secao = engine::GameObject::Create("PontePista", false);
    secao.transform().setPosition({0.0f, 0.0f, 70.0f});
    secao.AddComponent<MovePontePista>();
    Peca(secao, "Tabuleiro", {0.0f, -0.15f, 20.0f}, {6.0f, 0.3f, 40.0f}, "Ponte", false, Cor::Ponte, false);
    Peca(secao, "RuaDeBaixo", {0.0f, -7.0f, 20.0f}, {40.0f, 0.05f, 8.0f}, "Untagged", false, Cor::Pista,
         false);
    auto& entrada = Filho(secao, "Entrada");
    Gatilho(entrada, {12.0f, 4.0f, 1.0f});
    auto& entra = entrada.AddComponent<EntraPonte>();
    entra.pista = &pistaVisual.transform();
    entra.sombra = &sombra.transform();
    entra.ajuste = &ajuste.transform();
    entra.som = &entrada.AddComponent<engine::AudioSource>();
    entra.som->setClip("EntraPonte");
    auto& deck = Filho(secao, "Deck");
    deck.transform().setLocalPosition({0.0f, 0.0f, 1.5f});
    Gatilho(deck, {12.0f, 4.0f, 1.0f});
    deck.AddComponent<ControlePonte>();
    auto& saida = Filho(secao, "Saida");
    saida.transform().setLocalPosition({0.0f, 0.0f, 40.0f});
    Gatilho(saida, {12.0f, 4.0f, 1.0f});
    auto& saidaDeck = saida.AddComponent<ControlePonte>();
    saidaDeck.sai = true;
    auto& sai = saida.AddComponent<SaiPonte>();
    sai.pista = entra.pista;
    sai.sombra = entra.sombra;
    sai.ajuste = entra.ajuste;
    auto& fim = Filho(secao, "Fim");
    fim.transform().setLocalPosition({0.0f, 0.0f, 46.0f});
    Gatilho(fim, {12.0f, 4.0f, 1.0f});
    auto& destroi = fim.AddComponent<DestroiPonte>();
    destroi.pai = &secao;
    if (inimigos) inimigos->pontePista = &secao;

    // The hovercraft's water: shown and hidden by the car.
    auto& agua = engine::GameObject::Create("Agua", false);
    auto& mover = agua.AddComponent<MoveAgua>();
    for (int i = 0; i < 2; ++i) {
        auto& tile = Filho(agua, "Agua" + std::to_string(i + 1));
        tile.transform().setLocalPosition({0.0f, 0.03f, MoveAgua::kComprimento * static_cast<float>(i)});
        Visual(tile, "Agua", {10.0f, 0.02f, MoveAgua::kComprimento}, Cor::Agua);
        (i == 0 ? mover.agua1 : mover.agua2) = &tile.transform();
    }
    mover.misseis = &misseis;
    mover.barreiras = &barreiras;
    mover.ponteRua = &secao;
    mover.saiPonte = &sai;
    mover.saidaDaPonte = &saidaDeck;
    mover.destroiPonte = &destroi;
    if (carro) carro->agua = &agua;
    for (auto* t : calcadas.transform().children())
        if (auto* m = t->gameObject().GetComponent<MoveCalcada>()) m->agua = &mover;

    // Explosion sounds, played in turn: four, so that a chain of kills does not cut one sound short.
    auto& sons = engine::GameObject::Create("SonsExplosoes");
    if (inimigos) {
        for (int i = 1; i <= 4; ++i) {
            auto& a = sons.AddComponent<engine::AudioSource>();
            a.setClip("Explosao-" + std::to_string(i));
            inimigos->audioExplosoes.emplace_back(&a);
        }
        auto& nuclear = sons.AddComponent<engine::AudioSource>();
        nuclear.setClip("ExplosaoNuclear");
        inimigos->audioNuclear = &nuclear;
    }

    // Potholes in Normal runs.
    engine::GameObject::Create("BuracosNaPista").AddComponent<Buracos>();
}

}  // namespace game::gameplay
