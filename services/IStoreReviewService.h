#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// How a request or a launch of the store's review flow ended.
enum class ReviewErrorCode {
    NoError,
    StoreNotFound,      // no store app on the device
    RequestFailed,      // the store refused or could not prepare a flow
    LaunchFailed,       // the flow could not be shown
    InvalidReviewInfo,  // a launch with information the store did not give (or already used)
};

const char* ToString(ReviewErrorCode code);
std::optional<ReviewErrorCode> ParseReviewErrorCode(std::string_view name);

// What a successful request gives, to be handed to one launch.
struct ReviewInfo {
    int id = 0;
};

// The store's in-app review flow: a request prepares it, a launch shows it (the store alone decides whether
// a review page really appears). Main thread; answers come later on the main thread, never inside the call.
class IStoreReviewService {
  public:
    using RequestCallback = std::function<void(ReviewErrorCode, const ReviewInfo&)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    virtual ~IStoreReviewService() = default;

    virtual void RequestReviewFlow(RequestCallback done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;
};

}  // namespace services
