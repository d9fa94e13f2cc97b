#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class AbreAdAchiev;
class ColetaAchiev;

// The menu's achievements panel: the three slots of ControlaAchievsGUI, each either active (icon, name,
// description, progress and its bar, the rewards, the collect button once finished) or waiting (the wait's
// countdown and the video that skips it), and the missions tab's badge counting finished slots.
class ControlaAchievsMenu : public engine::Behaviour {
  public:
    static engine::Ref<ControlaAchievsMenu> Instance;
    static constexpr int32_t kLarguraBarra = 592;

    // Slot n's widgets (fundo<n>, icone<n>... in the panel's own naming).
    struct Slot {
        engine::Ref<engine::ui::Sprite> fundo, icone, barra;
        engine::Ref<engine::ui::Label> nome, coletados, explicacao, gema, gasol, ouro, cronometro;
        engine::Ref<ColetaAchiev> coleta;
        engine::Ref<AbreAdAchiev> video;
        engine::Ref<engine::GameObject> brilho, blocoAtivo, blocoEspera;
        // When the slot's wait ends (novoAchiev<n>).
        engine::DateTime novoAchiev;
        bool jaContou = false;
    };
    std::array<Slot, 3> slots;
    engine::Color corBarra{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color corEspera{0.45f, 0.47f, 0.55f, 1.0f};
    engine::Color corNormal{1.0f, 1.0f, 1.0f, 1.0f};
    std::string iconeEspera = "icone_achiev_espera";
    engine::Ref<engine::GameObject> notificacao;
    engine::Ref<engine::ui::Label> notificacaoTexto;
    int32_t qtdNotifs = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AtualizaGUI();
    void Espera(int32_t qualAchiev, bool coletado);
    void Cronometro();
    // The wait the model just started: its end and the countdown's first text.
    void FimDaEspera(int32_t qualAchiev, engine::DateTime fim, const std::string& texto);

    // A count as the panel prints it: millions as "nM", thousands as "nK".
    static std::string Numero(int64_t valor);
    // "00h 59m 07s".
    static std::string Restante(int64_t segundos);
    // 592 x p / t in 64 bits, within the track; 0 for a target of 0 or less.
    static int32_t Largura(int64_t progresso, int64_t alvo);

  private:
    engine::Coroutine Comeca();
    void Preenche(int32_t s);
    void MostraBadge();
};
