/*
 * Builds the run's stock of shots, explosions, enemies and bosses, and puts copies on the road
 * when asked. Awake chooses the car and reads the drone levels; Start then works out the stage,
 * fills the pools, prepares the bosses and raises preencheu last. During the run the Cria methods
 * place copies that already exist, so a full pool can give null. Traffic is drawn by Cascata and
 * adjusted by EscolheTipo, held back by the libera flags that Tempo raises as the run goes on. In
 * the post-game a Decide method picks the boss copy that the matching Cria method then brings in.
 */
#include "game/run/ControlaObjetos.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/bonus/BonusRival.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/Rival.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/VariaveisUsuario.h"

engine::Ref<ControlaObjetos> ControlaObjetos::Instance;

namespace {
using Tipo = VariaveisDeJogo::TipoGP;
}

// The names Invoke looks methods up by. LiberaVida and LiberaXP must match the strings used in
// EscolheTipo.
void ControlaObjetos::RegisterMethods(engine::MethodTable& m) {
    m.Add("Tempo", &ControlaObjetos::Tempo);
    m.Add("LiberaVida", &ControlaObjetos::LiberaVida);
    m.Add("LiberaXP", &ControlaObjetos::LiberaXP);
}

void ControlaObjetos::Awake() {
    if (!Instance) Instance = this;
    // Read before EscolheCarro, which gives the intro run a different car.
    tutorial = SaveGame::Instance().Load<int32_t>("tutorial", 0);
    EscolheCarro();
    LeDrones(!VariaveisDeJogo::Instance);
}

void ControlaObjetos::OnDestroy() {
    // A second instance being destroyed must not clear the reference to the first.
    if (Instance.get() == this) Instance.reset();
}

// Event modes draw a random car among those the player owns, the intro run uses the catalogue's
// last car, and other runs use the saved one. With no car chosen, nothing is instantiated.
void ControlaObjetos::EscolheCarro() {
    const auto& lista = GameCatalog::Cars();
    std::shared_ptr<const CarData> escolhido;
    auto* jogo = VariaveisDeJogo::Instance.get();
    // A car id from the save that the catalogue lacks plays as the first car, here and wherever the run asks
    // which car is in use.
    std::shared_ptr<const CarData> emUso;
    // Without the game variables, as when the scene runs alone, the save is not consulted and car
    // 1 is used.
    idCarroEmUso = jogo ? SaveGame::Instance().Load<int32_t>("carroEmUso", 1) : 1;
    if (!lista.TryGetCarWithID(idCarroEmUso, emUso)) {
        engine::Log::Info("CONTROLAOBJETOS: carroEmUso " + std::to_string(idCarroEmUso) + " NAO EXISTE");
        // The id is replaced along with the car, because Start compares it with the stage's
        // estagio.
        idCarroEmUso = 1;
        lista.TryGetCarWithID(1, emUso);
    }
    if (jogo && jogo->tipoGP != Tipo::Normal) {
        for (const auto& c : lista.Cars)
            if (c && c->PlayerHasCar()) carrosDisponiveis.push_back(c);
        if (!carrosDisponiveis.empty()) {
            // The upper end of Range is exclusive, so the list size is a valid bound.
            escolhido = carrosDisponiveis[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(carrosDisponiveis.size())))];
            qualCarroEvento = escolhido->CarID;
        } else {
            engine::Log::Info("CONTROLAOBJETOS: carrosDisponiveis[0] NAO EXISTE");
        }
    } else if (jogo && tutorial < 1) {
        escolhido = lista.GetLastCar();
    } else {
        escolhido = emUso;
    }
    if (escolhido) {
        auto* pai = carroContainer.get();
        if (auto* go = escolhido->InstantiateGameplayCar(pai)) carroUsuario = go;
    }
}

// Fills three lists from the saved levels. niveisDrones is indexed by kind minus one, tempoDrones
// holds two equal entries per kind, and dronesDisponiveis lists the indexes whose level is above
// 0.
void ControlaObjetos::LeDrones(bool semJogo) {
    niveisDrones.clear();
    // A run scene opened by itself flies every drone at level 5: those nine entries come first and the saved
    // levels after them are never read (everything indexes by kind below 9).
    if (semJogo) niveisDrones.assign(9, 5);
    for (int i = 1; i <= 9; ++i)
        niveisDrones.push_back(LeNivelDrone(i));
    // Types 1, 2, 3, 6 and 8 stay 7.3 s; 4, 5, 7 and 9 longer with their level.
    tempoDrones.clear();
    for (int tipo = 1; tipo <= 9; ++tipo) {
        // At level 5 one of these kinds stays 5 * 0.33 + 4 = 5.65 s. Kind 4 fills entries 6 and 7
        // of tempoDrones.
        bool porNivel = tipo == 4 || tipo == 5 || tipo == 7 || tipo == 9;
        float t =
            porNivel ? static_cast<float>(niveisDrones[static_cast<size_t>(tipo - 1)]) * 0.33f + 4.0f : 7.3f;
        tempoDrones.push_back(t);
        tempoDrones.push_back(t);
    }
    dronesDisponiveis.clear();
    for (size_t i = 0; i < niveisDrones.size(); ++i)
        if (niveisDrones[i] > 0) dronesDisponiveis.push_back(static_cast<int32_t>(i));
}

// Gives a level between 0 and kNivelMaximoDrone whatever the save holds: -3 becomes 0 and a value
// above the maximum becomes the maximum. The warning is logged, and the save itself is not
// changed.
int32_t ControlaObjetos::LeNivelDrone(int32_t tipo) {
    const std::string chave = "nivelDrone" + std::to_string(tipo);
    int32_t nivel = SaveGame::Instance().Load<int32_t>(chave, 0);
    if (nivel >= 0 && nivel <= kNivelMaximoDrone) return nivel;
    engine::Log::Warning("CONTROLAOBJETOS: " + chave + " " + std::to_string(nivel) + " COM PROBLEMA");
    return nivel < 0 ? 0 : kNivelMaximoDrone;
}

// Takes the stage counted from 1. Bosses stand on multiples of three: stage 3 gives boss 0, stage
// 30 gives boss 9, and other stages give kSemChefe.
int32_t ControlaObjetos::ChefeDaFase(int32_t f) {
    if (f < 1 || f > 30 || f % 3 != 0) return kSemChefe;
    return f / 3 - 1;
}

// Obstacle levels by stage, in bands of six with mixed bands between the pure ones: stage 6 gives
// {1}, stage 7 gives {1, 2}, stage 13 gives {2}. An event without stages stays at the easiest.
std::vector<int32_t> ControlaObjetos::NiveisDeObstaculos(bool eventoSemFases, int32_t f) {
    if (eventoSemFases || f <= 6) return {1};
    if (f <= 12) return {1, 2};
    if (f <= 18) return {2};
    if (f <= 24) return {2, 3};
    return {3};
}

// Numbers the stages that have no boss without gaps, subtracting the boss stages already passed.
// Stages 1, 2, 4 and 5 give 0, 1, 2 and 3; stage 29 gives 28 - 9 = 19. Multiples of three give -1,
// so a stage does not get both kinds from these two functions.
int32_t ControlaObjetos::SubChefeDaFase(int32_t f) {
    if (f < 1 || f > 29 || f % 3 == 0) return -1;
    return f - 1 - (f - 1) / 3;
}

// Makes a copy outside the pools and prepares it as the pools do theirs. A missing template gives
// null, which the callers check before storing it.
engine::GameObject* ControlaObjetos::CopiaInativa(const engine::Template* modelo) {
    if (!modelo) return nullptr;
    auto& copia = modelo->Instantiate(inimigosContainer.get(), false);
    PoolDeObjetos::PreparaCopia(copia);
    return &copia;
}

// The stage, the gun levels and the Freestyle changes must be in place before the fills below,
// because PreencheTudo and PreparaChefes read them.
void ControlaObjetos::Start() {
    Tipo tipo = ModoDoJogo::Atual();
    fim = SaveGame::Instance().Load<bool>("fim", false);
    auto* fases = ControleFases::Instance.get();
    // ControleFases counts from 0, this class from 1. Without a controller the run plays as stage
    // 1.
    fase = fases ? fases->faseAtual + 1 : 1;
    if (fases) {
        // True when the stage's estagio has reached the car's id: estagio 4 with car 3 is true,
        // with car 5 false.
        carroPior = fases->estagio >= idCarroEmUso;
    }
    if (auto* v = VariaveisUsuario::Instance.get()) {
        levelTiro = v->levelTiro;
        levelTiroLateral = v->levelTiroLateral;
    }
    if (tipo == Tipo::Freestyle) {
        // Freestyle has the pickups from the first second and the first stage, so neither the time
        // gate nor the stage gate in Cascata holds them back.
        liberaPickupFraca = liberaPickupForte = true;
        fasePickupFraca = fasePickupForte = 1;
    }
    PreencheTudo();
    PreparaChefes();
    PreencheEstrada();
    // Raised last, after the pools, bosses and road are filled.
    preencheu = true;
}

// Creates the pools' copies up front, sized by mode and stage, so that the run mostly reuses
// objects.
void ControlaObjetos::PreencheTudo() {
    Tipo tipo = ModoDoJogo::Atual();
    // Gun levels come from the save: one outside the templates plays with the nearest, logged.
    auto nivel = [](std::vector<const engine::Template*>& lista, int32_t i) -> const engine::Template* {
        if (lista.empty()) return nullptr;
        if (i < 0 || static_cast<size_t>(i) >= lista.size()) {
            engine::Log::Warning("CONTROLAOBJETOS: nivel de tiro " + std::to_string(i + 1) + " COM PROBLEMA");
            i = i < 0 ? 0 : static_cast<int32_t>(lista.size()) - 1;
        }
        return lista[static_cast<size_t>(i)];
    };
    // The weapon level indexes the shot templates; the last template has no stronger shots after it.
    int32_t nTiro = levelTiro - 1;
    // Level 1 uses template 0, and the two stronger pools take the templates after it. With three
    // templates and level 2, balas gets template 1, balasLevel1 gets template 2 and balasLevel2 is
    // not made.
    balas.Preenche(nivel(tirosLevel, nTiro), qtdBalas, tirosContainer.get());
    if (static_cast<size_t>(nTiro + 1) < tirosLevel.size()) {
        balasLevel1.Preenche(nivel(tirosLevel, nTiro + 1), qtdBalas, tirosContainer.get());
        balasLevel1Existe = true;
    }
    if (static_cast<size_t>(nTiro + 2) < tirosLevel.size()) {
        balasLevel2.Preenche(nivel(tirosLevel, nTiro + 2), qtdBalas, tirosContainer.get());
        balasLevel2Existe = true;
    }
    // Level 0 means no side shots, and their pool stays empty.
    if (levelTiroLateral > 0)
        balasLaterais.Preenche(nivel(tirosLateraisLevel, levelTiroLateral - 1), qtdBalasLaterais,
                               tirosContainer.get());
    tirosInimigo.Preenche(tiroInimigo, qtdTiroInimigo, tirosContainer.get());
    tirosInimigoLento.Preenche(tiroInimigoLento, qtdTiroInimigoLento, tirosContainer.get());
    // Shots for boss 0, who stands on stage 3 and in the intro. The post-game can draw any boss,
    // so it needs them too.
    if (fase == 3 || tutorial == 0 || fim)
        tirosInimigoChefe1.Preenche(tiroInimigoChefe1, qtdTiroInimigoChefe1, tirosContainer.get());
    // Stage 15 is the stage of boss 4; the post-game needs these shots for the same reason.
    if (fase == 15 || fim)
        tirosInimigoChefe5.Preenche(tiroInimigoChefe5, qtdTiroInimigoChefe5, tirosContainer.get());
    impactos.Preenche(impacto, qtdImpactos, tirosContainer.get());
    // Keeps the transforms of the impact copies in pool order. It is rebuilt from scratch so that
    // a repeated fill leaves no old entries.
    impactosTrans.clear();
    for (const auto& c : impactos.copias())
        if (auto* go = c.get()) impactosTrans.emplace_back(&go->transform());
    explosoesPequena.Preenche(explosaoPequena, qtdExplosaoPequena, explosaoContainer.get());
    explosoesMinuscula.Preenche(explosaoMinuscula, qtdExplosaoMinuscula, explosaoContainer.get());
    explosoesGrande.Preenche(explosaoGrande, qtdExplosaoGrande, explosaoContainer.get());
    explosoesGrandeOnda.Preenche(explosaoGrandeOnda, qtdExplosaoGrandeOnda, explosaoContainer.get());
    marcasPista.Preenche(marcaExplosao, qtdMarcasPista, explosaoContainer.get());
    auto tamanhos = qtdInimigo;
    // Heavy mode draws from just five kinds, so kinds 2, 9, 10 and 11, and the army pool below,
    // get 12 copies. The sizes are changed in a local copy, leaving qtdInimigo as configured.
    if (tipo == Tipo::Heavy) tamanhos[2] = tamanhos[9] = tamanhos[10] = tamanhos[11] = 12;
    int32_t tamanhoExercito = qtdInimigoExercito, tamanhoBomba = qtdInimigoBomba;
    if (tipo == Tipo::Heavy) tamanhoExercito = 12;
    if (tipo == Tipo::Bullet) {
        tamanhos[4] = tamanhos[5] = 12;
        tamanhoBomba = 12;
    }
    for (size_t k = 0; k < inimigos.size(); ++k)
        inimigos[k].Preenche(inimigo[k], tamanhos[k], inimigosContainer.get());
    inimigosRival.Preenche(inimigoRival, qtdInimigoRival, inimigosContainer.get());
    inimigosMissao.Preenche(inimigoMissao, qtdInimigoMissao, inimigosContainer.get());
    inimigosXP.Preenche(inimigoXP, qtdInimigoXP, inimigosContainer.get());
    inimigosAmbulancia.Preenche(inimigoAmbulancia, qtdInimigoAmbulancia, inimigosContainer.get());
    inimigosBomba.Preenche(inimigoBomba, tamanhoBomba, inimigosContainer.get());
    inimigosExercito.Preenche(inimigoExercito, tamanhoExercito, inimigosContainer.get());
    varsk.Preenche(varskLabel, qtdVarsk, varskContainer.get());
    PreencheBonus();
    PreencheDrones();
    PreencheEspecial();
}

// Makes the inactive copies of the pre-boss, sub-boss and boss for this stage, ready for the Cria
// methods to switch on.
void ControlaObjetos::PreparaChefes() {
    auto* gameplay = ControlaGameplay::Instance.get();
    const auto& recursos = GameCatalog::Resources();
    if (!inimigosPreChefe.empty()) {
        // Stages 3 to 9 use the first pre-boss and stages 10 to 15 one of the first two. Earlier
        // and later stages draw from the whole list. The min keeps the index valid when the list
        // holds one template.
        int n = static_cast<int>(inimigosPreChefe.size());
        if (fase <= 2 || fase >= 16)
            qualPreChefe = engine::Random::Range(0, n);
        else if (fase <= 9)
            qualPreChefe = 0;
        else
            qualPreChefe = std::min(engine::Random::RangeInclusive(0, 1), n - 1);
        if (auto* go = CopiaInativa(inimigosPreChefe[static_cast<size_t>(qualPreChefe)]))
            inimigoPreChefe = go;
    }
    qualChefe = ChefeDaFase(fase);
    qualSubChefe = SubChefeDaFase(fase);
    if (tutorial <= 0 && ModoDoJogo::Normal()) {
        // The intro run always meets boss 0 and no sub-boss, whatever the stage number gave.
        qualSubChefe = -1;
        qualChefe = 0;
    }
    if (qualSubChefe >= 0) {
        // This flag makes ControlaGameplay::EscadaMeta create the sub-boss at the goal instead of
        // the boss. The slower shots are pooled just for these stages.
        if (gameplay) gameplay->temSubChefe = true;
        tirosInimigoMaisLento.Preenche(tiroInimigoMaisLento, qtdTiroInimigoMaisLento, tirosContainer.get());
        if (auto* go = CopiaInativa(recursos.LoadSubBossPrefab(qualSubChefe))) inimigoSubChefe = go;
    }
    if (qualChefe != kSemChefe)
        if (auto* go = CopiaInativa(recursos.LoadBossPrefab(qualChefe))) inimigoChefe = go;
}

// The shot methods turn the copy by r around the vertical axis and return what the pool gives.
engine::GameObject* ControlaObjetos::CriaTiro(const engine::Vector3& p, float r) {
    return balas.Coloca(p, {0.0f, r, 0.0f});
}
// Without a stronger template the ordinary shot is used, so the player still fires at the top
// level.
engine::GameObject* ControlaObjetos::CriaTiroLevel1(const engine::Vector3& p, float r) {
    return (balasLevel1Existe ? balasLevel1 : balas).Coloca(p, {0.0f, r, 0.0f});
}
// Falls back one step at a time: the second stronger pool, then the first, then the ordinary
// shots.
engine::GameObject* ControlaObjetos::CriaTiroLevel2(const engine::Vector3& p, float r) {
    auto& pool = balasLevel2Existe ? balasLevel2 : balasLevel1Existe ? balasLevel1 : balas;
    return pool.Coloca(p, {0.0f, r, 0.0f});
}
engine::GameObject* ControlaObjetos::CriaTiroLateral(const engine::Vector3& p, float r) {
    return balasLaterais.Coloca(p, {0.0f, r, 0.0f});
}
engine::GameObject* ControlaObjetos::CriaTiroInimigo(const engine::Vector3& p, float r) {
    return tirosInimigo.Coloca(p, {0.0f, r, 0.0f});
}
// The mark on the ground is made even when the pool has no explosion to give, so the result may be
// null while the mark appears.
engine::GameObject* ControlaObjetos::CriaExplosaoPequena(const engine::Vector3& p) {
    auto* go = explosoesPequena.Coloca(p, engine::Vector3::zero);
    MarcaNoChao(p);
    return go;
}
engine::GameObject* ControlaObjetos::CriaExplosaoGrande(const engine::Vector3& p) {
    auto* go = explosoesGrande.Coloca(p, engine::Vector3::zero);
    MarcaNoChao(p);
    return go;
}

// Takes the twelve numbered kinds; other numbers give null and leave carroInimigo alone. For a
// valid kind carroInimigo follows the pool's answer, null included.
engine::GameObject* ControlaObjetos::CriaInimigoDoTipo(int32_t tipo, const engine::Vector3& p) {
    if (tipo < 0 || static_cast<size_t>(tipo) >= inimigos.size()) return nullptr;
    auto* go = inimigos[static_cast<size_t>(tipo)].Coloca(p, engine::Vector3::zero);
    carroInimigo = go;
    return go;
}

// Unlike the traffic, a rival uses the fixed pool copy of its place, because the token on that
// copy must carry the same place number.
engine::GameObject* ControlaObjetos::CriaRival(const engine::Vector3& p, int32_t qualRival,
                                               int32_t qualFoto) {
    // A rival place beyond the pool gets no car rather than another rival's.
    auto* go = qualRival >= 0 ? inimigosRival.at(static_cast<size_t>(qualRival)) : nullptr;
    // A copy still on the road is not moved; the caller gets null and carroInimigo keeps its
    // value.
    if (!go || go->activeInHierarchy()) return nullptr;
    // The driver's photo (a number past the photos leaves it as it was) and the token's rival place.
    if (auto* r = go->GetComponent<Rival>()) {
        r->Foto(qualFoto);
        // Drawn once and then kept, so the rivals of a run share one paint.
        if (texturaRival < 0 && !r->texturas.empty())
            texturaRival = engine::Random::Range(0, static_cast<int>(r->texturas.size()));
        r->Pinta(texturaRival);
    }
    // The search includes inactive children, since the copy has not been switched on yet.
    if (auto* b = go->GetComponentInChildren<BonusRival>(true)) b->qualRival = qualRival;
    // Position and rotation are set before the copy is activated, so it does not show for a moment
    // at its old place.
    go->transform().setPosition(p);
    go->transform().setEulerAngles(engine::Vector3::zero);
    go->SetActive(true);
    carroInimigo = go;
    return go;
}

// Places a prepared copy 15 units ahead on the centre line and switches it on. An empty reference
// does nothing, so a stage without a sub-boss can be asked for one without harm.
engine::GameObject* ControlaObjetos::Traz(const engine::Ref<engine::GameObject>& alvo) {
    auto* go = alvo.get();
    if (!go) return nullptr;
    go->transform().setPosition({0.0f, 0.0f, 15.0f});
    go->transform().setEulerAngles(engine::Vector3::zero);
    go->SetActive(true);
    return go;
}
void ControlaObjetos::CriaPreChefe() {
    Traz(inimigoPreChefe);
}
void ControlaObjetos::CriaSubChefe() {
    Traz(inimigoSubChefe);
}
void ControlaObjetos::CriaChefe() {
    Traz(inimigoChefe);
}
engine::GameObject* ControlaObjetos::CriaChefeTutorial() {
    // Made once, in the intro run only, so it has no pool.
    const auto* modelo = GameCatalog::Resources().LoadTutorialBoss9Prefab();
    if (!modelo) return nullptr;
    auto& go = modelo->Instantiate(inimigosContainer.get(), false);
    go.transform().setPosition({0.0f, 0.0f, 25.0f});
    go.transform().setEulerAngles(engine::Vector3::zero);
    go.SetActive(true);
    return &go;
}

// The draw is kept apart from the preparation, so PreparaChefeFim can also be given a chosen boss.
// With no boss in the catalogue the earlier choice stands.
void ControlaObjetos::DecideChefeFim() {
    int n = static_cast<int>(GameCatalog::Resources()._bossPrefabResources.size());
    if (n <= 0) return;
    PreparaChefeFim(engine::Random::Range(0, n));
}

void ControlaObjetos::PreparaChefeFim(int32_t indice) {
    const auto& recursos = GameCatalog::Resources();
    const int n = static_cast<int>(recursos._bossPrefabResources.size());
    // A bad index leaves qualChefe and inimigoChefe as they were.
    if (indice < 0 || indice >= n) return;
    qualChefe = indice;
    // One copy per boss, made the first time it is drawn and reused after: the post-game never piles up
    // bosses. Each fight of a reused copy starts over as a new copy's would (PadraoChefe).
    if (chefesFim.size() < static_cast<size_t>(n)) chefesFim.resize(static_cast<size_t>(n));
    auto& copia = chefesFim[static_cast<size_t>(qualChefe)];
    if (!copia)
        if (auto* go = CopiaInativa(recursos.LoadBossPrefab(qualChefe))) copia = go;
    // If the copy could not be made this becomes empty, and CriaChefe then brings in nothing.
    inimigoChefe = copia;
}

// The pre-boss side of the same arrangement, drawing from inimigosPreChefe.
void ControlaObjetos::DecidePreChefeFim() {
    if (inimigosPreChefe.empty()) return;
    PreparaPreChefeFim(engine::Random::Range(0, static_cast<int>(inimigosPreChefe.size())));
}

void ControlaObjetos::PreparaPreChefeFim(int32_t indice) {
    if (indice < 0 || static_cast<size_t>(indice) >= inimigosPreChefe.size()) return;
    qualPreChefe = indice;
    // One slot per template, kept for reuse between fights; the resize again comes before the
    // reference is taken.
    if (preChefesFim.size() < inimigosPreChefe.size()) preChefesFim.resize(inimigosPreChefe.size());
    auto& copia = preChefesFim[static_cast<size_t>(qualPreChefe)];
    if (!copia)
        if (auto* go = CopiaInativa(inimigosPreChefe[static_cast<size_t>(qualPreChefe)])) copia = go;
    inimigoPreChefe = copia;
}

void ControlaObjetos::CriaDrone() {
    // Two drones at most, one on each side, and none at all until a drone has a level above 0.
    if (dronesDisponiveis.empty() || (droneEsq && droneDir)) return;
    // Draw among the free copies only: the same odds as redrawing until a free one comes, without the loop.
    std::vector<size_t> livres;
    for (size_t i = 0; i < drones.size(); ++i)
        if (auto* d = drones.at(i); d && !d->activeInHierarchy()) livres.push_back(i);
    if (livres.empty()) return;
    size_t indice = livres[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(livres.size())))];
    // A coin picks the side, but a taken side gives way to the other. With the left taken, heads
    // gives !droneDir = true and tails gives droneEsq = true: right both times. With both free,
    // heads is right and tails is left.
    bool direita = engine::Random::RangeInclusive(0, 1) == 1 ? !droneDir : droneEsq;
    IniciaDrone(indice, direita);
}

void ControlaObjetos::RetiraBonus() {
    // The list is not emptied: a swept pick-up leaves it the next time it is placed and collected or passed.
    for (const auto& b : bonusAtivos)
        if (auto* go = b.get()) go->SetActive(false);
    qtdBonusNaTela = 0;
}

size_t ControlaObjetos::TotalDeCopias() const {
    size_t total = balas.size() + balasLevel1.size() + balasLevel2.size() + balasLaterais.size() +
                   impactos.size() + explosoesPequena.size() + explosoesGrande.size() + varsk.size() +
                   tirosInimigo.size() + tirosInimigoMaisLento.size() + inimigosRival.size() + drones.size() +
                   tirosInimigoLento.size() + tirosInimigoChefe1.size() + tirosInimigoChefe5.size() +
                   explosoesMinuscula.size() + explosoesGrandeOnda.size() + marcasPista.size() +
                   misselTeleguiado.size() + misselTemplates.size() + barreiraTemplates.size() +
                   buracos.size() + pontes.size() + ruas.size() + (barreiraPreChefeObj ? 1u : 0u) +
                   inimigoSubChefePonte.size();
    for (const auto& p : inimigos)
        total += p.size();
    for (const auto& p : bonusPools)
        total += p.size();
    return total + TotalDeCopiasBonus();
}

// One tick of the release clock. The counter rises by one and is compared for equality, so a kind
// is released at exactly its own tick. The table points at the member flags, and those already
// raised, such as the Freestyle pickups, stay up.
void ControlaObjetos::Tempo() {
    ++tempo;
    struct Liberacao {
        int32_t tempo;
        bool* flag;
    };
    const Liberacao tabela[] = {{tempoCaminhaoFraco, &liberaCaminhaoFraco},
                                {tempoInimigo3, &liberaInimigo3},
                                {tempoInimigo4, &liberaInimigo4},
                                {tempoPickupFraca, &liberaPickupFraca},
                                {tempoPickupForte, &liberaPickupForte},
                                {tempoSUV, &liberaSUV},
                                {tempoVan, &liberaVan},
                                {tempoCaminhaoForte, &liberaCaminhaoForte},
                                {tempoBetoneira, &liberaBetoneira},
                                {tempoBombeiro, &liberaBombeiro},
                                {tempoMissao, &liberaMissao},
                                {tempoBomba, &liberaBomba}};
    for (const auto& l : tabela)
        if (tempo == l.tempo && !*l.flag) *l.flag = true;
}

// Maps a traffic number to its pool: 0 to 11 are the array, 12 is the bomb carrier and 100 to 103
// are the special vehicles that EscolheTipo adds. Other numbers give null.
PoolDeObjetos* ControlaObjetos::PoolDoTipo(int32_t tipo) {
    if (tipo >= 0 && tipo < 12) return &inimigos[static_cast<size_t>(tipo)];
    switch (tipo) {
        case 12:
            return &inimigosBomba;
        case 100:
            return &inimigosAmbulancia;
        case 101:
            return &inimigosXP;
        case 102:
            return &inimigosMissao;
        case 103:
            return &inimigosExercito;
        default:
            return nullptr;
    }
}

// Draws an ordinary traffic kind, 0 to 12, in three steps: a series of overriding rolls, a gate by
// stage and release time, and a last adjustment of the pickups. pronto leaves early with c as it
// is, while pulaParaCaminhoes skips to the adjustment.
int32_t ControlaObjetos::Cascata() {
    auto valor = [] { return engine::Random::value(); };
    auto ate = [](int b) { return engine::Random::RangeInclusive(0, b); };
    auto* gameplay = ControlaGameplay::Instance.get();
    int32_t dificuldade = gameplay ? gameplay->fatorDificuldade : 0;
    bool introducao = tutorial <= 0;

    // Each later roll that hits replaces c, so the order sets the odds. The last one hits a
    // quarter of the time and draws from all thirteen kinds; when no roll hits, c is 0.
    int32_t c = valor() > 0.5f ? ate(2) : 0;
    if (valor() > 0.55f) c = ate(5);
    if (valor() > 0.6f) c = ate(7);
    if (valor() > 0.65f) c = ate(9);
    if (valor() > 0.75f) c = ate(12);

    bool pulaParaCaminhoes = false;  // step 4 with c as set
    bool pronto = false;             // straight to the final adjustments
    // Rising difficulty brings more pickups: 10 %, 15 % and 20 % at levels 1, 2 and 3. The second
    // roll of each level can then turn the result into 9. A draw that is already 5 or 6 is left
    // out.
    if (c != 5 && c != 6) {
        if (dificuldade == 1) {
            if (valor() > 0.9f) c = 5 + ate(1);
            if (valor() > 0.95f) c = 9;
        } else if (dificuldade == 2) {
            if (valor() > 0.85f) c = 5 + ate(1);
            if (valor() > 0.9f) c = 9;
        } else if (dificuldade == 3) {
            if (valor() > 0.8f) c = 5 + ate(1);
            if (valor() > 0.9f) {
                // At level 3 a released kind 9 is final. Before its release the draw falls back to
                // 0 to 5 and goes straight to the pickup adjustment.
                if (liberaCaminhaoForte) {
                    c = 9;
                    pronto = true;
                } else {
                    c = ate(5);
                    pulaParaCaminhoes = true;
                }
            }
        }
    }
    if (!pronto && !pulaParaCaminhoes) {
        // The gate by kind; a redraw of m is a whole number below m and is not gated again.
        auto redraw = [&](int m) {
            // The upper end is exclusive: redraw(5) gives 0 to 4 and redraw(2) gives 0 or 1.
            c = engine::Random::Range(0, m);
            pulaParaCaminhoes = true;
        };
        switch (c) {
            case 0:
            case 1:
                pronto = true;
                break;
            case 2:
                if (liberaCaminhaoFraco) {
                    // Once kind 9 is released, a quarter of the kind 2 draws become kind 9.
                    c = liberaCaminhaoForte && valor() > 0.75f ? 9 : 2;
                    pronto = true;
                } else {
                    redraw(2);
                }
                break;
            case 3:
                if (liberaInimigo3)
                    pronto = true;
                else
                    redraw(3);
                break;
            case 4:
                if (liberaInimigo4)
                    pronto = true;
                else
                    redraw(4);
                break;
            case 5:
                // Three conditions together: the stage, the release time and not being the intro.
                // A pass still goes on to the adjustment below instead of ending here.
                if (fase >= fasePickupFraca && liberaPickupFraca && !introducao)
                    pulaParaCaminhoes = true;
                else
                    redraw(5);
                break;
            case 6:
                // Too early a stage redraws from 0 to 4. On a late enough stage that is merely
                // waiting for its release time, the redraw reaches 5. Kind 7 follows the same
                // pattern.
                if (fase < fasePickupForte)
                    redraw(5);
                else if (liberaPickupForte)
                    pulaParaCaminhoes = true;
                else
                    redraw(6);
                break;
            case 7:
                if (fase < faseSUV)
                    redraw(5);
                else if (liberaSUV)
                    pronto = true;
                else
                    redraw(6);
                break;
            case 8:
                // Kind 8 waits for its release time alone; no stage is checked.
                if (liberaVan)
                    pronto = true;
                else
                    redraw(4);
                break;
            case 9:
                if (liberaCaminhaoForte)
                    pronto = true;
                else
                    redraw(6);
                break;
            case 10:
                // When just the release time is missing the redraw covers 0 to 9, so the larger
                // kinds below it remain possible. Kinds 11 and 12 both use 0 to 10.
                if (fase < faseBetoneira)
                    redraw(5);
                else if (liberaBetoneira)
                    pronto = true;
                else
                    redraw(10);
                break;
            case 11:
                if (fase < faseBombeiro)
                    redraw(5);
                else if (liberaBombeiro)
                    pronto = true;
                else
                    redraw(11);
                break;
            default:  // 12
                if (fase < fasePickupBomba)
                    redraw(5);
                else if (liberaBomba)
                    pronto = true;
                else
                    redraw(11);
                break;
        }
    }
    if (pulaParaCaminhoes && (c == 5 || c == 6)) {
        // Kinds 5 and 6 alike fall back to 0 to 4 while liberaPickupFraca is down. After that, up
        // to tutorial step 69, a remaining 5 is swapped for 0 to 4 about three times in ten.
        if (!liberaPickupFraca) c = ate(4);
        if (c == 5 && tutorial <= 69 && valor() > 0.7f) c = ate(4);
    }
    return c;
}

// Chooses the kind for the next car. Three event modes draw evenly from a fixed list; Normal and
// Freestyle start from Cascata and apply the overrides below, where a later one wins over an
// earlier one. The remaining modes always give kind 0.
int32_t ControlaObjetos::EscolheTipo() {
    Tipo tipo = ModoDoJogo::Atual();
    switch (tipo) {
        case Tipo::Rush: {
            static constexpr int32_t kTipos[] = {0, 1, 3, 4};
            return kTipos[engine::Random::RangeInclusive(0, 3)];
        }
        case Tipo::Bullet: {
            static constexpr int32_t kTipos[] = {5, 6, 12};
            return kTipos[engine::Random::RangeInclusive(0, 2)];
        }
        case Tipo::Heavy: {
            static constexpr int32_t kTipos[] = {2, 9, 10, 11, 103};
            return kTipos[engine::Random::RangeInclusive(0, 4)];
        }
        case Tipo::Normal:
        case Tipo::Freestyle:
            break;
        default:
            return 0;
    }
    int32_t c = Cascata();
    auto valor = [] { return engine::Random::value(); };
    auto* gameplay = ControlaGameplay::Instance.get();
    int32_t dificuldade = gameplay ? gameplay->fatorDificuldade : 0;
    bool introducao = tutorial <= 0;
    // With two or more of the qtdUnicosNaPista vehicles on the road, the draw is limited to kinds
    // 0 to 4. The overrides after it can still replace that.
    if (qtdUnicosNaPista >= 2) c = engine::Random::RangeInclusive(0, 4);
    if (liberaCaminhaoForte && valor() > 0.95f) c = 9;
    auto* v = VariaveisUsuario::Instance.get();
    if (!introducao && valor() > 0.8f && daVida && v && v->vidaAtual < v->vida * 0.5f &&
        engine::Random::RangeInclusive(0, 1) == 0) {
        // Offered below half life, with odds of 0.2 * 0.5 = 10 % per draw. The flag goes down so
        // that another is not offered straight away, and LiberaVida is due 40 s later.
        daVida = false;
        Invoke("LiberaVida", 40.0f);
        c = 100;
    }
    if (!introducao && valor() > 0.75f && daXP && dificuldade == 3 &&
        engine::Random::RangeInclusive(0, 1) == 0) {
        // The same pattern for kind 101, at difficulty 3 only: 0.25 * 0.5 = 12.5 % per draw, with
        // LiberaXP due 10 s later.
        daXP = false;
        Invoke("LiberaXP", 10.0f);
        c = 101;
    }
    // One mission vehicle at a time, and none once the mission is done.
    if (gameplay && gameplay->temMissao && !gameplay->missaoConcluida && liberaMissao && missaoNaTela == 0 &&
        valor() > 0.95f)
        c = 102;
    if (valor() > 0.95f && fase >= faseExercito && dificuldade >= 2) c = 103;
    // Kept last so that it overrides everything above: while the plane or hovercraft is on, the
    // traffic is kind 0.
    if (auto* carro = MoveCarro::Instance.get(); carro && (carro->aviao || carro->hovercraft)) c = 0;
    return c;
}

// Draws a kind and places a copy at the position. carroInimigo is cleared first and ends up equal
// to the returned pointer, so both are null when no copy was free; callers have to expect that.
engine::GameObject* ControlaObjetos::CriaInimigo(const engine::Vector3& posicao) {
    carroInimigo.reset();
    int32_t c = EscolheTipo();
    engine::GameObject* go = nullptr;
    if (auto* pool = PoolDoTipo(c)) go = pool->Coloca(posicao, engine::Vector3::zero);
    // The heavy kinds fall back to a plain car when their pool is full.
    if (!go && (c == 9 || c == 100 || c == 101 || c == 103))
        go = inimigos[0].Coloca(posicao, engine::Vector3::zero);
    carroInimigo = go;
    return go;
}
