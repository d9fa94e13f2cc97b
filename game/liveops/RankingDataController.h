#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "game/foundation/RankingData.h"
#include "game/foundation/RankingSeason.h"

// The menu's keeper of the four leaderboards the ranking screen shows (this season's and last season's, for
// the world and for the player's level group). They are cached in the save and downloaded again at most once
// per CacheDuration while season and group stay; last season's once. The first group download of a new
// season moves the season score to last season's and leaves that season's prize to collect. The player's row
// is uploaded when it enters a top 20 with a score newer than the last upload.
class RankingDataController : public engine::Behaviour {
  public:
    using Document = std::shared_ptr<RankingData>;

    static constexpr engine::TimeSpan DefaultCacheDuration{engine::TimeSpan::TicksPerHour};

    // The ranking clock: the trusted UTC clock.
    static engine::DateTime Now();
    // "ranking_download_cache_duration"; the default when absent or unreadable (logged).
    static engine::TimeSpan CacheDuration();

    // Shown while a season prize waits; may be none.
    engine::Ref<engine::GameObject> _prizeIndicator;

    void Start() override;

    // Set when an initialisation has read trusted time; Invalid before.
    RankingSeason CurrentSeason() const { return _currentSeason; }
    RankingSeason PreviousSeason() const { return _previousSeason; }
    double CurrentSeasonScore() const;
    // Last season's score, when last season is the one whose prize was handed out; else 0.
    double LastSeasonScore() const;
    bool IsInitializing() const { return _isInitializing; }

    // The document once in memory (starting an initialisation when needed; the wait has no limit of its
    // own). This season's two come with the player's current row merged in.
    engine::Task<Document> GetGlobalRankingAsync(engine::CancellationToken token = {});
    engine::Task<Document> GetGroupRankingAsync(engine::CancellationToken token = {});
    engine::Task<Document> GetPreviousGlobalRankingAsync(engine::CancellationToken token = {});
    engine::Task<Document> GetPreviousGroupRankingAsync(engine::CancellationToken token = {});

    // Starts an initialisation unless one is running. A failure is logged and leaves the documents none.
    void InitializeIfNeeded();

    // Tests: the shared cancellation of the running initialisation is cancelled and forgotten.
    static void ResetForTests();

  private:
    enum class Which { Global, Group, PreviousGlobal, PreviousGroup };

    static engine::Task<> RunInitialization(engine::Ref<RankingDataController> self,
                                            engine::TimeSpan cacheTime, engine::CancellationToken token);
    static engine::Task<> InitializeAsync(engine::Ref<RankingDataController> self, engine::TimeSpan cacheTime,
                                          engine::CancellationToken token);
    // `downloaded` is set when the step asked the server.
    static engine::Task<Document> CacheGlobalRankingData(RankingSeason season, engine::TimeSpan cacheTime,
                                                         std::shared_ptr<bool> downloaded,
                                                         engine::CancellationToken token);
    static engine::Task<Document> CacheGroupRankingData(engine::Ref<RankingDataController> self,
                                                        RankingSeason season, engine::TimeSpan cacheTime,
                                                        std::shared_ptr<bool> downloaded,
                                                        engine::CancellationToken token);
    static engine::Task<Document> CachePreviousRankingData(bool group, RankingSeason season,
                                                           engine::CancellationToken token);
    static engine::Task<Document> WaitFor(engine::Ref<RankingDataController> self, Which which,
                                          engine::CancellationToken token);

    Document& Slot(Which which);
    engine::CancellationToken InitializationToken();
    void UpdatePrizeIndicator();

    static inline std::unique_ptr<engine::CancellationTokenSource> _cancelOnNextStart;

    RankingSeason _currentSeason;
    RankingSeason _previousSeason;
    Document _globalRanking;
    Document _groupRanking;
    Document _previousGlobalRanking;
    Document _previousGroupRanking;
    bool _isInitializing = false;
};
