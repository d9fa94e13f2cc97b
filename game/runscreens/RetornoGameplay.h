#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

// The menu's settlement of a finished run. Every time the menu starts it reads what the run left in the save
// ("ouroColetado", "gemasColetadas", "xpColetado", "passouFase"), may ask for a rating, offers a bonus video
// or shows an interstitial, pays the gold and gems with their trails, credits the XP and opens the
// stage-clear prompt. Each pending amount is paid once: paying clears it in the save and in memory. Without a
// run it pays what an interrupted one left. It also makes the save file's backup copy on every second menu
// start.
class RetornoGameplay : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    enum class Tipo : int32_t { boost = 0, drone = 1, gemas = 2, ouro = 3, bau = 4 };

    static constexpr int32_t kTempoOferta = 9;
    static constexpr int kAlturaFaseLimpa = 1300;
    static constexpr int kAlturaBuscaAd = 600;
    static constexpr const char* kPlacement = "Game_Over";
    static constexpr const char* kPromptEvento = "Prompt-Evento";

    // Set by the run's results: the menu runs the rating flow first.
    static inline bool CanShowRatingAfterGameplay = false;
    static engine::Ref<RetornoGameplay> Instance;

    bool PassouDeNivel = false;
    engine::Ref<engine::Transform> botaoJogar;
    engine::Ref<engine::Transform> prompt;  // the stage-clear content
    bool passouDeFase = false;
    engine::Ref<engine::GameObject> lente;
    Tipo tipo = Tipo::boost;
    engine::Ref<engine::GameObject> adsOuro, adsGemas, adsDrone, adsBoost, adsBau;
    int32_t tempo = kTempoOferta;
    // The reward screens of each offer type; none until those screens exist.
    engine::Ref<engine::GameObject> rewardOuro, rewardGemas, rewardDrone, rewardBoost, rewardBau, rewardAtual;
    bool ver = true;
    engine::Ref<engine::ui::Label> cronometro;
    engine::Ref<engine::GameObject> botaoAds;
    bool jaDeuPremios = false;
    bool viuAd = false;
    std::string premioBoost;
    int32_t qualPremioBoost = 0;
    int32_t ouroColetado = 0;
    int32_t gemasColetadas = 0;
    int32_t xpColetado = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Coroutine Retorno();
    void FechaTelasSobrepostas();
    void FechaReward();
    void Premios();
    void ChecaXP();
    void PassouFase();
    void Passou();
    void Ver();
    void Cronometro();
    void ResetaCronometro(int32_t tempoInicial);
    void ReabreReward();
    void CompletaBotao();
    void OnClickOpenPromoButton();
    void Backup();
    // The bonus video has paid (the ad bridge): the watch button now collects.
    void VideoPago();

    static std::string GetTypeName(int32_t type);
    // The offer drawn for r in [0, 1]: gold below 0.4, gems below 0.7, drone cells below 0.95, else a chest.
    static Tipo TipoDaOferta(float r);

  private:
    void AbreOferta();
    void MostraTempo();
    static int32_t PassoSalvo();
};
