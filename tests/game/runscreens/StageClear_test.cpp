/*
 * Drives the menu after a boss kill and checks the order of payment: the boss prize on the collect
 * tap, then the boss map, then the run's gold, gems and XP once the map closes. The fixture writes
 * a save, builds the menu and lets game time pass, and the tests tap buttons by path and read the
 * results back from the save. The key "passouFase" links the steps: 2 means the prize is paid and
 * the map is still due, 0 that the clear is settled. One test starts from a save left between
 * those steps, and another checks how the cleared stage is worked out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "game/foundation/GameCatalog.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/FaseLimpa.h"
#include "game/runscreens/MenuRetornoFixture.h"

namespace {

constexpr const char* kFaseLimpa = "Menu/Prompt/Container/Tela/FaseLimpa";
constexpr const char* kColetar = "Menu/Prompt/Container/Tela/FaseLimpa/Premio/Coletar";
constexpr const char* kFechaMapa = "Menu/PromptUI/Holder/Prompt-Mapa(Clone)/Container/Topo/Fechar";

class StageClearTest : public MenuRetornoTest {
  protected:
    // The save as a boss kill on a stage (1-30) leaves it: the next stage, or "fim" after the last.
    void Limpou(int fase) {
        // Stage 30 has no next stage, so the index stays at 30 and "fim" alone tells its clear
        // from a stage 30 not yet beaten.
        Jogador(100, fase < 30 ? fase + 1 : 30);
        if (fase == 30) Save().Save<bool>("fim", true);
        Saque(500, 7, 1000, 1);
    }
    // Needs the prompt open, as the lookup is dereferenced unchecked; assert FaseLimpaAberta()
    // first.
    FaseLimpa& Conteudo() { return *engine::ui::UiDriver::Find(kFaseLimpa)->GetComponent<FaseLimpa>(); }
    std::string Texto(const char* filho) {
        return engine::ui::UiDriver::Text(std::string(kFaseLimpa) + "/" + filho);
    }
};

// A cleared stage counted from 1, its gang as an index from 0 into the catalog's lists, and the
// level as the label shows it.
struct Estagio {
    int fase;
    int gangue;
    const char* nivel;
};

class StageClearStageTest : public StageClearTest, public ::testing::WithParamInterface<Estagio> {};

// The gang band is (stage - 1) / 3 and the level inside it 1, 2, 3. Stage 30's clear leaves the stage index
// at 29 with "fim" set: it shows boss 30 and pays premioChefes[29].
TEST_P(StageClearStageTest, ThePromptShowsTheBeatenBossOfItsGangAndPaysItsPrizeOnce) {
    {
        const Estagio& c = GetParam();
        auto log = std::make_shared<engine::CaptureLogSink>();
        // In place before the menu is built, so that warnings logged while the prompt loads its
        // pictures are captured too.
        engine::ScopedLogSink escuta(log);
        Limpou(c.fase);
        Menu(true);
        Seconds(1.1);
        ASSERT_TRUE(FaseLimpaAberta());
        EXPECT_EQ(Quadro().tituloTexto->text(), engine::Localization::Get("chefeDerrotado"));
        EXPECT_FALSE(Quadro().fechar->activeSelf());
        auto& f = Conteudo();
        EXPECT_EQ(f.faseAtual, c.fase);
        EXPECT_EQ(Texto("Gangue/Nivel"), c.nivel);
        const auto& gangues = GameCatalog::Gangs();
        EXPECT_EQ(Texto("Gangue/Nome"), gangues.nomes[size_t(c.gangue)]);
        EXPECT_EQ(f.fundo->color(), gangues.cores[size_t(c.gangue)]);
        EXPECT_EQ(f.logotipo->textureName(), GameCatalog::Resources().LoadGangLogo(c.gangue));
        EXPECT_EQ(f.chefe->textureName(), GameCatalog::Resources().LoadBossAvatar(c.fase - 1));
        EXPECT_FLOAT_EQ(f.chefe->height(), FaseLimpa::kAlturaChefe);
        EXPECT_FLOAT_EQ(f.chefe->width(), FaseLimpa::kAlturaChefe);
        // The logo and the photo have their sizes: the prompt warns of no missing picture.
        EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "no size registered"));
        const auto& roster = *ControlaRivais::Instance;
        const int premio = roster.premioChefes[size_t(c.fase - 1)];
        EXPECT_EQ(Texto("Premio/Valor"), std::to_string(premio));
        EXPECT_EQ(Texto("NomeChefe"), roster.chefesNomes[size_t(c.fase - 1)]);
        EXPECT_EQ(Texto("Frase"), engine::Localization::Get("fraseChefe" + std::to_string(c.fase)));
        EXPECT_EQ(Chave("ultimoPreChefe"), 0);

        Seconds(1.0);
        EXPECT_TRUE(f.check->gameObject().activeSelf());
        ASSERT_TRUE(Toca(kColetar));
        // The second tap must be refused, or the prize would be paid twice.
        EXPECT_FALSE(Toca(kColetar));
        // Only the prize has been added to the starting 10 gems; the run's 7 come after the map
        // closes.
        EXPECT_EQ(Gemas(), 10 + premio);
        EXPECT_EQ(Chave("passouFase"), 2);
        // The prompt's close opens the boss map; the map's close runs the stage check: "passouFase" 0, then
        // the run is paid.
        Seconds(1.5);
        EXPECT_FALSE(FaseLimpaAberta());
        EXPECT_EQ(Chave("passouFase"), 2);
        ASSERT_TRUE(Toca(kFechaMapa));
        Seconds(1.0);
        EXPECT_EQ(Chave("passouFase"), 0);
        EXPECT_EQ(Gemas(), 17 + premio);
        EXPECT_EQ(Ouro(), 600);
    }
}

// Stage 4 opens a gang: 3 / 3 = 1, level 1. Stage 15 closes one: 14 / 3 = 4, level 3. Stage 30 is
// the last: 29 / 3 = 9, level 3.
INSTANTIATE_TEST_SUITE_P(Stages, StageClearStageTest,
                         ::testing::Values(Estagio{4, 1, "1"}, Estagio{15, 4, "3"}, Estagio{30, 9, "3"}),
                         [](const ::testing::TestParamInfo<Estagio>& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique in the suite.
                             return "Stage" + std::to_string(p.param.fase);
                         });

TEST_F(StageClearTest, TheBossMapOpensWhenItExistsAndItsCloseGoesOn) {
    int mapas = 0;
    ServicosDoRetorno::abreMapa = [&] { ++mapas; };
    Limpou(7);
    Menu(true);
    Seconds(2.0);
    ASSERT_TRUE(Toca(kColetar));
    Seconds(1.5);
    EXPECT_EQ(mapas, 1);
    EXPECT_EQ(Chave("passouFase"), 2);
    EXPECT_EQ(Ouro(), 100);  // the run is paid when the map closes
    ServicosDoRetorno::FechouMapa();
    EXPECT_EQ(Chave("passouFase"), 0);
    EXPECT_EQ(Ouro(), 600);
    // The starting 10 gems, the run's 7 and the prize of stage 7, at index 6.
    EXPECT_EQ(Gemas(), 17 + ControlaRivais::Instance->premioChefes[6]);
}

// Closed after the prize and before the map: the next start opens the map, pays the run, and not the prize.
TEST_F(StageClearTest, AnAppClosedAfterThePrizeOpensTheMapAgainWithoutPayingThePrizeTwice) {
    // The prize is already in the 21 gems, while the run's 500 gold, 7 gems and 1000 XP are still
    // pending.
    WriteBytes(SavePath(), SaveText({{"tutorial", {"int", 100}},
                                     {"faseAtual", {"int", 5}},
                                     {"ouro", {"int", 100}},
                                     {"gemas", {"int", 21}},
                                     {"ouroColetado", {"int", 500}},
                                     {"gemasColetadas", {"int", 7}},
                                     {"xpColetado", {"int", 1000}},
                                     {"passouFase", {"int", 2}}}));
    int mapas = 0;
    // Closes the map from inside the call that opens it, so the payment must also work when no
    // frame passes in between.
    ServicosDoRetorno::abreMapa = [&] {
        ++mapas;
        ServicosDoRetorno::FechouMapa();
    };
    Menu(false);
    Seconds(2.0);
    EXPECT_EQ(mapas, 1);
    EXPECT_FALSE(FaseLimpaAberta());
    EXPECT_EQ(Chave("passouFase"), 0);
    EXPECT_EQ(Ouro(), 600);
    // 21 + 7: a prize paid again would show up here.
    EXPECT_EQ(Gemas(), 28);
    EXPECT_EQ(Chave("xp"), 1000);
}

TEST_F(StageClearTest, TheClearedStageComesFromTheStageStateOrTheSave) {
    Jogador(100, 8);
    Menu(false);
    EXPECT_EQ(FaseLimpa::FaseLimpaAtual(), 7);
    Save().Save<bool>("fim", true);
    // The stage state counts from 0, so 29 is stage 30; with "fim" set it is the cleared stage
    // itself, not the one after it.
    ControleFases::Instance->faseAtual = 29;
    EXPECT_EQ(FaseLimpa::FaseLimpaAtual(), 30);
    // Destroyed at once, so the next call already has to fall back on the save.
    engine::GameObject::DestroyImmediate(ControleFases::Instance->gameObject());
    // "fim" is still set, but the saved stage is 8: the flag counts only together with the last
    // stage.
    EXPECT_EQ(FaseLimpa::FaseLimpaAtual(), 7);
    Save().Save<int32_t>("faseAtual", 30);
    EXPECT_EQ(FaseLimpa::FaseLimpaAtual(), 30);
    EXPECT_EQ(FaseLimpa::NivelNaGangue(28), "1");
    EXPECT_EQ(FaseLimpa::NivelNaGangue(29), "2");
    EXPECT_EQ(FaseLimpa::NivelNaGangue(30), "3");
}

}  // namespace
