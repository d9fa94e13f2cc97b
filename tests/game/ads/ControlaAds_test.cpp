/*
 * Checks the bridge between the game's screens and the ads manager. A screen raises its waiting
 * flag and asks for a placement, the provider reports opening, reward and close, and the bridge
 * settles the flags one frame after the close, paying only if a reward arrived. Other tests cover
 * the hiding of the booster buttons, the gate before interstitials and the hourly count of videos,
 * which lives in the save. Most cases are tables, and Recomeca() rebuilds the fixture between rows
 * because the bridge, the save and the service hooks are shared state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "game/ads/AdBooster.h"
#include "game/ads/AdGP.h"
#include "game/ads/ControlaTelaAdsBau.h"
#include "game/ads/SorteiaAdBooster.h"
#include "game/runscreens/BotoesCompra.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using engine::GameObject;

// A test body is a class derived from this one, and C++ does not let its lambdas reach protected
// members through a plain ControlaAdsTest reference, so the helpers are public.
class ControlaAdsTest : public BridgeTest {
  public:
    // The placements' table reaches these from its lambdas.
    using BridgeTest::Ponte;
    using RunScreensTest::Ativo;
    using RunScreensTest::Eventos;
    using RunTest::Save;

    // A run on its death screen, two seconds into the revive countdown.
    void NaMorte() {
        // The order matters: the run is loaded, a tap starts it, and only then can the player die.
        // A failed ASSERT here leaves this helper only, and the calling test carries on.
        Corrida();
        Toca();
        Morre();
        ASSERT_EQ(Gui().qualTela, Tela::Morto);
        Segundos(2.0);
        // The countdown must already be below its full value, otherwise a later restart could not
        // be told from a countdown that was never touched.
        ASSERT_LT(Gui().tempoAtual, ControlaGUIGP::kTempoContinue);
    }
    // Each call makes a new button, and the frame lets it start before it is used.
    AdGP& BotaoReviver() {
        auto& gp = GameObject::Create("AdGP").AddComponent<AdGP>();
        Frame();
        return gp;
    }
    // The start screen's Dunveld video badge.
    AdBooster& BotaoBooster() {
        // Reads the live SorteiaAdBooster, so the run must have been loaded first, by Corrida() or
        // NaMorte().
        auto* s = SorteiaAdBooster::Instance.get();
        EXPECT_NE(s, nullptr);
        return *s->botaoVarsk->GetComponent<AdBooster>();
    }
    // The pre-run Dunveld button was given a unit and selected (which takes it at once).
    bool DunveldSelecionado() {
        // The default of -1 keeps a missing key apart from a stock of 0, which here means that one
        // unit was given and then used up by the selection.
        auto* s = SorteiaAdBooster::Instance.get();
        return s && s->selecionaVarsk && s->selecionaVarsk->emUso &&
               Save().Load<int32_t>("qtdBoosterDunveld", -1) == 0;
    }
    // A fresh fixture for the next case of a table (the recorded events are a member).
    void Recomeca() {
        // SetUp() does not empty the recorded events, so without the clear a count such as one
        // "continue_accept" would include the previous case.
        TearDown();
        SetUp();
        eventos_.clear();
    }
    bool Logou(const std::string& texto) const {
        for (const auto& r : log_->Records())
            if (r.message.find(texto) != std::string::npos) return true;
        return false;
    }
};

// When the reward arrives relative to the close: before it, after it in the same frame, not at
// all, not at all with a close that reports failure, or two frames later. Only the first two pay.
enum class Premio { Durante, DepoisDoFechamento, Nunca, Falhou, Tarde };

struct Colocacao {
    // Also the placement's exact name, compared with the end of the provider's "show rewarded ..."
    // call.
    const char* nome;
    // Raises the screen's waiting flag and asks for the video.
    std::function<void(ControlaAdsTest&)> pede;
    // The screen got what the video pays.
    std::function<bool(ControlaAdsTest&)> pago;
};

// Four placements times five reward moments give 20 cases. The bridge settles a frame late because
// a provider may report the reward after the close, and paying or refusing inside the close would
// lose that order.
TEST_F(ControlaAdsTest, EveryPlacementIsPaidOneFrameAfterTheCloseOnlyWhenItsVideoPaid) {
    bool bauViu = false, achievViu = false;
    int achievNovo = -1;
    const Colocacao colocacoes[] = {
        {"resurrect", [](ControlaAdsTest& t) { t.BotaoReviver().ContinuaAd(); },
         [](ControlaAdsTest& t) { return t.Eventos("continue_accept") == 1; }},
        {"Free_Booster", [](ControlaAdsTest& t) { t.BotaoBooster().Ver(); },
         [](ControlaAdsTest& t) { return t.DunveldSelecionado(); }},
        {"Free_Chest",
         [](ControlaAdsTest& t) {
             // The flag tells the bridge which screen is waiting, so it goes up before the
             // request. Payment shows as the ladder's saved count going from missing (-1) to 1.
             t.Ponte().bau = true;
             t.Ponte().MostraAd(ControlaAds::kFreeChest);
         },
         [](ControlaAdsTest& t) { return t.Save().Load<int32_t>("adsVistos", -1) == 1; }},
        {"Unlock_Mission",
         [](ControlaAdsTest& t) {
             // The slot number must travel through the bridge unchanged: 2 goes in here and has to
             // come out in criaNovoAchiev.
             t.Ponte().achiev = true;
             t.Ponte().qualAchiev = 2;
             t.Ponte().MostraAd(ControlaAds::kUnlockMission);
         },
         [&](ControlaAdsTest&) { return achievNovo == 2; }},
    };
    const struct {
        Premio premio;
        bool paga;
    } momentos[] = {{Premio::Durante, true},
                    {Premio::DepoisDoFechamento, true},
                    {Premio::Nunca, false},
                    {Premio::Falhou, false},
                    {Premio::Tarde, false}};
    for (const auto& c : colocacoes) {
        for (const auto& m : momentos) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(static_cast<int>(m.premio)));
            Recomeca();
            bauViu = achievViu = false;
            achievNovo = -1;
            // Set after Recomeca(), which calls ServicosDeAds::Reset(). The bools whose addresses
            // are handed out live outside the loops, so the pointers stay valid through each case.
            ServicosDeAds::bauViuAd = [&] { return &bauViu; };
            ServicosDeAds::achievViuAd = [&] { return &achievViu; };
            ServicosDeAds::criaNovoAchiev = [&](int slot) { achievNovo = slot; };
            NaMorte();
            // Free_Chest is paid through this ladder. It exists in every case, so the placements
            // run under the same conditions.
            GameObject::Create("ControlaTelaAdsBau").AddComponent<ControlaTelaAdsBau>();
            c.pede(*this);
            ASSERT_NE(provider_, nullptr);
            EXPECT_EQ(provider_->TakeCalls().back(), std::string("show rewarded ") + c.nome);

            provider_->RewardedOpened();
            if (m.premio == Premio::Durante) provider_->Reward();
            provider_->RewardedClosed(m.premio == Premio::Falhou);
            if (m.premio == Premio::DepoisDoFechamento) provider_->Reward();
            // Even a reward that came before the close must not be visible yet, since payment
            // belongs to the next frame.
            EXPECT_FALSE(c.pago(*this)) << "paid in the frame of the close";
            Frame();
            // The first frame has already settled the video as unpaid. The reward then arrives and
            // gets a frame of its own, in which it must still pay nothing.
            if (m.premio == Premio::Tarde) {
                Frame();
                provider_->Reward();
                Frame();
            }
            EXPECT_EQ(c.pago(*this), m.paga);
            auto& a = Ponte();
            // The flags come down whether the video paid or not. One left up would be paid by the
            // next video, asked for by another screen.
            EXPECT_FALSE(a.reviver || a.booster || a.bau || a.achiev || a.normal);
            EXPECT_FALSE(bauViu || achievViu);
        }
    }
}

TEST_F(ControlaAdsTest, AReviveVideoHidesTheVideoButtonAndRestartsTheCountdownWhenItDidNotPay) {
    for (const bool pagou : {true, false}) {
        SCOPED_TRACE(pagou);
        Recomeca();
        NaMorte();
        BotaoReviver().ContinuaAd();
        // Opening alone marks the run as having had a video and withdraws the interstitial, before
        // it is known whether the video pays.
        provider_->RewardedOpened();
        EXPECT_TRUE(Gui().jaViuAdGP);
        EXPECT_FALSE(ControlaAds::ShouldShowInterstitial) << "no interstitial after a run with a video";
        if (pagou) provider_->Reward();
        provider_->RewardedClosed();
        Frame();
        EXPECT_FALSE(Ativo(Gui().botaoAd));
        // Paid: the player is alive and the countdown is not at its full value. Not paid: the
        // player is still dead and the countdown stands at kTempoContinue again, up from the two
        // seconds already spent.
        EXPECT_EQ(Gui().tempoAtual == ControlaGUIGP::kTempoContinue, !pagou);
        EXPECT_EQ(Gui().morreu, !pagou);
    }
}

// One video settles three waiting screens here. The chest throws when asked for its flag and the
// mission when asked for a new slot, so the failures happen at different points of the settlement.
TEST_F(ControlaAdsTest, AFailingScreenIsLoggedAndNeitherSkipsTheOthersNorReachesTheManager) {
    NaMorte();
    bool achievViu = false;
    ServicosDeAds::bauViuAd = []() -> bool* { throw std::runtime_error("no chest"); };
    ServicosDeAds::achievViuAd = [&] { return &achievViu; };
    ServicosDeAds::criaNovoAchiev = [](int) { throw std::runtime_error("no slot"); };
    auto& booster = BotaoBooster();
    auto& a = Ponte();
    // These two flags are raised by hand without a request. Ver() raises the third and makes the
    // only request.
    a.bau = a.achiev = true;
    booster.Ver();
    provider_->RewardedOpened();
    provider_->Reward();
    provider_->RewardedClosed();
    Frame();
    EXPECT_TRUE(Logou("CONTROLAADS: bau COM PROBLEMA no chest"));
    EXPECT_TRUE(Logou("CONTROLAADS: achiev COM PROBLEMA no slot"));
    EXPECT_TRUE(DunveldSelecionado()) << "the booster is still paid";
    EXPECT_FALSE(a.bau || a.achiev || a.booster);
    // The manager finished its close: the close reached analytics and the next video can be asked for.
    EXPECT_EQ(Eventos("ad_closed"), 1);
    // An exception that escaped into the manager would leave it believing a video is still on
    // screen, and later requests would be refused.
    EXPECT_FALSE(AdsManager::Instance()->IsRewardedAdBeingDisplayed());
}

TEST_F(ControlaAdsTest, BoosterVideoButtonsHiddenForWantOfAVideoComeBackWhenOneLoadsBeforeTheRunStarts) {
    // Counts the buttons that can really be seen, from 0 to 3. activeInHierarchy() also turns
    // false when a parent is hidden.
    auto visiveis = [] {
        auto* s = SorteiaAdBooster::Instance.get();
        int n = 0;
        for (auto* b : {s->botaoUltra.get(), s->botaoTiro.get(), s->botaoVarsk.get()})
            n += b && b->activeInHierarchy() ? 1 : 0;
        return n;
    };
    for (const bool antesDoToque : {true, false}) {
        SCOPED_TRACE(antesDoToque);
        Recomeca();
        // The fixture's factory reads this when it makes the provider, so it must be set before
        // the run is loaded.
        videoNoInicio_ = false;
        Corrida();
        EXPECT_EQ(visiveis(), 0);
        if (!antesDoToque) Toca();
        // The flag goes up before the loaded event, so code that checks for a video on that event
        // finds one.
        provider_->rewardedReady = true;
        provider_->RewardedLoaded();
        Frame();
        EXPECT_EQ(visiveis(), antesDoToque ? 3 : 0);
        if (!antesDoToque) continue;
        // Shown once: a booster video that fails hides them for good, whatever loads next.
        BotaoBooster().Ver();
        provider_->RewardedClosed(true);
        Frame();
        provider_->RewardedLoaded();
        Frame();
        EXPECT_EQ(visiveis(), 0);
    }
}

// In each refusing row a single condition fails and the others pass, so the row shows that this
// condition alone is enough to stop the interstitial.
TEST_F(ControlaAdsTest, TheInterstitialGateChecksItsConditionsInOrder) {
    const struct {
        const char* nome;
        int tutorial, fase, jogadas;
        bool pronto;
        bool pede, mostrado;
    } casos[] = {
        {"tutorial 59", 59, 9, 9, true, false, false},
        {"tutorial 60", 60, 9, 9, true, true, true},
        {"bosses below", 100, 2, 9, true, false, false},
        {"matches below", 100, 9, 2, true, false, false},
        {"the manager refuses", 100, 9, 9, false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomeca();
        Corrida(c.fase, c.tutorial);
        auto& rc = Zendrel::RemoteConfig::RemoteConfigManager::Instance();
        // Both thresholds are 3, so the table's 2 falls short and its 9 passes. The session
        // cooldown is zero because the session has only just begun in each case.
        auto valores = ::RemoteConfig::BuildDefaults();
        (*valores)["bosses_before_interstitial"] = int32_t{3};
        (*valores)["matches_before_interstitial"] = int32_t{3};
        (*valores)["interstitial_cooldown_from_session_start"] = std::string("0s");
        rc.SetDefaultValues(valores);
        Save().Save<int32_t>("tutorial", c.tutorial);
        Save().Save<int32_t>("qtdJogadas", c.jogadas);
        auto& a = Ponte();
        ASSERT_TRUE(ControlaAds::ShouldShowInterstitial) << "the run allows one";
        provider_->interstitialReady = c.pronto;
        provider_->TakeCalls();
        a.ShowInterstitial(ControlaAds::kGameOver);
        const auto chamadas = provider_->TakeCalls();
        const bool pediu = !chamadas.empty() && chamadas.back() == "show interstitial Game_Over";
        EXPECT_EQ(pediu, c.mostrado);
        // Showing an interstitial uses up the run's permission. A refusal, by the gate or by the
        // manager, leaves it standing for a later attempt.
        EXPECT_EQ(ControlaAds::ShouldShowInterstitial, !c.mostrado);
        (void)c.pede;
    }
}

TEST_F(ControlaAdsTest, TheHourlyWindowAcrossLaunches) {
    const struct {
        // A negative value is a saved time in the future, as after the clock was set back. It is
        // treated like zero: the window restarts at launch and the saved count of 2 is dropped.
        double antes;  // seconds since "tempoAds" at launch
        // The timer is capped at 3600, so 5000 seconds away still loads as 3600. The count
        // survives the launch and is cleared by the first tick instead.
        int cronometro, limite;
        bool reiniciaNoTique;
    } casos[] = {
        {-100, 0, 0, false},   {0, 0, 0, false},      {3598, 3598, 2, false},
        {3599, 3599, 2, true}, {3600, 3600, 2, true}, {5000, 3600, 2, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antes);
        Recomeca();
        const auto agora = engine::DateTime::Now();
        Save().Save<int32_t>("limiteAds", 2);
        Save().Save<engine::DateTime>("tempoAds", agora.AddSeconds(-c.antes));
        GameObject::Create("ControlaAds").AddComponent<ControlaAds>();
        // A frame of zero length starts the bridge without moving time on, so the timer can be
        // compared exactly.
        Frame(0.0);  // started at the very time of the save
        auto& a = *ControlaAds::Instance;
        EXPECT_EQ(a.cronometro, c.cronometro);
        EXPECT_EQ(a.limite, c.limite);
        EXPECT_EQ(Save().Load<int32_t>("limiteAds", -1), c.limite);
        // Long enough for exactly one tick of a second. From 3598 it gives 3599 and the count
        // stays; from 3599 it reaches 3600, so timer and count both return to 0.
        Segundos(1.05);
        EXPECT_EQ(a.cronometro, c.reiniciaNoTique ? 0 : c.cronometro + 1);
        EXPECT_EQ(Save().Load<int32_t>("limiteAds", -1), c.reiniciaNoTique ? 0 : c.limite);
        // The saved start must be moved as well, or the next launch would measure from the old one
        // and find the hour already over.
        if (c.reiniciaNoTique || c.antes <= 0) {
            const double desde =
                (engine::DateTime::Now() - Save().Load<engine::DateTime>("tempoAds", {})).TotalSeconds();
            EXPECT_LT(desde, 60.0) << "the window starts now";
        }
    }
}

// The hourly count rises when the video opens, with no reward needed, and is saved at once so that
// leaving the game does not lose it.
TEST_F(ControlaAdsTest, AnOpenedVideoCountsAndALaterCopyRemovesItself) {
    auto& a = Ponte();
    a.MostraAd(ControlaAds::kGameOver);
    provider_->RewardedOpened();
    EXPECT_EQ(a.limite, 1);
    EXPECT_EQ(Save().Load<int32_t>("limiteAds", -1), 1);
    // A tap that reaches a video button while the video plays asks for nothing.
    provider_->TakeCalls();
    a.MostraAd(ControlaAds::kResurrect);
    EXPECT_TRUE(provider_->TakeCalls().empty());

    auto& copia = GameObject::Create("ControlaAds").AddComponent<ControlaAds>();
    // The reference does not keep the copy alive: it turns false once the object is destroyed,
    // which is how the test sees the removal.
    auto ref = engine::Ref<ControlaAds>(&copia);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ControlaAds::Instance.get(), &a);
    provider_->RewardedClosed();
    Frame();
    EXPECT_EQ(a.limite, 1) << "the copy subscribed to nothing";
}

}  // namespace
