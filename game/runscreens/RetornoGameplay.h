#pragma once

// The menu's settlement of a finished run. The run sets what the menu reads; the settlement itself is the
// menu's.
class RetornoGameplay {
  public:
    // Set by the run's results: the menu runs the rating flow first.
    static inline bool CanShowRatingAfterGameplay = false;
};
