/*
 * Checks how a zero-based boss index becomes a games-service achievement report. The first test
 * reads the shipped identifier list and probes a shortened one. The second follows reports through
 * the service, which journals a call at once but answers it, and stores its progress, only after
 * frames have run, so frames are stepped before stored progress is checked.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/bosses/ConquistasChefes.h"
#include "tests/game/bosses/BossesFixture.h"

namespace {

class ConquistasChefesTest : public BossesTest {};

TEST_F(ConquistasChefesTest, TheShippedRecordNamesTenBossesAndAShortOneIsChecked) {
    const auto record = engine::Settings::Load<ConquistasChefes>(ConquistasChefes::kName);
    ASSERT_EQ(record.chefes.size(), 10u);
    EXPECT_EQ(record.Identificador(0), "brimvale.achievement.boss_01");
    EXPECT_EQ(record.Identificador(9), "brimvale.achievement.boss_10");
    ConquistasChefes curto;
    curto.chefes = {"a", ""};
    EXPECT_EQ(curto.Identificador(0), "a");
    // The list holds two entries, so -1 falls before it, 2 is one past its end and 10 is far
    // outside; such a lookup yields nullopt and, as checked below for 10, an Info line in the log.
    for (int chefe : {-1, 1, 2, 10}) {
        SCOPED_TRACE(chefe);
        EXPECT_EQ(curto.Identificador(chefe), std::nullopt);
    }
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "CONQUISTASCHEFES: chefes[10] NAO EXISTE"));
}

TEST_F(ConquistasChefesTest, TheReportIsJournaledAndKeptOnlyForASignedInPlayer) {
    ConquistasChefes::Reporta(4);
    EXPECT_EQ(Journaled("gamesService.report_progress"), 1);
    EXPECT_EQ(games_->AchievementProgress("brimvale.achievement.boss_05"), 0.0);
    Frames(2);
    EXPECT_EQ(games_->AchievementProgress("brimvale.achievement.boss_05"), 100.0);
    std::optional<services::GamesServiceStatus> status;
    games_->SetSignedIn(false);
    games_->ReportProgress("brimvale.achievement.boss_06", 100.0,
                           [&](services::GamesServiceStatus s) { status = s; });
    EXPECT_FALSE(status) << "answered inside the call";
    Frames(2);
    EXPECT_EQ(status, services::GamesServiceStatus::AuthenticationError);
    EXPECT_EQ(games_->AchievementProgress("brimvale.achievement.boss_06"), 0.0);
    // Progress is kept at its best.
    games_->SetSignedIn(true);
    games_->ReportProgress("brimvale.achievement.boss_06", 40.0, nullptr);
    games_->ReportProgress("brimvale.achievement.boss_06", 20.0, nullptr);
    Frames(2);
    EXPECT_EQ(games_->AchievementProgress("brimvale.achievement.boss_06"), 40.0);
    // Out of range: nothing is reported.
    ConquistasChefes::Reporta(10);
    // The four are Reporta(4), the signed-out call and the two with 40 and 20. A refused call is
    // journaled too, while Reporta(10) adds nothing.
    EXPECT_EQ(Journaled("gamesService.report_progress"), 4);
}

}  // namespace
