/*
 * Checks the ladder of three free videos: each call of Evolui() pays the current rung, saves the
 * progress in "adsVistos" and redraws the rungs. The wallets are real components working on the
 * save, while opening the chest is a hook that only counts. A test writes its saved values first
 * and then calls Escada(), because the ladder takes its progress from the save when it starts.
 * Degraus() turns the drawn rungs into a short string that can be compared in one step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/ads/ControlaTelaAdsBau.h"
#include "game/ads/ServicosDeAds.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "tests/game/foundation/SaveFolderFixture.h"

namespace {

using engine::GameObject;

// The ladder with its three rungs, the three wallets and a stand-in for the free chest.
class LadderTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        ServicosDeAds::Reset();
        // The hook captures the fixture, so TearDown() resets the hooks before the fixture goes
        // away.
        ServicosDeAds::abreBau = [this] { ++abertos_; };
    }
    void TearDown() override {
        ServicosDeAds::Reset();
        SaveFolderTest::TearDown();
    }
    // The wallets come first, so they exist when a rung pays. A number of rungs below three gives
    // the short list that the last test needs.
    ControlaTelaAdsBau& Escada(int degraus = 3) {
        for (const char* w : {"Ouro", "Gemas", "Drone"}) {
            auto& go = GameObject::Create(w);
            if (std::string(w) == "Ouro") go.AddComponent<ControlaOuro>();
            if (std::string(w) == "Gemas") go.AddComponent<ControlaGemas>();
            if (std::string(w) == "Drone") go.AddComponent<ControlaDroneCells>();
        }
        // Created inactive and switched on only after the wiring below, so the component does not
        // wake with empty lists and unset references.
        auto& go = GameObject::Create("AdsBau", false);
        auto& e = go.AddComponent<ControlaTelaAdsBau>();
        e.corAtual = engine::Color(1, 0.8f, 0.2f, 1);
        e.corVisto = engine::Color(0.4f, 0.8f, 0.4f, 1);
        for (int i = 0; i < degraus; ++i) {
            auto& degrau = GameObject::Create("Degrau" + std::to_string(i), true, &go.transform());
            e.checks.push_back(&GameObject::Create("Check", false, &degrau.transform()));
            e.numeros.push_back(
                &GameObject::Create("Numero", true, &degrau.transform()).AddComponent<engine::ui::Label>());
            e.fundos.push_back(&degrau.AddComponent<engine::ui::Sprite>());
        }
        e.premio1 = 150;
        e.premio4 = 2;
        e.premio5 = 20;
        e.premio6 = 5;
        e.botaoVer = &GameObject::Create("BotaoVer", true, &go.transform());
        e.cronometroPequeno = &GameObject::Create("CronometroPequeno", true, &go.transform());
        e.cronometroGrande = &GameObject::Create("CronometroGrande", false, &go.transform());
        e.prompt = &go;
        go.SetActive(true);
        Frame();
        return e;
    }
    // Watched: check shown and number hidden; next: its background in corAtual.
    std::string Degraus(const ControlaTelaAdsBau& e) const {
        // A rung counts as watched only if its check is shown and its number is hidden; a
        // half-updated rung gives another character. One video watched out of three reads "v>.".
        std::string s;
        for (size_t i = 0; i < e.checks.size(); ++i) {
            if (e.checks[i]->activeSelf() && !e.numeros[i]->gameObject().activeSelf())
                s += 'v';
            else if (e.fundos[i]->color() == e.corAtual)
                s += '>';
            else
                s += '.';
        }
        return s;
    }
    SaveGame& Save() { return SaveGame::Instance(); }
    int abertos_ = 0;
};

TEST_F(LadderTest, TheRungsShowTheSavedProgressAndABadValueIsClamped) {
    const struct {
        int vistos;
        const char* degraus;
        bool ver;
        bool aviso;
    } casos[] = {{0, ">..", true, false},  {1, "v>.", true, false}, {2, "vv>", true, false},
                 {3, "vvv", false, false}, {7, "vvv", false, true}, {-4, ">..", true, true}};
    // A count outside 0 to 3 is brought to the nearer end: 7 shows three watched rungs and -4
    // shows none. The button gives way to the large timer exactly when the ladder is complete.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vistos);
        TearDown();
        SetUp();
        Save().Save<int32_t>("adsVistos", c.vistos);
        auto& e = Escada();
        EXPECT_EQ(Degraus(e), c.degraus);
        EXPECT_EQ(e.botaoVer->activeSelf(), c.ver);
        EXPECT_EQ(e.cronometroGrande->activeSelf(), !c.ver);
        // The message must carry the value as it was saved, not the clamped one, so the log still
        // tells what was wrong.
        bool avisou = false;
        for (const auto& r : log_->Records())
            avisou = avisou ||
                     r.message == "CONTROLATELAADSBAU: adsVistos " + std::to_string(c.vistos) + " NAO EXISTE";
        EXPECT_EQ(avisou, c.aviso);
    }
}

TEST_F(LadderTest, EachWatchedVideoPaysTheNextRungAndTheThirdOpensTheChest) {
    Save().Save<int32_t>("ouro", 100);
    auto& e = Escada();
    // The first rung adds premio1 to the wallet: 100 + 150 = 250.
    e.Evolui();
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 250);
    EXPECT_EQ(Degraus(e), "v>.");
    e.Evolui();
    // The second rung pays two wallets. The boosters go from the default 5 to 7 with premio4 = 2,
    // and the gems from nothing to 5.
    EXPECT_EQ(Save().Load<int32_t>("qtdBoosterDunveld", 0), 7) << "a missing key starts at 5";
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), 5);
    EXPECT_EQ(Save().Load<int32_t>("adsVistos", 0), 2);
    EXPECT_EQ(Degraus(e), "vv>");
    e.Evolui();
    // The last rung opens the chest once and hides the prompt. The progress stays at 3, so the
    // ladder remains complete after this.
    EXPECT_EQ(abertos_, 1);
    EXPECT_FALSE(e.prompt->activeSelf());
    EXPECT_EQ(Save().Load<int32_t>("adsVistos", 0), 3);
}

// With two rungs the valid indexes are 0 and 1, while a saved progress of 2 makes index 2 the next
// one. It has to be reported rather than read past the end of the lists.
TEST_F(LadderTest, AShortRungListIsLoggedInsteadOfRead) {
    Save().Save<int32_t>("adsVistos", 2);
    Escada(2);
    bool avisou = false;
    for (const auto& r : log_->Records())
        avisou = avisou || r.message == "CONTROLATELAADSBAU: degrau 2 NAO EXISTE";
    EXPECT_TRUE(avisou);
}

}  // namespace
