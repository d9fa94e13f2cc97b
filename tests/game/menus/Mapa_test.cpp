#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaOuro.h"
#include "game/menus/ControlaMapa.h"
#include "game/menus/GangueAtual.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/RetornoGameplay.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using engine::ui::UiDriver;

constexpr const char* kBotao = "Menu/Paginas/Telas/Corrida/Conteudo/Mapa";
constexpr const char* kMapa = "Menu/PromptUI/Holder/Prompt-Mapa(Clone)";
constexpr const char* kEstrada = "Menu/PromptUI/Holder/Prompt-Mapa(Clone)/Container/Vista/Estrada/";

class MapaTest : public MenuBarTest {
  protected:
    // The menu after its tutorial on a stage (from 1), the map opened from its button.
    void AbreNaFase(int fase, int passo = 100) {
        Save().Save<int32_t>("faseAtual", fase);
        Abre(passo);
    }
    // The tutorial lifts the button above its overlay at step 30.
    void AbreMapa(const char* botao = kBotao) {
        ASSERT_TRUE(Tap(botao));
        Seconds(0.8);
        ASSERT_NE(Mapa(), nullptr);
    }
    static ControlaMapa* Mapa() {
        auto* go = UiDriver::Find(kMapa);
        return go ? go->GetComponent<ControlaMapa>() : nullptr;
    }
    std::vector<int32_t> Rivais() {
        std::vector<int32_t> v;
        Save().TryLoad("rivaisMortos", v);
        return v;
    }
    // Rival i's row (stage i / 4 + 1, rival i % 4 + 1).
    static std::string Linha(int i) {
        return std::string(kEstrada) + "Fase" + std::to_string(i / 4 + 1) + "/Rival" +
               std::to_string(i % 4 + 1) + "/";
    }
    static bool Ativo(const std::string& caminho) {
        auto* go = UiDriver::Find(caminho);
        return go && go->activeSelf();
    }
};

// Missing, short and full lists: what is saved and what each rival's row shows.
TEST_F(MapaTest, TheRivalListIsMadeOrPaddedTo120AndEveryRowShowsItsState) {
    struct Caso {
        const char* nome;
        bool existe;
        std::vector<int32_t> salvo;
    };
    std::vector<int32_t> cheia(120, 0);
    cheia[0] = 1;
    cheia[5] = 2;
    cheia[119] = 1;
    const std::vector<Caso> casos = {
        {"missing", false, {}},
        {"short", true, {1, 0, 2}},
        {"full", true, cheia},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.existe)
            Save().Save("rivaisMortos", c.salvo);
        else
            Save().DeleteKey("rivaisMortos");
        if (!Mapa()) {
            AbreNaFase(3);
        }
        AbreMapa();
        const auto v = Rivais();
        ASSERT_EQ(v.size(), 120u);
        for (size_t i = 0; i < 120; ++i) {
            const int32_t esperado = i < c.salvo.size() ? c.salvo[i] : 0;
            EXPECT_EQ(v[i], esperado) << i;
            const std::string l = Linha(int(i));
            EXPECT_EQ(Ativo(l + "Coleta"), esperado == 1) << i;
            EXPECT_EQ(Ativo(l + "Coletado"), esperado == 2) << i;
            EXPECT_EQ(Ativo(l + "Moeda"), esperado != 2) << i;
            EXPECT_EQ(Ativo(l + "Check"), esperado != 0) << i;
        }
        ASSERT_TRUE(Tap(std::string(kMapa) + "/Container/Topo/Fechar"));
        Seconds(0.8);
        ASSERT_EQ(Mapa(), nullptr);
    }
}

// A beaten rival pays once, in gold or, for the rivals so marked, in drone cells, and stays collected.
TEST_F(MapaTest, ABeatenRivalPaysItsPrizeOnceInGoldOrDroneCells) {
    std::vector<int32_t> v(120, 0);
    v[9] = 1;
    v[11] = 1;
    Save().Save("rivaisMortos", v);
    // Stage 3, the first boss stage: the map centres on it.
    AbreNaFase(3);
    AbreMapa();
    Seconds(2.0);
    auto& roster = *ControlaRivais::Instance;
    ASSERT_FALSE(ControlaRivais::PremioEmDroneCells(9));
    ASSERT_TRUE(ControlaRivais::PremioEmDroneCells(11));
    const int ouro = ControlaOuro::Instance->ouroAtual;
    const int celulas = Save().Load<int32_t>("droneCells", 0);

    ASSERT_TRUE(Tap(Linha(9) + "Coleta/Botao"));
    Mapa()->ColetaRival(9, false);  // a second tap before the button has gone
    Seconds(0.1);
    EXPECT_EQ(ControlaOuro::Instance->ouroAtual, ouro + roster.premioRivais[9]);
    EXPECT_EQ(Rivais()[9], 2);
    EXPECT_FALSE(Ativo(Linha(9) + "Coleta"));
    EXPECT_TRUE(Ativo(Linha(9) + "Coletado"));
    EXPECT_TRUE(Ativo(Linha(9) + "Info"));

    ASSERT_TRUE(Tap(Linha(11) + "Coleta/Botao"));
    Seconds(0.1);
    EXPECT_EQ(Save().Load<int32_t>("droneCells", 0), celulas + roster.premioRivais[11]);
    EXPECT_LE(roster.premioRivais[11], ControlaDroneCells::kCelulasPorBau);
    EXPECT_EQ(ControlaOuro::Instance->ouroAtual, ouro + roster.premioRivais[9]);
    EXPECT_EQ(Rivais()[11], 2);

    // Out of range or not beaten: nothing.
    Mapa()->ColetaRival(120, false);
    Mapa()->ColetaRival(-1, false);
    Mapa()->ColetaRival(10, false);
    EXPECT_EQ(ControlaOuro::Instance->ouroAtual, ouro + roster.premioRivais[9]);
    EXPECT_EQ(Rivais()[10], 0);
}

TEST_F(MapaTest, OpeningLogsTheScreenAndAnUnbeatenRivalOfAPassedStageOpensTheNotice) {
    AbreNaFase(2);
    AbreMapa();
    Seconds(2.0);
    EXPECT_EQ(Eventos("boss_screen_show"), 1);
    // Stage 1 is passed: its rivals are grey, and a tap on one not beaten tells how to meet it again.
    EXPECT_TRUE(Tap(Linha(0) + "Foto"));
    Seconds(0.5);
    auto* aviso =
        UiDriver::Find(std::string(kMapa) + "/Container/Topo/Aviso")->GetComponent<engine::ui::Panel>();
    EXPECT_GT(aviso->alpha(), 0.9f);
    Seconds(3.5);
    EXPECT_LT(aviso->alpha(), 0.1f);
    // Rivals of the current stage take no tap.
    EXPECT_FALSE(Tap(Linha(4) + "Foto"));
}

// The post-game: every boss beaten, every gang done, and the badge shows the trophy and the best score.
TEST_F(MapaTest, InThePostGameEveryBossShowsBeatenAndTheBadgeShowsTheBestScore) {
    Save().Save<bool>("fim", true);
    Save().Save<double>("melhorDunveldGrande", 12'345'678.0);
    AbreNaFase(30);
    auto& badge = *GangueAtual::Instance;
    EXPECT_TRUE(badge.iconeTaca->activeSelf());
    EXPECT_FALSE(badge.faseAtualNivel->gameObject().activeSelf());
    EXPECT_EQ(badge.nomeAtual->text(), engine::Localization::Get("lendaCorrida"));
    EXPECT_EQ(badge.varskNecessario->text(), engine::Localization::Get("seuRecorde"));
    EXPECT_EQ(badge.varskTexto->text(), "12M");
    AbreMapa();
    auto& m = *Mapa();
    for (int s = 0; s < 30; ++s) {
        EXPECT_TRUE(m.checkChefes[size_t(s)]->activeSelf()) << s;
        EXPECT_FALSE(m.tweenChefes[size_t(s)]->activeSelf()) << s;
        EXPECT_EQ(m.barras[size_t(s)]->color(), m.corLimpa) << s;
    }
    for (const auto& g : m.faseCompleta)
        EXPECT_TRUE(g->activeSelf());
}

TEST_F(MapaTest, TheBadgeNamesTheLevelInsideTheGangAndWritesTheBestScoreShort) {
    struct Caso {
        int fase, nivel, gangue;
    };
    for (const Caso c : {Caso{1, 1, 0}, Caso{3, 3, 0}, Caso{4, 1, 1}, Caso{16, 1, 5}, Caso{30, 3, 9}}) {
        SCOPED_TRACE(c.fase);
        EXPECT_EQ(GangueAtual::Nivel(c.fase), c.nivel);
        EXPECT_EQ((c.fase - 1) / 3, c.gangue);
    }
    AbreNaFase(16);
    auto& badge = *GangueAtual::Instance;
    EXPECT_EQ(badge.faseAtualNivel->text(), "1");
    EXPECT_EQ(badge.logoAtual, 5);
    EXPECT_EQ(badge.nomeAtual->text(), badge.nomes[5]);
    EXPECT_EQ(badge.varskNecessario->text(), engine::Localization::Get("varskNecessario"));
    EXPECT_EQ(badge.varskTexto->text(), ControleFases::Instance->varskTextoDoMenu);

    struct Recorde {
        double valor;
        const char* texto;
    };
    for (const Recorde r :
         {Recorde{0, "0"}, Recorde{99'999, "99999"}, Recorde{100'000, "100K"}, Recorde{9'999'999, "10000K"},
          Recorde{10'000'000, "10M"}, Recorde{123'456'789, "123M"}})
        EXPECT_EQ(GangueAtual::FormataRecorde(r.valor), r.texto) << r.valor;
}

// Right after a stage pass the map blows up the passed stage's mark 1.5 s in, once, and its close runs the
// stage clear's last step.
TEST_F(MapaTest, AfterAStagePassTheMarkBlowsUpOnceAndTheCloseEndsTheStageClear) {
    AbreNaFase(5);
    Save().Save<int32_t>("passouFase", 2);
    RetornoGameplay::Instance->passouDeFase = true;
    ServicosDoRetorno::AbreMapa();
    Seconds(0.3);
    auto* m = Mapa();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Eventos("boss_screen_show"), 1);
    EXPECT_TRUE(m->tweenChefes[3]->activeSelf());
    EXPECT_NE(m->barras[3]->color(), m->corLimpa);
    EXPECT_EQ(m->barras[2]->color(), m->corLimpa);
    Seconds(1.5);
    EXPECT_FALSE(m->tweenChefes[3]->activeSelf());
    EXPECT_EQ(m->barras[3]->color(), m->corLimpa);
    EXPECT_TRUE(m->tweenChefes[4]->activeSelf());
    EXPECT_FALSE(RetornoGameplay::Instance->passouDeFase);
    EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), 2);

    ASSERT_TRUE(Tap(std::string(kMapa) + "/Container/Topo/Fechar"));
    Seconds(0.8);
    EXPECT_EQ(Mapa(), nullptr);
    EXPECT_EQ(Save().Load<int32_t>("passouFase", -1), 0);
}

// Tutorial step 31: the close button shows only after the guided scroll, and pressing it starts a run
// instead of closing the map.
TEST_F(MapaTest, AtTutorialStep31TheCloseButtonComesAfterTheScrollAndStartsARun) {
    AbreNaFase(2, 30);
    ASSERT_EQ(tutorial_->tutorial, 30);
    AbreMapa("Menu/Tutorial/Pai/Mapa");
    EXPECT_EQ(tutorial_->tutorial, 31);
    auto& fechar = *Mapa()->botaoFechar;
    EXPECT_FLOAT_EQ(fechar.localScale().x, 0.0f);
    EXPECT_FALSE(Mapa()->scroll->enabled());
    Seconds(3.0);
    EXPECT_FLOAT_EQ(fechar.localScale().x, 0.0f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(fechar.localScale().x, 1.0f);
    EXPECT_TRUE(Mapa()->scroll->enabled());
    EXPECT_TRUE(Mapa()->maoTutorial->gameObject().activeSelf());

    ASSERT_TRUE(Tap(std::string(kMapa) + "/Container/Topo/Fechar"));
    Seconds(0.5);
    EXPECT_NE(Mapa(), nullptr);
    EXPECT_EQ(Eventos("battle_attempt"), 1);
    EXPECT_FALSE(Tap(std::string(kMapa) + "/Container/Topo/Fechar"));
}

}  // namespace
