/*
 * Checks that the tracking step of the boot reports completion once, and that where an explainer
 * is shown it waits for the tap on it. Each row of the table sets the platform, builds the request
 * and its controller on one object and counts completions over the first frames. If the explainer
 * came up, the test then taps through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "game/ads/iOSATTController.h"
#include "sdk/consent/AppTrackingTransparency.h"

namespace {

using IosAppTrackingTransparencySetup::AppTrackingTransparency;

struct Passo {
    const char* nome;
    engine::RuntimePlatform plataforma;
    bool comExplicacao;
    bool explicacaoAparece;  // after the first frames, before any tap
    int concluidosSemToque;
};

class TrackingStepTest : public EngineTest, public testing::WithParamInterface<Passo> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The platform is shared by the whole process, so it is read before a case changes it and
        // put back in TearDown.
        plataforma_ = engine::Application::platform();
    }
    void TearDown() override {
        engine::Application::SetPlatform(plataforma_);
        EngineTest::TearDown();
    }
    engine::RuntimePlatform plataforma_{};
};

// As the boot scene builds it: the request waits for the controller, which alone starts it.
TEST_P(TrackingStepTest, TheStepCompletesOnceAndOnlyAfterTheExplainerWhereThereIsOne) {
    const auto& p = GetParam();
    engine::Application::SetPlatform(p.plataforma);
    auto& passo = engine::GameObject::Create("ATT");
    auto& att = passo.AddComponent<AppTrackingTransparency>();
    att._initializeOnStart = false;
    auto& controlador = passo.AddComponent<iOSATTController>();
    controlador._iosAtt = &att;
    engine::GameObject* explicacao = nullptr;
    if (p.comExplicacao) {
        explicacao = &engine::GameObject::Create("ATTPrompt", false, &passo.transform());
        controlador._iosAttPrompt = explicacao;
    }
    int concluidos = 0;
    // Subscribed before the first frame, so a completion at start-up is counted too.
    att.OnTrackingRequestCompleted.Subscribe([&] { ++concluidos; });

    Frames(3);
    EXPECT_EQ(concluidos, p.concluidosSemToque);
    if (explicacao) {
        EXPECT_EQ(explicacao->activeSelf(), p.explicacaoAparece);
    }
    // The other cases are finished here. This also guards the pointer below, which is null when
    // the row has no explainer.
    if (!p.explicacaoAparece) return;

    controlador.OnClickNextButton();
    EXPECT_FALSE(explicacao->activeSelf());
    Frames(2);
    // An exact 1 also catches a second completion after the tap.
    EXPECT_EQ(concluidos, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, TrackingStepTest,
    testing::Values(Passo{"AndroidCompletesAtOnce", engine::RuntimePlatform::Android, true, false, 1},
                    Passo{"IPhoneShowsTheExplainerFirst", engine::RuntimePlatform::IPhonePlayer, true, true,
                          0},
                    Passo{"IPhoneWithoutAnExplainerAsksStraightAway", engine::RuntimePlatform::IPhonePlayer,
                          false, false, 1}),
    [](const testing::TestParamInfo<Passo>& caso) { return std::string(caso.param.nome); });

}  // namespace
