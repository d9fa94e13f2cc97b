/*
 * Fills four leaderboard documents from the save or the server and hands them to waiting callers.
 * Start and the getters lead to InitializeIfNeeded, which allows one run per controller at a time:
 * it waits for server time, fixes the seasons, runs four cache steps together, publishes their
 * results and may then upload the player's row. The getters do not await that run; they wait until
 * their slot is filled. Coroutines hold a Ref instead of a bare pointer and look it up again after
 * waiting, since the controller may be gone. The cancellation source is static, so a new Start
 * also stops an earlier controller's run.
 */
#include "game/liveops/RankingDataController.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/QuitToken.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Log.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/ServerTime.h"
#include "game/liveops/CurrentUserRankingEntry.h"
#include "game/liveops/RankingNetworking.h"
#include "game/liveops/RankingRequestException.h"
#include "sdk/core/SerializableTimeSpan.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

using Document = RankingDataController::Document;

// Copies the saved document into a shared one of its own, so rows merged in later do not touch the
// optional it came from; nothing saved gives null.
Document Shared(const std::optional<RankingData>& saved) {
    return saved ? std::make_shared<RankingData>(*saved) : nullptr;
}

// Only a request with a tag can be answered 304; a server that says so to one without has given nothing.
Document Checked(Document document, const char* what) {
    if (!document)
        throw RankingRequestException(std::string(what) + ": answered 304 without a cached document");
    return document;
}

// One download time serves both of this season's documents. The limit is inclusive: with the
// default hour, a download at 10:00 is reused up to and including 11:00.
bool FreshEnough(engine::TimeSpan cacheTime) {
    return RankingDataController::Now() - PlayerData::RankingDownloadTime() <= cacheTime;
}

// Without the remote flag the answer is false, so the ranking starts normally.
bool ComingSoon() {
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), "is_ranking_coming_soon", false);
}

// Waits for every task but gives up at the first that fails: its failure is the wait's. The others run on
// and still save what they obtain.
engine::Task<> AllOrFirstFailure(std::vector<engine::Task<Document>> tasks) {
    // The vector is this coroutine's own copy, so erasing finished tasks leaves the caller's list
    // and its order intact. Each round removes the finished task before awaiting it, so
    // WhenAnyIndex does not pick it again.
    while (!tasks.empty()) {
        engine::Task<size_t> any = engine::WhenAnyIndex(tasks);
        const size_t first = co_await any;
        engine::Task<Document> done = tasks[first];
        tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(first));
        co_await done;  // rethrows its failure
    }
}

}  // namespace

engine::DateTime RankingDataController::Now() {
    return ServerTime::Instance().Now();
}

engine::TimeSpan RankingDataController::CacheDuration() {
    std::optional<std::string> text;
    // A key that is missing and one that is found without a value both lead to the default.
    if (!Zendrel::RemoteConfig::RemoteConfigManager::Instance().TryGetString(
            "ranking_download_cache_duration", text) ||
        !text) {
        return DefaultCacheDuration;
    }
    try {
        return Zendrel::Core::SerializableTimeSpan::Parse(*text);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RankingDataController");
        return DefaultCacheDuration;
    }
}

double RankingDataController::CurrentSeasonScore() const {
    return PlayerData::RankingScore();
}

// The stored score counts only if it belongs to the season just before this one. If the player was
// away from season 6 until season 8, the rewarded season is 6 but the previous one is 7, so the
// result is 0.
double RankingDataController::LastSeasonScore() const {
    return PlayerData::RankingLastSeasonRewarded() == _previousSeason ? PlayerData::RankingScorePrevious()
                                                                      : 0.0;
}

void RankingDataController::ResetForTests() {
    if (_cancelOnNextStart) _cancelOnNextStart->Cancel();
    _cancelOnNextStart.reset();
}

void RankingDataController::Start() {
    if (ComingSoon()) return;
    // A new menu scene stops the work of the one before.
    if (_cancelOnNextStart) _cancelOnNextStart->Cancel();
    // The source is linked to the quit token, so either the next Start or the game quitting
    // cancels the run.
    _cancelOnNextStart = std::make_unique<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinkedTokenSource(engine::QuitToken::Token()));
    InitializeIfNeeded();
}

// A getter may be called before Start has made the source, so it is created here on demand; later
// callers share it.
engine::CancellationToken RankingDataController::InitializationToken() {
    if (!_cancelOnNextStart) {
        _cancelOnNextStart = std::make_unique<engine::CancellationTokenSource>(
            engine::CancellationTokenSource::CreateLinkedTokenSource(engine::QuitToken::Token()));
    }
    return _cancelOnNextStart->Token();
}

void RankingDataController::InitializeIfNeeded() {
    if (_isInitializing) return;
    _isInitializing = true;
    // The task is not awaited, so RunInitialization has to handle its own exceptions and clear the
    // flag at the end.
    RunInitialization(engine::Ref<RankingDataController>(this), CacheDuration(), InitializationToken())
        .Forget();
}

engine::Task<> RankingDataController::RunInitialization(engine::Ref<RankingDataController> self,
                                                        engine::TimeSpan cacheTime,
                                                        engine::CancellationToken token) {
    try {
        engine::Task<> initializing = InitializeAsync(self, cacheTime, token);
        co_await initializing;
    } catch (const engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RankingDataController");
    }
    // The next screen request or menu start tries again.
    if (auto* controller = self.get()) controller->_isInitializing = false;
}

engine::Task<> RankingDataController::InitializeAsync(engine::Ref<RankingDataController> self,
                                                      engine::TimeSpan cacheTime,
                                                      engine::CancellationToken token) {
    // Checks the token while waiting, so a new menu scene or quitting ends the wait even if the
    // server time never connects.
    engine::Task<> connected = engine::WaitUntil([] { return ServerTime::Instance().IsConnected(); }, token);
    co_await connected;
    if (!self) throw engine::OperationCanceledException();
    // Only now: the device's own clock must not pick the season.
    const RankingSeason season(Now());
    self->_currentSeason = season;
    self->_previousSeason = season.Previous();

    // The flag lives on the heap because the steps can outlast this coroutine: after one fails,
    // the others go on and may still write to it.
    auto downloaded = std::make_shared<bool>(false);
    std::vector<engine::Task<Document>> steps{
        CacheGlobalRankingData(season, cacheTime, downloaded, token),
        CacheGroupRankingData(self, season, cacheTime, downloaded, token),
        CachePreviousRankingData(false, self->_previousSeason, token),
        CachePreviousRankingData(true, self->_previousSeason, token),
    };
    engine::Task<> all = AllOrFirstFailure(steps);
    co_await all;
    // The wait may have outlived the controller. The steps have already written their downloads to
    // the save, so stopping here loses only the copies in memory.
    auto* controller = self.get();
    if (!controller) throw engine::OperationCanceledException();
    // The slots are filled only after all four steps succeed, and before the upload, so waiting
    // screens do not depend on the upload. The indexes follow the order of the list above.
    controller->_globalRanking = steps[0].Result();
    controller->_groupRanking = steps[1].Result();
    controller->_previousGlobalRanking = steps[2].Result();
    controller->_previousGroupRanking = steps[3].Result();
    // Only a download restarts the hour: documents reused from the save keep the age they have, so a menu
    // opened more often than once an hour still sees them renewed.
    if (*downloaded) PlayerData::SetRankingDownloadTime(Now());

    // Built after the group step, which may have closed the old season and set the score to 0.
    const CurrentUserRankingEntry row = CurrentUserRankingEntry::FromSaveGame();
    // Both results are stored first because a direct || would skip the group merge whenever the
    // global one succeeds.
    const bool inGlobal = controller->_globalRanking->AddEntry(row);
    const bool inGroup = controller->_groupRanking->AddEntry(row);
    // No upload when the row entered neither table or the score is not newer: saved at 10:05 and
    // uploaded at 10:00 goes on, while equal times stop here.
    if (!(inGlobal || inGroup) ||
        PlayerData::RankingScoreSaveTime() <= PlayerData::RankingScoreUploadTime()) {
        co_return;
    }
    try {
        engine::Task<CurrentUserRankingEntry> uploading = RankingNetworking::Upload(row, token);
        const CurrentUserRankingEntry stored = co_await uploading;
        // The upload time is set only after the server has answered, so a failed upload leaves the
        // score newer and due again.
        stored.SaveIds();
        PlayerData::SetRankingScoreUploadTime(Now());
    } catch (const engine::OperationCanceledException&) {
        // Passed on so that RunInitialization ends the run without logging it as an error.
        throw;
    } catch (const std::exception& e) {
        // The documents stand; the next initialisation uploads again.
        engine::Log::Exception(e, "RankingDataController");
    }
}

engine::Task<Document> RankingDataController::CacheGlobalRankingData(RankingSeason season,
                                                                     engine::TimeSpan cacheTime,
                                                                     std::shared_ptr<bool> downloaded,
                                                                     engine::CancellationToken token) {
    const Document saved = Shared(PlayerData::GlobalRankingData());
    if (saved && saved->season == season && FreshEnough(cacheTime)) co_return saved;
    *downloaded = true;
    // The saved document goes along even when it is too old or from another season, as the request
    // needs it for a 304 answer to be usable.
    engine::Task<Document> downloading = RankingNetworking::DownloadGlobalRanking(saved, season, token);
    Document result = co_await downloading;
    result = Checked(std::move(result), "global ranking");
    PlayerData::SetGlobalRankingData(*result);
    co_return result;
}

engine::Task<Document> RankingDataController::CacheGroupRankingData(engine::Ref<RankingDataController> self,
                                                                    RankingSeason season,
                                                                    engine::TimeSpan cacheTime,
                                                                    std::shared_ptr<bool> downloaded,
                                                                    engine::CancellationToken token) {
    const Document saved = Shared(PlayerData::GroupRankingData());
    const int32_t group = PlayerData::RankingLevelGroup();
    Document result;
    // The level group must match too: a player who moves from group 3 to group 4 downloads again
    // even while the saved document is fresh.
    if (saved && saved->season == season && FreshEnough(cacheTime) && saved->level_group == group) {
        result = saved;
    } else {
        *downloaded = true;
        engine::Task<Document> downloading =
            RankingNetworking::DownloadGroupRanking(saved, group, season, token);
        result = co_await downloading;
        result = Checked(std::move(result), "group ranking");
        PlayerData::SetGroupRankingData(*result);
    }
    // The season turned since the saved document: its season's score is closed and its prize waits.
    if (saved && saved->season != result->season) {
        // The score must be copied before it is zeroed. With a saved document of season 7 and a
        // result of season 8, a score of 1200 becomes the previous score, the current one restarts
        // at 0, and season 7 is marked. A first download has no saved document and moves nothing.
        PlayerData::SetRankingScorePrevious(PlayerData::RankingScore());
        PlayerData::SetRankingScore(0);
        PlayerData::SetRankingSeasonPendingReward(saved->season);
        PlayerData::SetRankingLastSeasonRewarded(saved->season);
    }
    // Also runs when the saved document was reused, so a prize left from an earlier session shows
    // again.
    if (auto* controller = self.get()) controller->UpdatePrizeIndicator();
    co_return result;
}

engine::Task<Document> RankingDataController::CachePreviousRankingData(bool group, RankingSeason season,
                                                                       engine::CancellationToken token) {
    const Document saved =
        Shared(group ? PlayerData::GroupRankingDataPrevious() : PlayerData::GlobalRankingDataPrevious());
    // A finished season does not change.
    if (saved && saved->season == season) co_return saved;
    // No cached document is passed, so a 304 here yields null and Checked turns it into a failure.
    engine::Task<Document> downloading =
        group
            ? RankingNetworking::DownloadGroupRanking(nullptr, PlayerData::RankingLevelGroup(), season, token)
            : RankingNetworking::DownloadGlobalRanking(nullptr, season, token);
    Document result = co_await downloading;
    result =
        Checked(std::move(result), group ? "last season's group ranking" : "last season's global ranking");
    if (group) {
        PlayerData::SetGroupRankingDataPrevious(*result);
    } else {
        PlayerData::SetGlobalRankingDataPrevious(*result);
    }
    co_return result;
}

void RankingDataController::UpdatePrizeIndicator() {
    if (auto* indicator = _prizeIndicator.get())
        indicator->SetActive(PlayerData::RankingSeasonPendingReward().IsValid());
}

RankingDataController::Document& RankingDataController::Slot(Which which) {
    switch (which) {
        case Which::Global:
            return _globalRanking;
        case Which::Group:
            return _groupRanking;
        case Which::PreviousGlobal:
            return _previousGlobalRanking;
        case Which::PreviousGroup:
            break;
    }
    return _previousGroupRanking;
}

engine::Task<Document> RankingDataController::WaitFor(engine::Ref<RankingDataController> self, Which which,
                                                      engine::CancellationToken token) {
    // An empty slot starts a run, or joins the one already under way because InitializeIfNeeded
    // then does nothing.
    if (auto* controller = self.get(); controller && !controller->Slot(which))
        controller->InitializeIfNeeded();
    engine::Task<> arrived = engine::WaitUntil(
        [self, which] {
            auto* controller = self.get();
            return controller && controller->Slot(which) != nullptr;
        },
        token);
    co_await arrived;
    auto* controller = self.get();
    if (!controller) throw engine::OperationCanceledException();
    // This is the controller's own document, not a copy, so the row merged below is also seen by
    // others holding it. Last season's tables are left as downloaded.
    Document document = controller->Slot(which);
    if (which == Which::Global || which == Which::Group)
        document->AddEntry(CurrentUserRankingEntry::FromSaveGame());
    co_return document;
}

engine::Task<Document> RankingDataController::GetGlobalRankingAsync(engine::CancellationToken token) {
    return WaitFor(engine::Ref<RankingDataController>(this), Which::Global, std::move(token));
}
engine::Task<Document> RankingDataController::GetGroupRankingAsync(engine::CancellationToken token) {
    return WaitFor(engine::Ref<RankingDataController>(this), Which::Group, std::move(token));
}
engine::Task<Document> RankingDataController::GetPreviousGlobalRankingAsync(engine::CancellationToken token) {
    return WaitFor(engine::Ref<RankingDataController>(this), Which::PreviousGlobal, std::move(token));
}
engine::Task<Document> RankingDataController::GetPreviousGroupRankingAsync(engine::CancellationToken token) {
    return WaitFor(engine::Ref<RankingDataController>(this), Which::PreviousGroup, std::move(token));
}
