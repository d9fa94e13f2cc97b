#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "game/foundation/CarData.h"
#include "game/run/PoolDeObjetos.h"

class ControleCalcada;
namespace engine {
class Camera;
}

// The run's object spawner: every object that comes and goes on the road is made here on the first frame as
// inactive pool copies, and each request takes the first free copy or does nothing.
class ControlaObjetos : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    // First of the run: it makes the player's car (whose rig the player state reads) and carroPior.
    static constexpr int kExecutionOrder = -30;
    static constexpr int32_t kSemChefe = 100;
    static engine::Ref<ControlaObjetos> Instance;

    // Templates (scene data); a missing template leaves its pool empty.
    std::vector<const engine::Template*> tirosLevel;
    std::vector<const engine::Template*> tirosLateraisLevel;
    const engine::Template* impacto = nullptr;
    const engine::Template* explosaoPequena = nullptr;
    const engine::Template* explosaoGrande = nullptr;
    const engine::Template* varskLabel = nullptr;
    const engine::Template* tiroInimigo = nullptr;
    const engine::Template* tiroInimigoMaisLento = nullptr;
    std::array<const engine::Template*, 12> inimigo{};
    std::array<const engine::Template*, 14> bonus{};
    const engine::Template* inimigoRival = nullptr;
    std::vector<const engine::Template*> inimigosPreChefe;
    std::vector<const engine::Template*> drone;  // nine, by type
    const engine::Template* tiroInimigoLento = nullptr;
    const engine::Template* tiroInimigoChefe1 = nullptr;
    const engine::Template* tiroInimigoChefe5 = nullptr;
    const engine::Template* explosaoMinuscula = nullptr;
    const engine::Template* explosaoGrandeOnda = nullptr;
    const engine::Template* marcaExplosao = nullptr;
    // Hazards and road pieces (scene): the homing missile, missile and barrier layouts by tier, the pre-boss
    // barrier, holes, bridges and side streets.
    const engine::Template* missilTele = nullptr;
    std::vector<const engine::Template*> missilTemplateNivel1, missilTemplateNivel2, missilTemplateNivel3;
    std::vector<const engine::Template*> barreiraTemplateNivel1, barreiraTemplateNivel2,
        barreiraTemplateNivel3;
    const engine::Template* barreiraPreChefe = nullptr;
    std::vector<const engine::Template*> buraco;
    std::vector<const engine::Template*> ponte;
    std::vector<const engine::Template*> rua;

    // Containers (scene).
    engine::Ref<engine::Transform> carroContainer, tirosContainer, explosaoContainer, varskContainer,
        inimigosContainer, bonusContainer, dronesContainer;
    engine::Ref<engine::Transform> missilContainer, barreiraContainer, buracosContainer, pistaContainer;
    // World and interface cameras (scene): score labels are placed through them.
    engine::Ref<engine::Camera> cam, camUI;
    engine::Ref<ControleCalcada> calcada;

    // Sizes (creation defaults; the scene may override them).
    int32_t qtdBalas = 20, qtdBalasLaterais = 20, qtdImpactos = 30, qtdExplosaoPequena = 10,
            qtdExplosaoGrande = 10, qtdVarsk = 10, qtdTiroInimigo = 20, qtdTiroInimigoMaisLento = 8,
            qtdInimigoRival = 4;
    int32_t qtdTiroInimigoLento = 8, qtdTiroInimigoChefe1 = 8, qtdTiroInimigoChefe5 = 8,
            qtdExplosaoMinuscula = 6, qtdExplosaoGrandeOnda = 4, qtdMarcasPista = 10,
            qtdMisseisTeleguiado = 1;
    std::array<int32_t, 12> qtdInimigo{10, 10, 3, 5, 5, 3, 3, 3, 2, 3, 2, 2};
    std::array<int32_t, 14> qtdBonus{15, 5, 5, 5, 5, 3, 3, 2, 2, 1, 5, 5, 1, 1};

    // Pools.
    PoolDeObjetos balas, balasLevel1, balasLevel2, balasLaterais, impactos, explosoesPequena, explosoesGrande,
        varsk, tirosInimigo, tirosInimigoMaisLento, inimigosRival, drones;
    std::array<PoolDeObjetos, 12> inimigos;
    std::array<PoolDeObjetos, 14> bonusPools;
    bool balasLevel1Existe = false, balasLevel2Existe = false;
    PoolDeObjetos tirosInimigoLento, tirosInimigoChefe1, tirosInimigoChefe5, explosoesMinuscula,
        explosoesGrandeOnda, marcasPista;
    std::vector<engine::Ref<engine::Transform>> impactosTrans;
    // Hazards: one copy of each layout of the run's tiers, in tier then template order.
    PoolDeObjetos misselTeleguiado, misselTemplates, barreiraTemplates, buracos, pontes, ruas;
    engine::Ref<engine::GameObject> barreiraPreChefeObj;
    // The sub-boss's bridge copies, one per bridge (sub-boss stages other than 28 and 29).
    std::vector<engine::Ref<engine::GameObject>> inimigoSubChefePonte;

    // Player car and drones.
    std::vector<std::shared_ptr<const CarData>> carrosDisponiveis;
    int32_t qualCarroEvento = 0;
    int32_t tutorial = 0;
    engine::Ref<engine::GameObject> carroUsuario;
    bool carroPior = false;
    // The save's "carroEmUso" as the run plays it: an id the catalogue lacks is the first car.
    int32_t idCarroEmUso = 1;
    std::vector<int32_t> niveisDrones;
    std::vector<int32_t> dronesDisponiveis;
    std::vector<float> tempoDrones;
    bool droneEsq = false, droneDir = false;
    engine::Ref<engine::GameObject> droneEsqObj, droneDirObj, especial, carroInimigo;
    int32_t levelTiro = 1, levelTiroLateral = 0;

    // Bosses.
    int32_t fase = 1;
    int32_t qualPreChefe = 0;
    int32_t texturaRival = -1;  // the rivals' paint job of this run, drawn at the first rival
    int32_t qualChefe = kSemChefe;
    int32_t qualSubChefe = -1;
    engine::Ref<engine::GameObject> inimigoPreChefe, inimigoSubChefe, inimigoChefe;
    // Post-game copies, one per index, reused by later calls.
    std::vector<engine::Ref<engine::GameObject>> chefesFim, preChefesFim;
    bool fim = false;

    // Unlock clock: seconds since the first touch at which each kind is released.
    int32_t tempo = 0;
    int32_t tempoCaminhaoFraco = 5, tempoInimigo3 = 15, tempoInimigo4 = 25, tempoPickupFraca = 30,
            tempoPickupForte = 40, tempoSUV = 35, tempoVan = 15, tempoCaminhaoForte = 25, tempoBetoneira = 45,
            tempoBombeiro = 50, tempoMissao = 20, tempoBomba = 25;
    bool liberaCaminhaoFraco = false, liberaInimigo3 = false, liberaInimigo4 = false,
         liberaPickupFraca = false, liberaPickupForte = false, liberaSUV = false, liberaVan = false,
         liberaCaminhaoForte = false, liberaBetoneira = false, liberaBombeiro = false, liberaMissao = false,
         liberaBomba = false;
    // Stage gates (stage number from 1).
    int32_t faseSUV = 4, fasePickupFraca = 3, fasePickupForte = 6, fasePickupBomba = 10, faseBetoneira = 15,
            faseBombeiro = 18, faseExercito = 9;
    bool daVida = true, daXP = true;
    int32_t qtdUnicosNaPista = 0;
    int32_t missaoNaTela = 0;
    // Special cars: bomb (12), ambulance (100), XP car (101), mission car (102), army car (103).
    const engine::Template* inimigoBomba = nullptr;
    const engine::Template* inimigoAmbulancia = nullptr;
    const engine::Template* inimigoXP = nullptr;
    const engine::Template* inimigoMissao = nullptr;
    const engine::Template* inimigoExercito = nullptr;
    int32_t qtdInimigoBomba = 2, qtdInimigoAmbulancia = 1, qtdInimigoXP = 3, qtdInimigoMissao = 2,
            qtdInimigoExercito = 3;
    PoolDeObjetos inimigosBomba, inimigosAmbulancia, inimigosXP, inimigosMissao, inimigosExercito;
    bool preencheu = false;

    // Pick-up drops. Ultra and Bullet out on the road block both drops; the counters only grow in a run and
    // count attempts that reach their test.
    bool ultraNaTela = false, bulletNaTela = false, especialNaTela = false;
    int32_t qtdBonusNaTela = 0;
    int32_t qtdGemasDadas = 0, qtdBulletDados = 0, qtdUltraDados = 0, qtdVeiculosDados = 0,
            qtdHovercraftsDados = 0, qtdEspeciaisDados = 0;
    int32_t randomVeiculo = 2, randomHovercraft = 2;
    std::vector<engine::Ref<engine::GameObject>> bonusAtivos, rivaisAtivos;
    // Mission pick-ups: one template per mission number (scene), three copies of the current one.
    std::vector<const engine::Template*> missoes;
    int32_t qtdMissao = 3;
    PoolDeObjetos bonusMissao;
    // Drone shots and hit effects (scene templates), filled only for owned drones.
    const engine::Template *tiroDrone1 = nullptr, *tiroDrone2 = nullptr, *tiroDrone3 = nullptr,
                           *tiroDrone6 = nullptr;
    int32_t qtdTirosDrone1 = 4, qtdTirosDrone2 = 4, qtdTirosDrone3 = 4, qtdTirosDrone6 = 4;
    PoolDeObjetos tirosDrone1, tirosDrone2, tirosDrone3, tirosDrone6;
    const engine::Template *explosaoDrone1 = nullptr, *explosaoDrone3 = nullptr, *explosaoDrone5 = nullptr,
                           *explosaoDrone6 = nullptr, *explosaoDrone8 = nullptr, *explosaoDrone9 = nullptr;
    int32_t qtdExplosaoDrone1 = 4, qtdExplosaoDrone3 = 4, qtdExplosaoDrone5 = 8, qtdExplosaoDrone6 = 4,
            qtdExplosaoDrone8 = 4, qtdExplosaoDrone9 = 8;
    PoolDeObjetos explosoesDrone1, explosoesDrone3, explosoesDrone5, explosoesDrone6, explosoesDrone8,
        explosoesDrone9;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::GameObject* CriaTiro(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroLevel1(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroLevel2(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroLateral(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroInimigo(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaExplosaoPequena(const engine::Vector3& posicao);
    engine::GameObject* CriaExplosaoGrande(const engine::Vector3& posicao);
    engine::GameObject* CriaExplosaoGrandeOnda(const engine::Vector3& posicao, bool visivel);
    engine::GameObject* CriaExplosaoMinuscula(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaTiroInimigoLento(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroInimigoMaisLento(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroChefe1(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaTiroChefe5(const engine::Vector3& posicao, float rotacao);
    engine::GameObject* CriaImpacto(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaVarsk(const engine::Vector3& posicao, const std::string& texto);
    // Hazards and road pieces: the first free copy of the pool, or nothing.
    engine::GameObject* CriaMissilTeleguiado(const engine::Vector3& posicao);
    engine::GameObject* CriaMissilTemplate();
    engine::GameObject* CriaBarreiraTemplate(const engine::Vector3& posicao);
    engine::GameObject* CriaBarreiraPreChefe(const engine::Vector3& posicao);
    engine::GameObject* CriaBuracos(float posicao);
    engine::GameObject* CriaPontes(bool chefe);
    engine::GameObject* CriaRuas();
    // A plain traffic car of kind k (0-11) at posicao, or null when that pool is full.
    engine::GameObject* CriaInimigoDoTipo(int32_t tipo, const engine::Vector3& posicao);
    engine::GameObject* CriaRival(const engine::Vector3& posicao, int32_t qualRival, int32_t qualFoto);
    void CriaPreChefe();
    void CriaSubChefe();
    void CriaChefe();
    // The intro run's last boss, the tutorial copy of the ninth, made at (0, 0, 25) when its turn comes.
    engine::GameObject* CriaChefeTutorial();
    void DecideChefeFim();
    void DecidePreChefeFim();
    // The post-game copy of boss (pre-boss) `indice`, made on its first call and reused after; an index
    // outside the templates changes nothing.
    void PreparaChefeFim(int32_t indice);
    void PreparaPreChefeFim(int32_t indice);
    void CriaDrone();
    // The car's special weapon at posicao, unless it is already on the road (then null).
    engine::GameObject* CriaEspecial(const engine::Vector3& posicao);
    void RetiraBonus();
    void Tempo();
    void LiberaVida() { daVida = true; }
    void LiberaXP() { daXP = true; }
    // The traffic kind of the next car (0-12, 100-103) for the mode, stage, clock and difficulty.
    int32_t EscolheTipo();
    // One traffic car at posicao, or null when its pool (and, for the heavy kinds, the plain pool) is full.
    engine::GameObject* CriaInimigo(const engine::Vector3& posicao);

    // Stage-end rule: boss index for a boss stage, sub-boss index for the others, none outside 1-30.
    static int32_t ChefeDaFase(int32_t fase);
    // The saved level of drone kind `tipo` (1-9, key "nivelDrone<tipo>"), kept within 0..kNivelMaximoDrone:
    // the level divides and multiplies the drones' heals and damage.
    static constexpr int32_t kNivelMaximoDrone = 10;
    static int32_t LeNivelDrone(int32_t tipo);
    static int32_t SubChefeDaFase(int32_t fase);
    // The missile and barrier layout tiers of a run: tier 1 in Dodge, Rush, Bullet and Heavy, else by stage.
    static std::vector<int32_t> NiveisDeObstaculos(bool eventoSemFases, int32_t fase);
    // Every object made since the first frame's filling; the run checks that play adds none.
    size_t TotalDeCopias() const;

    // A drop of a destroyed car (qualBonus 0: chosen here) and a mission item.
    void CriaBonus(const engine::Vector3& posicao, int32_t qualBonus);
    engine::GameObject* CriaMissao(const engine::Vector3& posicao);
    void RetiraRival();
    engine::GameObject* CriaTiroDrone1(const engine::Vector3& posicao);
    engine::GameObject* CriaTiroDrone2(const engine::Vector3& posicao);
    engine::GameObject* CriaTiroDrone3(const engine::Vector3& posicao);
    engine::GameObject* CriaTiroDrone6(const engine::Vector3& posicao);
    engine::GameObject* CriaExplosaoDrone1(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaExplosaoDrone3(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaExplosaoDrone5(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaExplosaoDrone6(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaExplosaoDrone8(const engine::Vector3& posicao, engine::Transform* pai);
    engine::GameObject* CriaExplosaoDrone9(const engine::Vector3& posicao, engine::Transform* pai);
    // Part of the first frame's filling: pick-ups (with the plane and hovercraft allowances), mission
    // pick-ups, drones and their shots and effects.
    void PreencheBonus();
    void PreencheEspecial();
    void PreencheDrones();
    size_t TotalDeCopiasBonus() const;
    // The stay of the drone in one escort place: after t seconds a tiny explosion where it flies, the drone
    // goes and the place frees. Only this frees a place.
    engine::Coroutine FimDrone(bool direita, float t);
    engine::CoroutineHandle rotinaDroneDir, rotinaDroneEsq;
    // Places the drone at pool index `indice` in the given escort place and starts it.
    void IniciaDrone(size_t indice, bool direita);

  private:
    void EscolheCarro();
    void LeDrones(bool semJogo);
    void PreencheTudo();
    void PreparaChefes();
    void PreencheEstrada();
    void MarcaNoChao(const engine::Vector3& posicao);
    bool CarroVivo() const;
    engine::GameObject* CopiaInativa(const engine::Template* modelo);
    PoolDeObjetos* PoolDoTipo(int32_t tipo);
    int32_t Cascata();
    engine::GameObject* Traz(const engine::Ref<engine::GameObject>& alvo);
};
