#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// The run's mission blocks: on the start screen, in the pause, on the results (its bar runs from the
// progress the run began with to today's) and in the mission banner. The run controller writes the step's
// item count into it as items are picked up.
class ControlaMissaoGP : public engine::Behaviour {
  public:
    static engine::Ref<ControlaMissaoGP> Instance;
    static constexpr int32_t kLarguraBarra = 442;

    int32_t qualMissao = 1;  // mission number, from 1
    int32_t etapa = 0;       // step of 10
    int32_t qtdColetados = 0;
    int32_t missaoInicial = 0;
    int32_t qtdPorEtapa = 0;
    int32_t ouro = 0, gemas = 0, drone = 0;

    // One block's widgets.
    struct Bloco {
        engine::Ref<engine::ui::Label> nome, qtd, ouro, gemas, drone;
        engine::Ref<engine::ui::Sprite> imagem, icone, barra;
    };
    Bloco inicial, pause, final;
    engine::Ref<engine::GameObject> completoPause;
    // Results.
    engine::Ref<engine::GameObject> iconeMissaoColetado, missaoCompleta, completo;
    engine::Ref<engine::ParticleSystem> missaoParticula;
    engine::Ref<engine::AudioSource> somMissao;
    // Banner.
    engine::Ref<engine::ui::Label> nomeMissaoAlerta;
    engine::Ref<engine::ui::Sprite> imagemMissaoAlerta;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AtualizaInicial();
    void AtualizaPause();
    void AtualizaFinal();
    void FimBarra();
    void Particula();

    bool Completa() const { return qtdPorEtapa > 0 && qtdColetados >= qtdPorEtapa; }

  private:
    void Preenche(Bloco& bloco, int32_t progresso);
    std::string Titulo() const;
};
