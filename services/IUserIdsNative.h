#pragma once

#include <functional>
#include <string>

namespace services {

// The SDK's native user-id helper, the Android class "io.zendrel.analytics.UserIds". The two asynchronous
// queries answer exactly once through their listener ("io.zendrel.analytics.UserIds$StringResultListener"),
// on any thread; empty text means no id. A query may also never answer.
class IUserIdsNative {
  public:
    static constexpr const char* kJavaClassName = "io.zendrel.analytics.UserIds";
    using StringResultListener = std::function<void(const std::string& result)>;

    virtual ~IUserIdsNative() = default;

    virtual void GetAppSetId(StringResultListener listener) = 0;
    virtual void GetPlayGamesPlayerId(StringResultListener listener) = 0;
    // Answered at once.
    virtual std::string GetAndroidId() = 0;
};

}  // namespace services
