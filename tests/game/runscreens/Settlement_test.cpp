#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/liveops/ControlaTelaEventos.h"
#include "game/runscreens/MenuRetornoFixture.h"
#include "game/ui/Rastros.h"

namespace {

constexpr const char* kColetar = "Menu/Prompt/Container/Tela/FaseLimpa/Premio/Coletar";
constexpr const char* kFechaMapa = "Menu/PromptUI/Holder/Prompt-Mapa(Clone)/Container/Topo/Fechar";

class SettlementTest : public MenuRetornoTest {
  protected:
    // The ad bridge with a rewarded video ready, counting the interstitials it is asked for.
    void VideoPronto() {
        ServicosDoRetorno::rewardedAdDisponivel = [](bool) { return true; };
        ServicosDoRetorno::rewardedAdBuscaLigada = [] { return false; };
        SemVideo();
    }
    void SemVideo() {
        ServicosDoRetorno::showInterstitial = [this](const std::string& p) { interstitials_.push_back(p); };
    }
    // Plays whatever the visit opened to its end: the offer's countdown, the stage-clear prize, the level-up
    // reward, as a player who takes everything.
    void Conclui() {
        Seconds(11.0);
        if (FaseLimpaAberta()) {
            Seconds(1.0);
            ASSERT_TRUE(Toca(kColetar));
            Seconds(2.5);
        }
        // The boss map follows the stage clear; its close runs the stage check.
        if (Toca(kFechaMapa)) Seconds(1.0);
        if (PassouNivelAberto()) {
            Seconds(3.0);
            ASSERT_TRUE(Toca(std::string(kPassouNivel) + "/Balao"));
            Seconds(1.0);
            ASSERT_TRUE(Toca(std::string(kPassouNivel) + "/Fechar"));
            Seconds(1.0);
        }
    }
    // The watch button of the offer's screen, which covers the menu and the settlement's own button.
    std::string Assistir() { return "Menu/" + Retorno().rewardAtual->name() + "/Container/Botao"; }
    std::vector<std::string> interstitials_;
};

struct Caso {
    const char* nome;
    bool vemGP;
    int passouFase;
    int tutorial;
    bool video;
    int xp;
    // What the visit does at once.
    bool interstitial, oferta, pagoAoEntrar, faseLimpa, subiuNivel;
};

// Every branch pays the run's 500 gold and 7 gems exactly once, with the stage's prize (28 gems on stage 3)
// and the level-up's reward (300 gold on stage 4) when they come.
const Caso kCasos[] = {
    {"AfterARun", true, 0, 100, false, 1000, true, false, true, false, false},
    {"AVideoIsReady", true, 0, 100, true, 1000, false, true, false, false, false},
    {"TutorialStep82MakesNoOffer", true, 0, 82, true, 1000, true, false, true, false, false},
    {"TutorialStep51MakesTheOffer", true, 0, 51, true, 1000, false, true, false, false, false},
    {"TutorialStep50PaysAfterTheInterstitial", true, 0, 50, true, 1000, true, false, true, false, false},
    {"AStagePassed", true, 1, 100, false, 1000, true, false, false, true, false},
    {"AStagePassedWithAnOffer", true, 1, 100, true, 1000, false, true, false, false, false},
    {"NoRunPaysLeftovers", false, 0, 100, true, 1000, true, false, true, false, false},
    {"NoRunAfterThePrize", false, 2, 100, false, 1000, true, false, true, false, false},
    {"ALevelUp", true, 0, 100, false, 30000, true, false, true, false, true},
    {"ALevelUpWithAnOffer", true, 0, 100, true, 30000, false, true, false, false, false},
    {"ALevelUpAtTutorialStep50", true, 0, 50, false, 30000, true, false, false, false, true},
};

class SettlementBranchTest : public SettlementTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(SettlementBranchTest, PaysTheRunOnce) {
    const Caso& c = GetParam();
    Jogador(c.tutorial, 4);
    Saque(500, 7, c.xp, c.passouFase);
    if (c.video) {
        VideoPronto();
    } else {
        SemVideo();
    }
    Menu(c.vemGP);
    Seconds(0.3);
    EXPECT_EQ(interstitials_.size(), c.interstitial ? 1u : 0u);
    if (c.interstitial) {
        EXPECT_EQ(interstitials_[0], "Game_Over");
    }
    EXPECT_EQ(Eventos("offer_end_battle_show"), c.oferta ? 1 : 0);
    EXPECT_EQ(Retorno().botaoAds->activeSelf(), c.oferta);
    EXPECT_EQ(Ouro(), c.pagoAoEntrar ? 600 : 100);
    EXPECT_EQ(Chave("ouroColetado"), c.pagoAoEntrar ? 0 : 500);
    EXPECT_FALSE(VariaveisDeJogo::Instance->vemGP);
    Seconds(1.0);
    EXPECT_EQ(FaseLimpaAberta(), c.faseLimpa);
    EXPECT_EQ(Retorno().lente->activeSelf(), false);
    if (c.subiuNivel) {
        EXPECT_TRUE(Xp().passouDeNivel || PassouNivelAberto());
        EXPECT_TRUE(Xp().trava->activeSelf());
    }

    ASSERT_NO_FATAL_FAILURE(Conclui());
    const bool premioDaFase = c.passouFase == 1;
    const bool premioDoNivel = c.xp == 30000;
    EXPECT_EQ(Ouro(), 600 + (premioDoNivel ? 300 : 0));
    EXPECT_EQ(Gemas(), 17 + (premioDaFase ? 28 : 0));
    EXPECT_EQ(Chave("ouroColetado"), 0);
    EXPECT_EQ(Chave("gemasColetadas"), 0);
    EXPECT_EQ(Chave("xpColetado"), 0);
    EXPECT_EQ(Chave("passouFase"), 0);
    EXPECT_EQ(Save().Load<int32_t>("nivel", 0), premioDoNivel ? 1 : 0);
    EXPECT_EQ(Chave("xp"), c.xp);
    EXPECT_FALSE(Xp().trava->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Branches, SettlementBranchTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& p) { return std::string(p.param.nome); });

// An app closed during a run left 500 gold: the next start pays it once, flying from the Play button.
TEST_F(SettlementTest, LeftoversOfAnInterruptedRunArePaidOnceWithATrail) {
    Jogador();
    Saque(500, 0, 0);
    Menu(false);
    EXPECT_EQ(Ouro(), 600);
    EXPECT_EQ(Chave("ouroColetado"), 0);
    bool voando = false;
    for (auto& slot : Rastros::Instance->rastros)
        voando = voando || (slot && slot->ouroOcupado());
    EXPECT_TRUE(voando);
    Retorno().FechaTelasSobrepostas();
    Seconds(1.0);
    EXPECT_EQ(Ouro(), 600);
}

TEST_F(SettlementTest, TheOfferCountsNineDownAndClosesAtTheNextTickThenPays) {
    Jogador();
    Saque(500, 7, 1000);
    VideoPronto();
    Menu(true);
    ASSERT_TRUE(Retorno().botaoAds->activeSelf());
    EXPECT_FALSE(Parametro("type").empty());
    EXPECT_EQ(Retorno().cronometro->text(), "9");
    Seconds(9.05);
    EXPECT_EQ(Retorno().cronometro->text(), "0");
    EXPECT_EQ(Ouro(), 100);
    // The tick at 10 s closes the offer's screen, whose 0.3 s slide out pays.
    Seconds(1.0);
    EXPECT_EQ(Ouro(), 100);
    Seconds(0.4);
    EXPECT_EQ(Ouro(), 600);
    EXPECT_FALSE(Retorno().botaoAds->activeSelf());
    EXPECT_FALSE(Retorno().rewardAtual->activeSelf());
}

TEST_F(SettlementTest, AnOfferEventThatFailsIsAWarningAndTheOfferStands) {
    Jogador();
    Saque(500, 7, 1000);
    VideoPronto();
    logger_->fail = true;
    Menu(true);
    Seconds(0.3);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning,
                               "RETORNOGAMEPLAY: offer_end_battle_show COM PROBLEMA rec failed"));
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, "COM PROBLEMA"));
    EXPECT_TRUE(Retorno().botaoAds->activeSelf());
}

TEST_F(SettlementTest, TheWatchButtonAsksForTheVideoOrSearchesAndTheSearchRestartsTheCount) {
    Jogador();
    Saque(500, 7, 1000);
    VideoPronto();
    std::vector<std::string> pedidos;
    ServicosDoRetorno::mostraAd = [&](const std::string& p) { pedidos.push_back(p); };
    Menu(true);
    // In place of the menu's own search panel.
    std::function<void()> fechaBusca;
    ServicosDoRetorno::abreBuscaAd = [&](const std::string& p, std::function<void()> aoFechar) {
        pedidos.push_back("busca " + p);
        fechaBusca = std::move(aoFechar);
    };
    ASSERT_TRUE(Toca(Assistir()));
    EXPECT_EQ(pedidos, std::vector<std::string>{"Game_Over"});
    EXPECT_EQ(Eventos("offer_end_battle_accept"), 1);

    // Searching: the count stops while the panel is up and starts again from 9 when it closes.
    ServicosDoRetorno::rewardedAdDisponivel = [](bool) { return false; };
    ServicosDoRetorno::rewardedAdBuscaLigada = [] { return true; };
    Seconds(2.0);
    ASSERT_TRUE(Toca(Assistir()));
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1], "busca Game_Over");
    const auto parado = Retorno().tempo;
    Seconds(3.0);
    EXPECT_EQ(Retorno().tempo, parado);
    fechaBusca();
    EXPECT_EQ(Retorno().tempo, 9);

    // Paid by the video: the button now collects, and the run is paid when the reward screen closes.
    Retorno().VideoPago();
    EXPECT_FALSE(Retorno().ver);
    EXPECT_FALSE(Retorno().botaoAds->activeSelf());
    Retorno().FechaReward();
    Retorno().FechaReward();
    EXPECT_EQ(Ouro(), 600);
}

TEST_F(SettlementTest, OfferTypesFollowTheDraw) {
    using T = RetornoGameplay::Tipo;
    const std::vector<std::pair<float, T>> casos{{0.0f, T::ouro},   {0.39f, T::ouro}, {0.4f, T::gemas},
                                                 {0.69f, T::gemas}, {0.7f, T::drone}, {0.949f, T::drone},
                                                 {0.95f, T::bau},   {1.0f, T::bau}};
    for (const auto& [r, tipo] : casos)
        EXPECT_EQ(RetornoGameplay::TipoDaOferta(r), tipo) << r;
    EXPECT_EQ(RetornoGameplay::GetTypeName(1), "drone_currency");
    EXPECT_EQ(RetornoGameplay::GetTypeName(4), "chest");
    EXPECT_EQ(RetornoGameplay::GetTypeName(0), "boost");
    EXPECT_EQ(RetornoGameplay::GetTypeName(9), "boost");
}

// The rating flow, when the results asked for it, runs first: nothing is paid until it ends.
TEST_F(SettlementTest, TheRatingFlowRunsBeforeThePayment) {
    struct Espera : engine::CustomYieldInstruction {
        bool* aberta;
        explicit Espera(bool* a) : aberta(a) {}
        bool keepWaiting() override { return *aberta; }
    };
    bool aberta = true;
    ServicosDoRetorno::avaliacao = [&] { return std::make_shared<Espera>(&aberta); };
    RetornoGameplay::CanShowRatingAfterGameplay = true;
    Jogador();
    Saque(500, 7, 1000);
    SemVideo();
    Menu(true);
    Seconds(1.0);
    EXPECT_EQ(Ouro(), 100);
    EXPECT_FALSE(RetornoGameplay::CanShowRatingAfterGameplay);
    aberta = false;
    Seconds(0.2);
    EXPECT_EQ(Ouro(), 600);
}

// The backup copy alternates on the device preference "backup": missing and 1 copy (then 2), 2 only goes
// back to 1. The copy holds what memory holds, a write still queued included.
TEST_F(SettlementTest, TheBackupIsMadeOnTheFirstMenuStartAndEverySecondOneAfter) {
    auto& prefs = engine::Preferences::Instance();
    Jogador();
    Save().SyncImmediately();
    Menu(false);
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    Seconds(5.1);
    EXPECT_TRUE(std::filesystem::exists(BackupPath()));
    EXPECT_EQ(prefs.GetInt("backup", 0), 2);

    std::filesystem::remove(BackupPath());
    Retorno().Backup();
    EXPECT_EQ(prefs.GetInt("backup", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));

    Save().Save<int32_t>("marca", 7);
    ASSERT_TRUE(Save().syncQueued());
    Retorno().Backup();
    EXPECT_EQ(prefs.GetInt("backup", 0), 2);
    ASSERT_TRUE(std::filesystem::exists(BackupPath()));
    EXPECT_NE(ReadBytes(BackupPath()).find("\"marca\""), std::string::npos);
}

TEST_F(SettlementTest, NoSaveFileNoBackup) {
    Menu(false);
    std::filesystem::remove(SavePath());
    Retorno().Backup();
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("backup"));
}

// An event run ends in the menu with the event's own screen.
TEST_F(SettlementTest, AnEventRunOpensTheEventScreen) {
    Jogador();
    Menu(true, Tipo::Rush);
    ASSERT_EQ(PromptUI::Instance->OpenedPromptsCount(), 1);
    EXPECT_NE(dynamic_cast<ControlaTelaEventos*>(PromptUI::Instance->Top()), nullptr);
}

TEST_F(SettlementTest, AnEventRunOpensTheEventPrompt) {
    engine::Resources::Register("GUI/Prompts/Prompt-Evento",
                                [](engine::GameObject& root) { root.AddComponent<PromptInstance>(); });
    Jogador();
    Menu(true, Tipo::Rush);
    EXPECT_EQ(PromptUI::Instance->OpenedPromptsCount(), 1);
}

}  // namespace
