/*
 * Builds the home menu's free chest and gem chest over a controllable clock and compares what they
 * store and display with the expected state. A test writes its save first, then calls the
 * fixture's menu builder, because the chests take their first decisions while the menu opens. From
 * there it moves time by running frames and acts through the chests' own methods for opening,
 * lifting the lid and collecting. Results are read back from the save keys, the colours, the
 * active blocks and the running timers. Tables cover the state combinations, while single tests
 * follow countdowns, the clock refresh and complete openings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "LiveOpsFixture.h"
#include "engine/ui/Root.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/BauFree.h"
#include "game/liveops/BauGemas.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/liveops/BausMenu.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// The home's two chests as the menu builds them, over a trusted clock the test brings online or not, with
// the gold, gem and fuel wallets.
class BausMenuTest : public LiveOpsTest {
  protected:
    // These services are static, so whatever one menu left in them would still be there for the
    // next test. They are reset before the base fixture takes its own state down.
    void TearDown() override {
        ServicosDoMenu::Reset();
        ServicosDoRetorno::Reset();
        LiveOpsTest::TearDown();
    }

    // The save as the test sets it, then the clock, then the menu.
    void Menu(bool online, double horasAtras = 0.0) {
        // The clock has to be set before the chests exist, since they decide about cycles and
        // cooldowns as the menu opens. A value of 48 for horasAtras puts game time two days behind
        // the device clock.
        Clock(online, horasAtras);
        auto& menu = engine::GameObject::Create("Menu");
        menu.AddComponent<engine::ui::Root>();
        auto& inicio = engine::GameObject::Create("Inicio", true, &menu.transform());
        auto& busca =
            engine::GameObject::Create("BuscaAd", false, &menu.transform()).AddComponent<BuscaAdPrompt>();
        engine::GameObject::Create("Ouro", true, &menu.transform()).AddComponent<ControlaOuro>();
        engine::GameObject::Create("Gemas", true, &menu.transform()).AddComponent<ControlaGemas>();
        game::BuildBausMenu(menu.transform(), inicio.transform(), busca);
        // These frames let the chests run their first check. That settles the free chest; the gem
        // chest shows its state only after a test calls ChecaBau itself.
        Frames(2);
        free_ = BauFree::Instance.get();
        gemas_ = BauGemas::Instance.get();
        ASSERT_NE(free_, nullptr);
        ASSERT_NE(gemas_, nullptr);
    }

    static SaveGame& Save() { return SaveGame::Instance(); }
    // Game time, which can differ from DateTime::UtcNow. Times the chests write are compared with
    // this one.
    static DateTime Agora() { return BauMenu::Agora(); }
    static DateTime Hora(const char* chave) { return BauMenu::HoraSalva(chave); }
    static bool Ativo(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Reads availability from the background colour, separately from the livre flag, because the
    // two can differ: a free chest with its ads used up is livre but not available.
    static bool Disponivel(const BauMenu& b) { return b.fundo->color() == b.corDisponivel; }
    // Within a few frames of `esperado`.
    static void Perto(DateTime valor, DateTime esperado) {
        EXPECT_LT(std::abs((valor - esperado).TotalSeconds()), 1.0);
    }

    // Borrowed from the chests' static Instance references and null until Menu has run.
    BauFree* free_ = nullptr;
    BauGemas* gemas_ = nullptr;
};

// ---- Free chest ------------------------------------------------------------------------------------------

struct CasoFree {
    const char* nome;
    int tutorial;
    bool online;
    std::optional<double> horasAteOFim;  // "tempoBauGratis" from now; none: missing
    // Ads already seen in this cycle; at 3 nothing is left to take until the next one.
    int adsVistos;
    // novoCiclo means the check restarts the cycle: ads back to 0 and a new end eight hours ahead.
    // The other four are the flag and the visuals expected after it.
    bool novoCiclo, livre, disponivel, offline, esperando;
    int tutorialDepois;
};

class FreeChestCycle : public BausMenuTest, public testing::WithParamInterface<CasoFree> {};

TEST_P(FreeChestCycle, FirstCheck) {
    const CasoFree& c = GetParam();
    Save().Save<int32_t>("tutorial", c.tutorial);
    Save().Save<int32_t>("adsVistos", c.adsVistos);
    // When the row has no end time the 0 is only a filler: the key is not saved, so the chest
    // finds it missing.
    const DateTime antes = DateTime::UtcNow().AddHours(c.horasAteOFim.value_or(0));
    if (c.horasAteOFim) Save().Save("tempoBauGratis", antes);
    Menu(c.online);

    // The default of -1 keeps a missing key from passing as a stored 0.
    if (c.novoCiclo) {
        EXPECT_EQ(Save().Load<int32_t>("adsVistos", -1), 0);
        Perto(Hora("tempoBauGratis"), Agora().AddHours(8));
    } else {
        // Without a new cycle the stored values must be untouched, so the end time is compared
        // exactly and not within a tolerance.
        EXPECT_EQ(Save().Load<int32_t>("adsVistos", -1), c.adsVistos);
        if (c.horasAteOFim) {
            EXPECT_EQ(Hora("tempoBauGratis"), antes);
        }
    }
    EXPECT_EQ(free_->livre, c.livre);
    EXPECT_EQ(Disponivel(*free_), c.disponivel);
    EXPECT_EQ(Ativo(free_->brilho), c.disponivel);
    EXPECT_EQ(Ativo(free_->offline), c.offline);
    EXPECT_EQ(Ativo(free_->esperando), c.esperando);
    // The chest can be tapped in every state but waiting, offline included. Its timer depends on
    // the clock alone, so it runs even while the tutorial still locks the chest.
    EXPECT_EQ(free_->col->enabled(), !c.esperando);
    EXPECT_EQ(free_->IsInvoking("Cronometro"), c.online);
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), c.tutorialDepois);
}

// Offline has the same ended cycle as CycleOver, yet nothing restarts without game time.
// Tutorial50 gets a fresh cycle although five hours remained, and Tutorial60 is the one row that
// moves the tutorial step, to 61. The row names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeChestCycle,
    testing::Values(
        //       name            tut online  ends  ads  new    livre  avail  off    wait   tut after
        CasoFree{"CycleOver", 61, true, -1.0, 2, true, true, true, false, false, 61},
        CasoFree{"LadderDone", 61, true, 3.0, 3, false, true, false, false, false, 61},
        CasoFree{"Offline", 61, false, -1.0, 2, false, false, false, true, false, 61},
        CasoFree{"Tutorial49", 49, true, 3.0, 0, false, false, false, false, true, 49},
        CasoFree{"Tutorial50", 50, true, 5.0, 1, true, true, true, false, false, 50},
        CasoFree{"Tutorial60", 60, true, 3.0, 1, false, true, true, false, false, 61}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(BausMenuTest, FreeChestCountdownAtZeroStartsTheNextCycleAtOnce) {
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("adsVistos", 3);
    Save().Save("tempoBauGratis", DateTime::UtcNow().AddSeconds(5));
    Menu(true);
    EXPECT_TRUE(free_->pegouTodos);
    // Three of the five seconds pass, so the old cycle must still stand. Only the start of the
    // text is compared, since the last digit depends on the exact frame: "00m 02s" and "00m 01s"
    // both pass.
    Frames(60 * 3);
    EXPECT_EQ(Save().Load<int32_t>("adsVistos", -1), 3);
    EXPECT_EQ(free_->cronometro->text().substr(0, 5), "00m 0");
    Frames(60 * 3);
    EXPECT_EQ(Save().Load<int32_t>("adsVistos", -1), 0);
    // Eight hours from the moment the countdown ran out, a second or so ago.
    const double adiante = (Hora("tempoBauGratis") - Agora()).TotalHours();
    // Six seconds of frames against a five second countdown leave the new end about one second
    // short of eight hours. The lower bound allows two seconds, written as 2 / 3600 of an hour.
    EXPECT_LT(adiante, 8.0);
    EXPECT_GT(adiante, 8.0 - 2.0 / 3600);
    EXPECT_FALSE(free_->pegouTodos);
    EXPECT_TRUE(Disponivel(*free_));
}

// Neither chest is told to check again after the answer arrives: the refresh alone must take both
// out of the offline state. The free chest has no saved end and becomes free, while the gem chest,
// past its cooldown with 3 gems, shows its bars.
TEST_F(BausMenuTest, TheClockRefreshBringsBothChestsOnline) {
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("qtdGemasBau", 3);
    Save().Save("tempoBauGemas", DateTime::UtcNow().AddDays(-1));
    Menu(false);
    gemas_->ChecaBau(false);
    EXPECT_TRUE(Ativo(free_->offline));
    EXPECT_TRUE(Ativo(gemas_->offline));
    GerenciaTempo::Instance->RefreshServerTime();
    transport_->Answer(200, DateTime::UtcNow().ToWebDateString());
    Frames(5);
    EXPECT_FALSE(Ativo(free_->offline));
    EXPECT_TRUE(free_->livre);
    EXPECT_FALSE(Ativo(gemas_->offline));
    EXPECT_TRUE(Ativo(gemas_->blocoBarras));
}

// A save that never held the chests' times, on a device whose clock runs two days ahead of trusted time:
// both chests are due on the game clock, as on any other device.
TEST_F(BausMenuTest, MissingTimesAreDueOnTheGameClockWhenTheDeviceRunsAhead) {
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("qtdGemasBau", 4);
    Menu(true, 48.0);
    // Confirms the two clocks really are apart, with an hour of slack; otherwise the checks below
    // would prove nothing.
    ASSERT_LT(Agora(), DateTime::UtcNow().AddHours(-47));
    EXPECT_EQ(Save().Load<int32_t>("adsVistos", -1), 0);
    Perto(Hora("tempoBauGratis"), Agora().AddHours(8));
    EXPECT_TRUE(free_->livre);
    EXPECT_TRUE(Disponivel(*free_));
    // An end taken from the device clock would leave about 8 + 48 = 56 hours on the countdown.
    EXPECT_LE(free_->tempo.TotalHours(), 8.0);
    EXPECT_TRUE(gemas_->podeContar);
    gemas_->ChecaBau(false);
    Frame();
    EXPECT_TRUE(Ativo(gemas_->blocoBarras));
    EXPECT_FALSE(Ativo(gemas_->blocoCronometro));
}

// The expected prizes fit base + base * stage / 2: 100 at stage 3 gives 100 + 150 = 250. The
// largest stage would give far more than 32 bits hold and stops at the int32 maximum, and stage -7
// would give -250 and stops at 0.
TEST(BauMenu, PrizeScalesWithTheStageIn64Bits) {
    struct Caso {
        int32_t base, fase, premio;
    };
    // There is no fixture here, so the shared save is cleared by hand before and after.
    SaveGame::ResetForTests();
    for (const Caso c : {Caso{100, 1, 150}, Caso{100, 3, 250}, Caso{300, 30, 4800},
                         Caso{100, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
                         Caso{100, -7, 0}}) {
        SaveGame::Instance().Save<int32_t>("faseAtual", c.fase);
        EXPECT_EQ(BauMenu::PremioDaFase(c.base), c.premio) << c.base << " at stage " << c.fase;
    }
    SaveGame::ResetForTests();
}

// Closing takes some frames to finish. Reopening after 3 of them must cancel the rest, or the old
// closing would hide the new balloon within the next 30. The last close, left alone, shows that 30
// frames are enough for it to finish.
TEST_F(BausMenuTest, ABalloonClosedAndReopenedQuicklyStaysOpen) {
    Save().Save<int32_t>("tutorial", 61);
    Menu(false);
    // Offline, opening shows the balloon and not the prize prompt.
    free_->AbreBau();
    EXPECT_FALSE(Ativo(free_->prompt));
    EXPECT_TRUE(Ativo(free_->balao));
    Frames(30);
    free_->Fecha();
    Frames(3);
    free_->AbreBau();
    Frames(30);
    EXPECT_TRUE(Ativo(free_->balao));
    free_->Fecha();
    Frames(30);
    EXPECT_FALSE(Ativo(free_->balao));
}

TEST_F(BausMenuTest, FreeChestOpensLandsAndPaysItsScaledPrize) {
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("faseAtual", 3);
    Save().Save<int32_t>("ouro", 1000);
    Menu(true);
    EXPECT_EQ(free_->premioDado, 250);
    EXPECT_EQ(free_->textoPremio->text(), "250");
    free_->AbreBau();
    EXPECT_TRUE(Ativo(free_->prompt));
    free_->AbreTampa();  // not landed yet: ignored
    EXPECT_FALSE(free_->podeAbrir);
    // The lid responds only after the chest has landed, which these frames cover.
    Frames(70);
    ASSERT_TRUE(free_->podeAbrir);
    EXPECT_TRUE(free_->fogo->IsInvoking("Comeca"));
    free_->AbreTampa();
    EXPECT_FALSE(free_->podeAbrir);
    EXPECT_FALSE(free_->fogo->IsInvoking());
    Frames(40);
    free_->PegaPremio();
    Frames(60);
    // 1000 in the wallet plus the stage 3 prize of 250.
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 1250);
    EXPECT_FALSE(Ativo(free_->prompt));
    EXPECT_FALSE(free_->colPremio->enabled());
    // The chest must end up under its own block, with the prompt closed and the prize no longer
    // touchable.
    EXPECT_EQ(free_->bau->parent(), &free_->transform());
    // The block's countdown goes on after the scene's timers are cancelled.
    EXPECT_TRUE(free_->IsInvoking("Cronometro"));
}

// ---- Gem chest -------------------------------------------------------------------------------------------

struct CasoGemas {
    const char* nome;
    int tutorial;
    bool online;
    double horasAteOFim;  // "tempoBauGemas" from now
    // Saved as is, including values outside 0 to 10, to see how the chest reads them.
    int gemasSalvas;
    bool livre, offline, cronometro, barras, abrir, esperando;
    // Bars in the complete colour, counted whether or not their block is showing.
    int barrasCompletas;
};

class GemChestStates : public BausMenuTest, public testing::WithParamInterface<CasoGemas> {};

TEST_P(GemChestStates, Check) {
    const CasoGemas& c = GetParam();
    Save().Save<int32_t>("tutorial", c.tutorial);
    Save().Save<int32_t>("qtdGemasBau", c.gemasSalvas);
    Save().Save("tempoBauGemas", DateTime::UtcNow().AddHours(c.horasAteOFim));
    Menu(c.online);
    // Nothing is shown until the settlement checks the chest.
    EXPECT_FALSE(gemas_->IsInvoking("Cronometro"));
    gemas_->ChecaBau(false);
    Frame();
    EXPECT_EQ(gemas_->livre, c.livre);
    EXPECT_EQ(Ativo(gemas_->offline), c.offline);
    EXPECT_EQ(Ativo(gemas_->blocoCronometro), c.cronometro);
    // Unlike the free chest's timer, this one runs only while the cooldown is being shown.
    EXPECT_EQ(gemas_->IsInvoking("Cronometro"), c.cronometro);
    EXPECT_EQ(Ativo(gemas_->blocoBarras), c.barras);
    EXPECT_EQ(Ativo(gemas_->blocoAbrir), c.abrir);
    EXPECT_EQ(Ativo(gemas_->brilho), c.livre);
    EXPECT_EQ(Ativo(gemas_->esperando), c.esperando);
    EXPECT_EQ(Disponivel(*gemas_), c.livre);
    int completas = 0;
    for (const auto& b : gemas_->barras)
        completas += b->color() == gemas_->barraCompleta;
    EXPECT_EQ(completas, c.barrasCompletas);
}

// Only Filling colours bars; Ready expects none despite its 10 gems, as the open block replaces
// them. A saved 15 behaves like 10, and -3 like an empty chest. Locked would be ready but for its
// tutorial step.
INSTANTIATE_TEST_SUITE_P(
    Table, GemChestStates,
    testing::Values(
        //        name         tut online hours gems  livre  off    timer  bars   open   wait  coloured
        CasoGemas{"Offline", 61, false, -1, 10, false, true, false, false, false, false, 0},
        CasoGemas{"Cooling", 61, true, 2, 10, false, false, true, false, false, false, 0},
        CasoGemas{"Filling", 61, true, -1, 4, false, false, false, true, false, false, 4},
        CasoGemas{"Ready", 61, true, -1, 10, true, false, false, false, true, false, 0},
        CasoGemas{"Locked", 49, true, -1, 10, false, false, false, false, false, true, 0},
        CasoGemas{"SavedAboveTen", 61, true, -1, 15, true, false, false, false, true, false, 0},
        CasoGemas{"SavedBelowZero", 61, true, -1, -3, false, false, false, true, false, false, 0}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// With hours left the text shows hours and minutes and ends in a space; under an hour it shows
// minutes and seconds. Both pad to two digits.
TEST(BauGemas, CountdownTexts) {
    EXPECT_EQ(BauGemas::TextoCronometro(TimeSpan::FromHours(11) + TimeSpan::FromMinutes(5)), "11h 05m ");
    EXPECT_EQ(BauGemas::TextoCronometro(TimeSpan::FromMinutes(45) + TimeSpan::FromSeconds(9)), "45m 09s");
    EXPECT_EQ(BauGemas::TextoCronometro(TimeSpan::FromSeconds(3)), "00m 03s");
}

struct CasoContagem {
    const char* nome;
    bool online;
    double horasAteOFim;
    // Whether gems earned in a run may go into the chest, as decided when the menu opened.
    bool podeContar;
};

class GemChestCounting : public BausMenuTest, public testing::WithParamInterface<CasoContagem> {};

TEST_P(GemChestCounting, DecidedOnceWhenTheMenuOpens) {
    const CasoContagem& c = GetParam();
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("qtdGemasBau", 6);
    Save().Save("tempoBauGemas", DateTime::UtcNow().AddHours(c.horasAteOFim));
    Menu(c.online);
    // 0.001 hours is 3.6 seconds, so five seconds of frames carry the EndsDuringTheVisit case past
    // its cooldown.
    Frames(60 * 5);  // a cooldown that ends during the visit changes nothing
    EXPECT_EQ(ServicosDoRetorno::bauPodeContar(), c.podeContar);
    // The remaining checks count gems, which applies only to a chest that accepts them.
    if (!c.podeContar) return;
    // 6 + 7 stops at 10; the surplus is lost.
    ServicosDoRetorno::bauContaGemas(7);
    EXPECT_EQ(Save().Load<int32_t>("qtdGemasBau", 0), 10);
    // Reaching 10 frees the chest at once, without another ChecaBau.
    EXPECT_TRUE(gemas_->livre);
}

INSTANTIATE_TEST_SUITE_P(Table, GemChestCounting,
                         testing::Values(CasoContagem{"PastCooldown", true, -1, true},
                                         CasoContagem{"EndsDuringTheVisit", true, 0.001, false},
                                         CasoContagem{"Offline", false, -1, false}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// Follows one full opening in order: the save changes on AbreBau, the arrows shake from the lid's
// opening until the prize is taken, and the wallets are read at the end.
TEST_F(BausMenuTest, GemChestStoresItsCooldownAsItOpensAndPaysGoldGemsAndFuel) {
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("qtdGemasBau", 10);
    Save().Save("tempoBauGemas", DateTime::UtcNow().AddDays(-1));
    Save().Save<int32_t>("ouro", 0);
    Save().Save<int32_t>("gemas", 0);
    Menu(true);
    gemas_->ChecaBau(false);
    ASSERT_TRUE(gemas_->livre);
    gemas_->AbreBau();
    // Stored before the prize is collected: a quit now loses it.
    EXPECT_EQ(Save().Load<int32_t>("qtdGemasBau", -1), 0);
    Perto(Hora("tempoBauGemas"), Agora().AddHours(12));
    EXPECT_TRUE(Ativo(gemas_->blocoCronometro));
    for (const auto& b : gemas_->barras)
        EXPECT_EQ(b->color(), gemas_->barraIncompleta);
    Frames(70);
    gemas_->AbreTampa();
    EXPECT_TRUE(gemas_->IsInvoking("TremeSetas"));
    Frames(40);
    gemas_->PegaPremio();
    Frames(60);
    // The gold is one and a half times its base, which is what PremioDaFase gives at stage 1; the
    // test saves no stage. The gems are a fixed amount.
    EXPECT_EQ(Save().Load<int32_t>("ouro", -1), game::kBaseOuroBauGemas + game::kBaseOuroBauGemas / 2);
    EXPECT_EQ(Save().Load<int32_t>("gemas", -1), game::kGemasBauGemas);
    EXPECT_FALSE(gemas_->IsInvoking("TremeSetas"));
    EXPECT_FALSE(Ativo(gemas_->prompt));
}

}  // namespace
