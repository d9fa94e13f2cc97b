#pragma once

namespace services {

// Error codes of the remote-configuration service, carried by failed fetches and by update notices.
enum class RemoteConfigErrorCode {
    None = 0,
    Unknown = 1,
    FetchFailed = 2,
    Throttled = 3,
    UpdateStreamError = 4,
    UpdateMessageInvalid = 5,
    UpdateNotFetched = 6,
    UpdateUnavailable = 7,
};

// The code's name ("FetchFailed"); a code outside the list gives "Unknown".
const char* ToString(RemoteConfigErrorCode code);
const char* RemoteConfigErrorName(int code);

}  // namespace services
