#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"

// The fuel wallet of the menu: 7 units, one back every 420 s of the device clock (also while the game is
// closed), the countdown at 0 units, and the run started 1.5 s after a unit is spent.
class ControlaGasolina : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int kCapacidade = 7;
    static constexpr double kSegundosPorUnidade = 420.0;
    // A stored full-tank time further ahead than this comes from a clock set back.
    static constexpr double kMinutosMaximos = 70.0;

    static engine::Ref<ControlaGasolina> Instance;

    engine::Ref<engine::GameObject> barrasContainer;
    engine::Ref<engine::GameObject> infinitoIcone;
    std::vector<engine::Ref<engine::ui::Sprite>> barras;
    engine::DateTime tempoFuturo;
    int32_t qtdGasolina = kCapacidade;
    int32_t qtdMaxima = kCapacidade;
    double tempoGasolina = 0.0;
    engine::Ref<engine::ui::Label> textoCronometro;
    engine::Ref<engine::GameObject> maisGasolina;
    float segundos = 0.0f;  // whole minutes until the tank is full
    float minutos = 0.0f;
    float tempoParaProximo = 0.0f;
    int32_t total = 0;
    engine::Color corCheia = engine::Color::white;
    engine::Color corVazia = engine::Color::gray;
    engine::Ref<engine::ParticleSystem> particula;
    engine::Ref<engine::Transform> menosUm;
    engine::Ref<engine::ui::TweenAlpha> tween;
    bool infinita = false;
    engine::Ref<engine::GameObject> gasolinaJogar;
    engine::Ref<engine::Transform> maoTutorial;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UsaGasolina(int qtd, bool ganho);
    void Infinita(bool tutorial);
    void IniciaGasolina();
    void GasolinaMaxima();
    void Cronometro();
    engine::Coroutine TiraMenosUm();

    // "02m 05s" for 125 seconds.
    static std::string FormataCronometro(int segundosRestantes);

  private:
    void PintaVazias(int desde);
    void PintaTodas(const engine::Color& cor);
    void MostraSemGasolina(bool mostra);
    void ReiniciaCronometro();
};
