#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenWidth.h"

class ColetaMissao;

// The missions screen's mission block and the mission's bookkeeping: a mission starts every five days on the
// device clock and runs four; special missions 1-8 belong to calendar windows, normal missions 9-17 come in
// turn. Each of its ten stages asks for mission items from the runs and pays gold, gems and drone cells.
class ControlaMissoesGUI : public engine::Behaviour {
  public:
    static engine::Ref<ControlaMissoesGUI> Instance;
    static constexpr int32_t kEtapas = 10;
    static constexpr int32_t kLarguraBarra = 442;
    static constexpr int32_t kPrimeiraNormal = 9;
    static constexpr int32_t kUltimaNormal = 17;

    // A special mission's calendar window, both ends included.
    struct Janela {
        int32_t mesInicio, diaInicio, mesFim, diaFim;
        bool Contem(int32_t mes, int32_t dia) const;
    };
    static constexpr std::array<Janela, 8> kJanelas{{
        {12, 29, 1, 15},
        {2, 10, 3, 1},
        {3, 5, 3, 20},
        {3, 22, 4, 20},
        {6, 20, 7, 12},
        {10, 10, 10, 31},
        {11, 1, 11, 20},
        {12, 10, 12, 28},
    }};

    int32_t dia = 0, mes = 0;
    int32_t faseAtual = 1;
    int32_t qualMissao = 0;
    int32_t etapa = 0;
    int32_t qtdColetados = 0;
    bool ehNovaMissao = false;

    // Scene data by stage - 1.
    std::vector<int32_t> qtdPorEtapa, ouroPorEtapa, gemasPorEtapa, dronePorEtapa;

    engine::Ref<engine::GameObject> missaoPrincipal, fundoTopo;
    engine::Ref<engine::ui::Sprite> imagemMissao, iconeMissao, barra;
    engine::Ref<engine::ui::TweenWidth> widthBarra;
    engine::Ref<engine::ui::Label> nomeMissao, explicacao, coletados, termina, premioOuro, premioGemas,
        premioDrone;
    engine::Ref<ColetaMissao> botaoColeta;
    engine::Ref<engine::GameObject> brilho;
    // The missions tab's balloon and highlight.
    engine::Ref<engine::Transform> balao;
    engine::Ref<engine::ui::Label> infoBalao;
    engine::Ref<engine::ui::Sprite> fundoBotao;
    engine::Color corEtapa{1.0f, 0.78f, 0.24f, 0.8f};
    engine::Color corNovaMissao{0.61f, 0.42f, 1.0f, 0.8f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetaNovaMissao();
    void PassouEtapa();
    void SemMissao();

    // The stage is ready to collect: its items are in and it asks for some.
    bool Pronta() const;
    int32_t Necessarios() const { return DaEtapa(qtdPorEtapa, "qtdPorEtapa"); }
    int32_t Ouro() const;
    int32_t Gemas() const { return DaEtapa(gemasPorEtapa, "gemasPorEtapa"); }
    int32_t Drones() const { return DaEtapa(dronePorEtapa, "dronePorEtapa"); }

    // The mission a start on that day gives after the last special and normal ones.
    static int32_t Escolhe(int32_t mes, int32_t dia, int32_t ultimaEspecial, int32_t ultimaNormal);
    // "2d 03h" with a whole day or more left, else "03h 05m".
    static std::string TempoRestante(int64_t segundos);

  private:
    int32_t DaEtapa(const std::vector<int32_t>& lista, const char* nome) const;
    void MostraEtapa();
    void MostraPronta();
    std::string TextoTermina() const;
};
