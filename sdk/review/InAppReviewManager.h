#pragma once

#include <cstdint>

#include "engine/core/Coroutine.h"

// When to ask the player to rate the game, and the store's review flow. At most MaxTimesToShowInAppReview
// showings, at least MinTimeBetweenShowingAppReview seconds apart, and never again once the player went
// through the store's flow. Remote values replace both limits at every question and stay in force for the
// rest of the process. Device preferences keep the count and the time of the last showing. Main thread.
class InAppReviewManager {
  public:
    static constexpr const char* kDidPlayerReviewKey = "inAppReview_DidPlayerReview";
    static constexpr const char* kShowCountKey = "inAppReview_ShowCount";
    static constexpr const char* kLastShownTimestampKey = "inAppReview_LastShownTimestamp";
    static constexpr const char* kRemoteMaxShowCountKey = "inAppReview_MaxShowCount";
    static constexpr const char* kRemoteMinIntervalKey = "inAppReview_MinIntervalBetweenShowing";

    static constexpr int kDefaultMaxTimesToShow = 3;
    static constexpr int64_t kDefaultMinTimeBetweenShowing = 43200;  // 12 h

    static inline int MaxTimesToShowInAppReview = kDefaultMaxTimesToShow;
    static inline int64_t MinTimeBetweenShowingAppReview = kDefaultMinTimeBetweenShowing;

    static bool PlayerReviewedApp();
    static int CurrentReviewShowCount();
    // Unix seconds; 0 when never shown or when the stored text does not read.
    static int64_t LastShownReviewTimestamp();

    static bool ShouldShowInAppReview();
    // The dialog is on screen: one more showing, now.
    static void IncreaseShowCountAndSave();
    static void OnPlayerRefusedReview();
    static void OnPlayerReviewedApp();

    // Requests the store's review flow and launches it; a flow that completes without error stops all
    // later questions. Store errors are logged by name and leave the player askable.
    static engine::Coroutine ShowNativeReviewRoutine();

    // Tests: the limits back to their built-in values.
    static void ResetForTests();
};
