#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "game/foundation/CarData.h"
#include "game/run/PoolDeObjetos.h"

// The run's object spawner: every object that comes and goes on the road is made here on the first frame as
// inactive pool copies, and each request takes the first free copy or does nothing.
class ControlaObjetos : public engine::Behaviour {
  public:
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

    // Containers (scene).
    engine::Ref<engine::Transform> carroContainer, tirosContainer, explosaoContainer, varskContainer,
        inimigosContainer, bonusContainer, dronesContainer;

    // Sizes (creation defaults; the scene may override them).
    int32_t qtdBalas = 20, qtdBalasLaterais = 20, qtdImpactos = 30, qtdExplosaoPequena = 10,
            qtdExplosaoGrande = 10, qtdVarsk = 10, qtdTiroInimigo = 20, qtdTiroInimigoMaisLento = 8,
            qtdInimigoRival = 4;
    std::array<int32_t, 12> qtdInimigo{10, 10, 3, 5, 5, 3, 3, 3, 2, 3, 2, 2};
    std::array<int32_t, 14> qtdBonus{15, 5, 5, 5, 5, 3, 3, 2, 2, 1, 5, 5, 1, 1};

    // Pools.
    PoolDeObjetos balas, balasLevel1, balasLevel2, balasLaterais, impactos, explosoesPequena, explosoesGrande,
        varsk, tirosInimigo, tirosInimigoMaisLento, inimigosRival, drones;
    std::array<PoolDeObjetos, 12> inimigos;
    std::array<PoolDeObjetos, 14> bonusPools;
    bool balasLevel1Existe = false, balasLevel2Existe = false;

    // Player car and drones.
    std::vector<std::shared_ptr<const CarData>> carrosDisponiveis;
    int32_t qualCarroEvento = 0;
    int32_t tutorial = 0;
    engine::Ref<engine::GameObject> carroUsuario;
    bool carroPior = false;
    std::vector<int32_t> niveisDrones;
    std::vector<int32_t> dronesDisponiveis;
    std::vector<float> tempoDrones;
    bool droneEsq = false, droneDir = false;
    engine::Ref<engine::GameObject> droneEsqObj, droneDirObj, especial, carroInimigo;
    int32_t levelTiro = 1, levelTiroLateral = 0;

    // Bosses.
    int32_t fase = 1;
    int32_t qualPreChefe = 0;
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

    ControlaObjetos();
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
    // A plain traffic car of kind k (0-11) at posicao, or null when that pool is full.
    engine::GameObject* CriaInimigoDoTipo(int32_t tipo, const engine::Vector3& posicao);
    engine::GameObject* CriaRival(const engine::Vector3& posicao, int32_t qualRival, int32_t qualFoto);
    void CriaPreChefe();
    void CriaSubChefe();
    void CriaChefe();
    void DecideChefeFim();
    void DecidePreChefeFim();
    void CriaDrone();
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
    static int32_t SubChefeDaFase(int32_t fase);
    // The missile and barrier layout tiers of a run: tier 1 in Dodge, Rush, Bullet and Heavy, else by stage.
    static std::vector<int32_t> NiveisDeObstaculos(bool eventoSemFases, int32_t fase);
    // Every object made since the first frame's filling; the run checks that play adds none.
    size_t TotalDeCopias() const;

  private:
    void EscolheCarro();
    void LeDrones(bool semJogo);
    void PreencheTudo();
    void PreparaChefes();
    engine::GameObject* CopiaInativa(const engine::Template* modelo);
    PoolDeObjetos* PoolDoTipo(int32_t tipo);
    int32_t Cascata();
    engine::GameObject* Traz(const engine::Ref<engine::GameObject>& alvo);
};
