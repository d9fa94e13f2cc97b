#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ControlaObjetos;
class ControleCarro;
class ControlaGameplay;
class VariaveisUsuario;
class MoveCarro;
class ControleFases;

// Decides when and where things come down the road: traffic in five lanes, missiles and barriers, bridges,
// side streets and the bridge-with-side-street section. It keeps the lane bookkeeping that the enemy cars
// update as they pass the lane zones.
class ControlaInimigos : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int32_t kPistas = 5;
    static engine::Ref<ControlaInimigos> Instance;

    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> moveCarro;
    engine::Ref<ControleFases> fase;

    int32_t qtdCarrosTela = 0;
    int32_t qtdMaxCarros = 8;
    // Spawn points of lanes 0 to 4 at the far end of the road, left to right (scene).
    std::array<engine::Ref<engine::Transform>, kPistas> posicoes{};
    std::array<bool, kPistas> posicoesTomadas{};
    std::array<bool, kPistas> geraSegundo{};
    std::array<int32_t, kPistas> qtdCarrosPista{};
    std::vector<engine::Ref<engine::GameObject>> inimigosNaTela;
    float carroTempo = 1.0f;
    float tempo = 0.0f;
    int32_t qualPista = 0;
    engine::Ref<engine::GameObject> carro;
    float tempoInimigos1 = 0.6f;
    float tempoInimigos2 = 0.75f;
    bool criaRival = false;
    int32_t qualRival = 0;
    int32_t qualFotoRival = 0;
    engine::Ref<engine::GameObject> pontePista;  // the raised road-bridge section (scene)
    bool paraTrafego = false;
    int32_t qtdMissil = 0, qtdMissilTele = 0, qtdBarreira = 0;
    bool criaMissil = true, criaBarreira = true;
    int32_t qualPistaBarreira = 0;
    bool temRua = false, temPonte = false;
    bool criaPonteRua = true;
    bool temPontePista = false;
    bool alteraCalcada = false;
    bool barreiraLongaNaTela = false;
    std::vector<engine::Ref<engine::AudioSource>> audioExplosoes;  // scene
    int32_t qtdExplosoes = 0;
    engine::Ref<engine::AudioSource> audioNuclear;  // scene
    int32_t tutorial = 0;
    bool temPreChefe = false;  // this run has a pre-boss (set by the run controller's set-up)

    // The difficulty level last handed on by the run controller, and how often it was.
    int32_t fatorDificuldade = 0;
    int32_t qtdMudancasDificuldade = 0;
    // Periods drawn for the repeating schedules (read by tests and the developer panels).
    float periodoPonte = 0.0f, periodoPonteEventos = 0.0f, periodoRua = 0.0f, periodoTpl = 0.0f,
          periodoPonteRua = 0.0f;
    bool iniciou = false;  // the first touch has come

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // First touch: the hazard and bridge-street schedules.
    void Inicia();
    // Difficulty step 1 to 3 (the name is the one the run controller has always called).
    void FatorDificuladade(int32_t qualFator);

    void CriaTpl();
    void CriaMissilTeleguiado();
    void CriaMissilTemplate();
    void CriaBarreira();
    void CriaBarreiraUnica();
    void LiberaMissel() { criaMissil = true; }
    void LiberaBarreira() { criaBarreira = true; }
    void CriaMissilTeleguiadoPreChefe();
    void CriaBarreiraPreChefe();

    void CriaPonte();
    void CriaRua();
    void CriaPonteRua();
    void DesovaPonteRua();
    void CriaPontePreChefe();

    void CriaPreChefe();
    void CriaSubChefe();
    void CriaChefe();

    // Blows up all traffic on screen.
    void Destroi();
    void Audio(bool nuclear);
    void PoeJetski();
    void TiraJetski();

    // Lane bookkeeping, called by the enemy cars (lane 0-4; anything else is ignored).
    void LiberaPista(int32_t pista);
    void LiberaSegundo(int32_t pista);
    // A traffic car left the road or died: counts down and frees its spawn point; removes it from the list
    // unless an all-at-once clearing owns the list.
    void SaiuDaPista(engine::GameObject& carro, int32_t pista, bool removeDaLista);
    // Every lane free and empty (the bosses at their death).
    void ZeraPistas();
    // Lanes 0 and 4 held full (a bridge-street section), or freed again.
    void BloqueiaLaterais();
    void LiberaLaterais();

    // One spawn tick in the given lane (0-4). Public so that tests can drive the lane rules.
    void Gera(int32_t pista);

  private:
    void LimpaTemPonte() { temPonte = false; }
    void LimpaTemRua() { temRua = false; }
    void MostraPontePista();
    bool ModoNormal() const;
    bool ModoEvento() const;
    bool PodeTrafego() const;
    bool PerigosSuspensos() const;
    bool Hovercraft() const;
    void ReagendaTpl(float primeiro, float periodo);
    engine::Vector3 PontoDaBarreira(int32_t pista) const;
    bool destroindoTodos_ = false;
};
