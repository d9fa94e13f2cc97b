/*
 * Runs the video search panel against a provider the test controls by hand, checking when the
 * search turns slow, fails or requests the video. The panel needs a live bridge: Setup() hands it
 * a placement and two callbacks, Abrir() starts the polling, and each frame may then change its
 * state. A poll that finds a video runs the first callback and asks for the video, and the close
 * of that video comes back through the bridge to run the second. The last test drives the menu
 * variant, whose search starts and stops with the events of the surrounding Prompt frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "game/ads/BuscaAd.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/ui/Prompt.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using engine::GameObject;

class BuscaAdTest : public BridgeTest {
  protected:
    void SetUp() override {
        BridgeTest::SetUp();
        auto& go = GameObject::Create("BuscaAd", false);
        busca_ = &go.AddComponent<BuscaAd>();
        busca_->labelMensagem =
            &GameObject::Create("Mensagem", true, &go.transform()).AddComponent<engine::ui::Label>();
        busca_->animacao = &GameObject::Create("Animacao", true, &go.transform());
        busca_->imagemFalhou = &GameObject::Create("Falhou", false, &go.transform());
    }
    // The time scale is global to the engine, so the paused case would slow whatever runs next if
    // it were not put back to 1 here.
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        BridgeTest::TearDown();
    }
    // Starts from the full defaults and replaces one key, so a case differs from the normal
    // configuration in that value alone.
    void Remote(const char* chave, int32_t valor) {
        auto valores = ::RemoteConfig::BuildDefaults();
        (*valores)[chave] = valor;
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(valores);
    }
    // No video of any kind until the test says so.
    void SemVideo() {
        // provider_ is null until the manager has been made, so call this after Ponte(). Taking
        // the calls discards what start-up recorded, and later checks see only what the panel
        // asked for.
        provider_->rewardedReady = false;
        provider_->interstitialReady = false;
        provider_->TakeCalls();
    }
    BuscaAd* busca_ = nullptr;
};

TEST_F(BuscaAdTest, ThePollOnRealTime) {
    // A step of 1/8 s is exact in binary, so adding it up 128 times to reach 16 s brings no
    // rounding and the times can be compared with plain equality.
    constexpr double kPasso = 0.125;  // whole frames for every wait of the table
    const struct Caso {
        const char* nome;
        const char* chave;  // a remote value that differs from the defaults, or none
        int32_t valor;
        float escala;
        // With 7.2 the flag goes up in the step at t = 7.25, the first one not before it, and the
        // search picks it up at its next half-second poll, 7.5.
        double prontoEm;  // when a video fills; < 0: never
        std::optional<double> lento, mostrado, falhou;
    } casos[] = {
        {"defaults", nullptr, 0, 1.0f, 7.2, 6.0, 7.5, std::nullopt},
        {"nothing fills", nullptr, 0, 1.0f, -1, 6.0, std::nullopt, 15.0},
        {"time-out 0 fails at once", "rewarded_ad_search_timeout_ms", 0, 1.0f, 0.0, std::nullopt,
         std::nullopt, 0.0},
        {"slow above the time-out", "rewarded_ad_search_slow_threshold_ms", 20000, 1.0f, -1, std::nullopt,
         std::nullopt, 15.0},
        {"interval 0 takes 500 ms", "rewarded_ad_search_poll_interval_ms", 0, 1.0f, 7.2, 6.0, 7.5,
         std::nullopt},
        {"a paused run does not slow it", nullptr, 0, 0.2f, 7.2, 6.0, 7.5, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh fixture. The calls stay balanced because the test framework made
        // the first SetUp() and will make the last TearDown().
        TearDown();
        SetUp();
        if (c.chave) Remote(c.chave, c.valor);
        Ponte();
        SemVideo();
        engine::Time::setTimeScale(c.escala);
        int abertos = 0;
        busca_->Setup(
            ControlaAds::kResurrect, [&] { ++abertos; }, [] {});
        busca_->Abrir();
        EXPECT_EQ(ControlaAds::Instance->controleBuscaAd.get(), busca_);
        std::optional<double> lento, mostrado, falhou;
        // A time-out of 0 fails inside Abrir(), before the first frame, so the loop, which begins
        // at 0.125, would record it too late.
        if (busca_->currentState == BuscaAd::State::Failed) falhou = 0.0;
        for (double t = kPasso; t <= 16.0 + 1e-9; t += kPasso) {
            if (c.prontoEm >= 0 && t >= c.prontoEm) provider_->rewardedReady = true;
            Frame(kPasso);
            if (!lento && busca_->currentState == BuscaAd::State::Slow) lento = t;
            if (!falhou && busca_->currentState == BuscaAd::State::Failed) falhou = t;
            // The calls are emptied on every frame, so a match gives the frame of the request
            // itself.
            const auto chamadas = provider_->TakeCalls();
            if (!mostrado && !chamadas.empty() && chamadas.back() == "show rewarded resurrect") mostrado = t;
        }
        EXPECT_EQ(lento, c.lento);
        EXPECT_EQ(mostrado, c.mostrado);
        EXPECT_EQ(falhou, c.falhou);
        EXPECT_EQ(abertos, c.mostrado ? 1 : 0) << "the caller's callback runs just before the request";
        if (c.falhou) {
            EXPECT_EQ(busca_->labelMensagem->text(), engine::Localization::Get("ad_search_failed"));
            EXPECT_TRUE(busca_->imagemFalhou->activeSelf());
            EXPECT_FALSE(busca_->animacao->activeSelf());
        }
        // A zero interval has to fall back and also leave a log record that names the key, so a
        // bad remote value can be noticed.
        if (std::string(c.nome) == "interval 0 takes 500 ms") {
            EXPECT_TRUE([&] {
                for (const auto& r : log_->Records())
                    if (r.message.find("rewarded_ad_search_poll_interval_ms") != std::string::npos)
                        return true;
                return false;
            }());
        }
    }
}

// Opening without a bridge must fail at once and leave no poll running. The same panel can then be
// set up again and searches normally, so a failure is not final.
TEST_F(BuscaAdTest, WithoutTheBridgeThePanelFailsAndTheBridgeClosesItWithTheVideo) {
    busca_->Abrir();
    EXPECT_EQ(busca_->currentState, BuscaAd::State::Failed) << "no bridge: nothing to wait for";
    EXPECT_FALSE(busca_->Polling());

    Ponte();
    SemVideo();
    int fechados = 0;
    busca_->Setup(
        ControlaAds::kResurrect, [] {}, [&] { ++fechados; });
    busca_->Abrir();
    EXPECT_EQ(busca_->currentState, BuscaAd::State::Searching);
    EXPECT_EQ(busca_->labelMensagem->text(), engine::Localization::Get("searching"));
    provider_->rewardedReady = true;
    // Half a second reaches the poll that finds the video. Opening and closing are then reported
    // by hand, and the panel must be closed and released by the bridge without a further frame.
    Frame(0.5);
    Frame(0.01);
    provider_->RewardedOpened();
    provider_->RewardedClosed();
    EXPECT_EQ(fechados, 1);
    EXPECT_FALSE(ControlaAds::Instance->controleBuscaAd);
    EXPECT_FALSE(busca_->Polling());
}

TEST_F(BuscaAdTest, TheMenuPanelBindsOnceToTheFrameAndItsCloseRunsTheCallerOnce) {
    auto& quadroGo = GameObject::Create("Prompt");
    auto& quadro = quadroGo.AddComponent<Prompt>();
    quadro.colecaoPrompts = &GameObject::Create("Colecao").transform();
    Frame();
    auto& go = GameObject::Create("BuscaAdPrompt", false, quadro.colecaoPrompts.get());
    auto& menu = go.AddComponent<BuscaAdPrompt>();
    Ponte();
    SemVideo();
    int fechados = 0;
    // The second Setup() must not add a second set of handlers, or one close of the frame would
    // run the caller's callback twice.
    for (int i = 0; i < 2; ++i)
        menu.Setup(
            ControlaAds::kGameOver, [] {}, [&] { ++fechados; });
    EXPECT_EQ(quadro.AoAbrir.size(), 1u);
    EXPECT_EQ(quadro.AoIniciarFechar.size(), 1u);
    EXPECT_EQ(quadro.AoTerminarFechar.size(), 1u);
    quadro.Abrir(go.transform(), "ad_search_searching", 600, false);
    EXPECT_TRUE(menu.Polling()) << "the frame's opening starts the search";
    menu.FecharAnimado();
    EXPECT_FALSE(menu.Polling()) << "polling stops when the frame starts closing";
    EXPECT_EQ(fechados, 0);
    // The closing animation needs several frames. The callback waits for its end, and the handlers
    // are removed by then, so a later opening of the shared frame does not reach this panel.
    Frames(30);
    EXPECT_EQ(fechados, 1);
    EXPECT_EQ(quadro.AoAbrir.size(), 0u);
    menu.Fechar();  // the bridge's close after the frame is gone
    EXPECT_EQ(fechados, 1);
}

}  // namespace
