#pragma once

#include <cstdint>
#include <string>

#include "sdk/ads/AdsSaveData.h"

namespace Zendrel::Ads {

// The impression counters and their file, "AdsSaveData.json" in the persistent data folder, written only
// when they changed since the last write.
class AdsSaveDataController {
  public:
    static constexpr const char* FileName = "AdsSaveData.json";

    // Starts from zero and loads the file at once.
    AdsSaveDataController();

    // A missing file, or one holding null, gives zero counts; an unreadable or malformed one is logged and
    // the counts stay as they are. A count below 0 in the file reads as 0.
    void Load();
    // Only when something changed: writes the whole file through the engine's atomic write. A failure is
    // logged (once for each kind until a write succeeds) and the next flush tries again.
    void Flush();

    // One more; a count at the largest 32-bit value stays there.
    void IncrementInterstitialImpressions();
    void IncrementRewardedImpressions();
    int32_t InterstitialImpressions() const { return _saveData.InterstitialImpressions; }
    int32_t RewardedImpressions() const { return _saveData.RewardedImpressions; }
    bool IsDirty() const { return _dirty; }

    // The file's path, worked out again on every call.
    static std::string SaveFilePath();

  private:
    AdsSaveData _saveData;
    bool _dirty = false;
};

}  // namespace Zendrel::Ads
