/*
 * Maps error codes to fixed names, either from the enum or from a plain int that is range-checked
 * first. The returned pointers are string literals, so callers never free them.
 */
#include "services/RemoteConfigErrorCode.h"

namespace services {

const char* ToString(RemoteConfigErrorCode code) {
    switch (code) {
        case RemoteConfigErrorCode::None:
            return "None";
        case RemoteConfigErrorCode::Unknown:
            return "Unknown";
        case RemoteConfigErrorCode::FetchFailed:
            return "FetchFailed";
        case RemoteConfigErrorCode::Throttled:
            return "Throttled";
        case RemoteConfigErrorCode::UpdateStreamError:
            return "UpdateStreamError";
        case RemoteConfigErrorCode::UpdateMessageInvalid:
            return "UpdateMessageInvalid";
        case RemoteConfigErrorCode::UpdateNotFetched:
            return "UpdateNotFetched";
        case RemoteConfigErrorCode::UpdateUnavailable:
            return "UpdateUnavailable";
    }
    return "Unknown";
}

// The upper bound is the last enumerator, so a code added after it must move the bound too. 7
// gives "UpdateUnavailable", while 8 and -1 give "Unknown", the same text as code 1.
const char* RemoteConfigErrorName(int code) {
    // A code that comes from a script is checked before it names anything.
    if (code < 0 || code > static_cast<int>(RemoteConfigErrorCode::UpdateUnavailable)) return "Unknown";
    return ToString(static_cast<RemoteConfigErrorCode>(code));
}

}  // namespace services
