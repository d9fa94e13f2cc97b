/*
 * Opens the ranking dialog from a fully built menu and checks what the player reads in it. Each
 * screen test first sets the server documents, player data and flags it needs, then calls Menu and
 * Open, and reads the result by object path. Menu obtains trusted time before it loads the scene,
 * so the clock must be set earlier still. The cases cover the group and world tabs, the countdown
 * to the next season, a menu without trusted time, a prize left from last season and the
 * coming-soon balloon.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RankingFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/AbreRanking.h"
#include "game/liveops/ControlaTelaRanking.h"
#include "game/liveops/ControlaTelaTemporada.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/liveops/RankingMenu.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

namespace {

using Rows = std::vector<std::pair<std::string, double>>;
using engine::ui::UiDriver;
// The two seasons are neighbours: kNow is the one running at the fixture's clock, and kLast is the
// one whose prize may still be owed.
const RankingSeason kNow(2025, 52);
const RankingSeason kLast(2025, 51);
// The clone exists only once the dialog has been opened, so paths below it find nothing before
// Open.
constexpr const char* kDialog = "Menu/PromptUI/Holder/Prompt-Ranking(Clone)";

// The menu scene as the game builds it, with the trusted clock object of the boot scene.
class RankingScreenTest : public RankingTest {
  protected:
    void SetUp() override {
        RankingTest::SetUp();
        ServicosDoMenu::Reset();
        // A static outlives the test that set it. It is cleared here so that the coming-soon case
        // can tell that nothing was opened.
        AbreRanking::_openedRankingThisSession = false;
        SaveGame::Instance().Save("tutorial", 100);
        // The prize test adds its gems to this 10.
        SaveGame::Instance().Save("gemas", 10);
        RemoteDefaults::Set({{"show_ranking_button", true}});
    }
    void TearDown() override {
        ServicosDoMenu::Reset();
        RankingTest::TearDown();
    }

    // The menu opens at the device clock `at` with trusted time known unless `offline`.
    void Menu(bool offline = false) {
        if (!offline) {
            ServerTime::Instance().TryConnectingAsync().Forget();
            Frames(3);
            // Three frames let the connection finish. The check stops Menu at once, rather than
            // leaving later checks to fail on a dialog that has no season.
            ASSERT_TRUE(ServerTime::Instance().HasServerTime());
        }
        game::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Menu"));
        if (!offline) {
            // The clock object is created inactive, so Instance is assigned by hand. Offline it is
            // left out, together with the connection above.
            GerenciaTempo::Instance =
                &engine::GameObject::Create("Relogio", false).AddComponent<GerenciaTempo>();
        }
        Frames(10);
    }
    // Taps the real button and gives the opening 60 frames. It does not check that a dialog came
    // up, since the coming-soon case uses it too and expects none.
    void Open() {
        ASSERT_TRUE(UiDriver::Click("Menu/Paginas/Telas/Corrida/Conteudo/Ranking"));
        Frames(60);
    }
    ControlaTelaRanking& Dialog() {
        auto* go = UiDriver::Find(kDialog);
        EXPECT_TRUE(go);
        return *go->GetComponent<ControlaTelaRanking>();
    }
    static std::string Text(const std::string& path) {
        return UiDriver::Text(std::string(kDialog) + "/" + path);
    }

    // The clock is set before Menu, which takes its trusted time from it. The empty server shows
    // that the label needs no ranking document.
    void SeasonLabelAt(const char* now, const char* shown) {
        clock_->SetUtcTicks(Utc(now).Ticks());
        Server(Json::object());
        Menu();
        Open();
        EXPECT_EQ(Text("Container/TemporadaComeca"),
                  engine::Localization::Get("temporadaRecomeca") + " " + shown);
        EXPECT_EQ(Text("Container/QualTemporada"), engine::Localization::Get("temporadaAtual"));
    }

    // Scores fall by 10 a row, so the rows are already in ranking order: p0 has 1000, p1 has 990,
    // p2 has 980, and the last of twenty has 810.
    static Rows Players(int count, int firstScore = 1000) {
        Rows rows;
        for (int i = 0; i < count; ++i)
            rows.emplace_back("p" + std::to_string(i), firstScore - 10 * i);
        return rows;
    }
};

TEST_F(RankingScreenTest, TheGroupTabFillsOneRowADocumentRowAndMarksThePlayersPlace) {
    Rows rows = Players(7);
    // The player is found by public id, not by name on screen or by score. Index 2 is third place,
    // which is what MinhaPos must show.
    rows[2].first = "me";
    Server({{"documents", {{"2025-52", {{"group-1.json", Document(kNow, rows, 1)}}}}}});
    PlayerData::SetRankingPublicId("me");
    Menu();
    Open();
    auto& dialog = Dialog();
    // The dialog has a fixed set of rows. The seven in use sit at x 0 and the spare ones are moved
    // to kFora instead of being hidden.
    for (size_t i = 0; i < dialog.usuarios.size(); ++i)
        EXPECT_EQ(dialog.usuarios[i]->localPosition().x, i < 7 ? 0.0f : ControlaTelaRanking::kFora) << i;
    EXPECT_EQ(Text("Container/MinhaPos"), "3");
    // The prize table counts from 0, so third place reads entry 2.
    EXPECT_EQ(dialog.premioTexto[2]->text(),
              engine::Localization::Get("premio") + ": " + std::to_string(game::kPremiosRanking[2]));
    EXPECT_EQ(Text("Container/SuaClasse"), "0-5");
    EXPECT_FALSE(UiDriver::IsShown(std::string(kDialog) + "/Container/Trava"));
    // On the running season the button to the last one shows and the button back does not; the
    // pending-prize test sees Volta the other way round.
    EXPECT_TRUE(UiDriver::IsShown(std::string(kDialog) + "/Container/Ultima"));
    EXPECT_FALSE(UiDriver::IsShown(std::string(kDialog) + "/Container/Volta"));
}

TEST_F(RankingScreenTest, OtherPlayersNamesShowAsTheyAreWrittenAndAPlayerOutsideTheTopReadsTwentyPlus) {
    Rows rows = Players(20);
    Json document = Document(kNow, rows);
    // A name that looks like a colour tag. If the label read markup, the processed text would lose
    // the bracketed part.
    document["entries"][0]["name"] = "[ff0000]x";
    Server({{"documents", {{"2025-52", {{"global.json", document}}}}}});
    // The lowest listed score is 810, so this player is in none of the twenty rows and the dialog
    // can give no exact place.
    Player(5);  // below all twenty
    Menu();
    Open();
    ASSERT_TRUE(UiDriver::Click(std::string(kDialog) + "/Container/AbaMundial"));
    Frames(60);
    auto& dialog = Dialog();
    EXPECT_TRUE(dialog.nomes[0]->isPlainText());
    EXPECT_EQ(dialog.nomes[0]->processedText(), "[ff0000]x");
    EXPECT_EQ(Text("Container/MinhaPos"), "20+");
    EXPECT_EQ(Text("Container/ClasseAtual"), engine::Localization::Get("classeGlobal"));
    EXPECT_TRUE(UiDriver::IsShown(std::string(kDialog) + "/Container/UltimaMundial"));
}

TEST_F(RankingScreenTest, TheGroupRangeFollowsTheLevel) {
    // Levels 5 and 6 stand on either side of a group boundary, and level 0 shares the first group
    // with 5. The level becomes a group first, and the group then becomes the text.
    const std::pair<int, const char*> cases[] = {{0, "0-5"}, {5, "0-5"}, {6, "6-10"}, {12, "11-15"}};
    for (const auto& [level, range] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(ControlaTelaRanking::FaixaDoGrupo(PlayerData::LevelGroupOf(level)), range);
    }
}

// The label counts one minute more than is left, so it never reads 0.
TEST_F(RankingScreenTest, WithADayAndTwoHoursLeftTheSeasonLabelReadsTwoDays) {
    // The season ends at midnight after January 3, which is 1 day, 2 hours and 1 minute away. A
    // begun day counts as a whole one, so the label reads 2d and not 1d.
    SeasonLabelAt("2026-01-02T21:59:00Z", "2d");
}

TEST_F(RankingScreenTest, With59SecondsLeftTheSeasonLabelReadsOneMinute) {
    // 59 seconds are left; with the added minute that makes 119 seconds, of which one full minute
    // is shown.
    SeasonLabelAt("2026-01-03T23:59:01Z", "1m");
}

TEST_F(RankingScreenTest, WithoutTrustedTimeNothingIsAskedAndTheTabsStay) {
    Menu(true);
    Open();
    EXPECT_EQ(Text("Container/QualTemporada"), "-");
    EXPECT_EQ(Text("Container/TemporadaComeca"), engine::Localization::Get("temporadaRecomeca") + " -");
    EXPECT_FALSE(UiDriver::CanTap(std::string(kDialog) + "/Container/AbaMundial"));
    EXPECT_FALSE(UiDriver::IsShown(std::string(kDialog) + "/Container/Ultima"));
    // Without trusted time the season is unknown, so opening the dialog must not send a single
    // request.
    EXPECT_EQ(Asked(), std::vector<std::string>{});
}

// The player came second last season with the prize still pending. The dialog then opens on that
// season by itself, with the prize prompt over it.
TEST_F(RankingScreenTest, APendingPrizeOpensLastSeasonAndPaysThePlacesGems) {
    Rows rows = Players(5);
    rows[1].first = "me";
    Server({{"documents", {{"2025-51", {{"group-1.json", Document(kLast, rows, 1)}}}}}});
    PlayerData::SetRankingPublicId("me");
    PlayerData::SetRankingSeasonPendingReward(kLast);
    PlayerData::SetRankingLastSeasonRewarded(kLast);
    // The same score as the second row of the document, 1000 - 10, and the number the prize prompt
    // must show.
    PlayerData::SetRankingScorePrevious(990);
    Menu();
    Open();
    EXPECT_EQ(Text("Container/QualTemporada"), engine::Localization::Get("ultimaTemporada"));
    EXPECT_TRUE(UiDriver::IsShown(std::string(kDialog) + "/Container/Volta"));
    ASSERT_TRUE(Prompt::Instance->aberto());
    // The prompt cannot be dismissed while the prize is waiting; collecting it is the way out.
    EXPECT_FALSE(Prompt::Instance->podeFechar);
    const std::string prize = "Menu/Prompt/Container/Tela/Temporada";
    EXPECT_EQ(UiDriver::Text(prize + "/Posicao"), "2");
    EXPECT_EQ(UiDriver::Text(prize + "/Premio/MeuPremio"), std::to_string(game::kPremiosRanking[1]));
    EXPECT_EQ(UiDriver::Text(prize + "/Varsk"), "990");

    ASSERT_TRUE(UiDriver::Click(prize + "/Premio/Recolher"));
    Frames(120);
    // Second place reads entry 1 of the table, added to the 10 gems saved in SetUp.
    EXPECT_EQ(SaveGame::Instance().Load("gemas", 0), 10 + game::kPremiosRanking[1]);
    // Clearing the pending season is what keeps the prize from being offered again at the next
    // opening.
    EXPECT_FALSE(PlayerData::RankingSeasonPendingReward().IsValid());
    EXPECT_FALSE(Prompt::Instance->aberto());
}

TEST_F(RankingScreenTest, ComingSoonPopsTheBalloonInsteadOfTheDialog) {
    // Both flags are on, which shows that coming soon wins over the flag that shows the button.
    RemoteDefaults::Set({{"is_ranking_coming_soon", true}, {"show_ranking_button", true}});
    Menu();
    Open();
    EXPECT_FALSE(UiDriver::Find(kDialog));
    EXPECT_TRUE(UiDriver::IsShown("Menu/Paginas/Telas/Corrida/Conteudo/Ranking/EmBreve/Texto"));
    EXPECT_FALSE(AbreRanking::_openedRankingThisSession);
}

}  // namespace
