#pragma once

#include <cstdint>
#include <string>

namespace services {

// The native custom-signals helper, the Android class "io.zendrel.remoteconfig.CustomSignalsBridge", which
// passes targeting attributes to the remote-configuration service.
class ICustomSignalsNative {
  public:
    static constexpr const char* kReceiverObject = "CustomSignalsBridge";
    static constexpr const char* kReceiverMethod = "OnComplete";

    virtual ~ICustomSignalsNative() = default;
    // "setCustomSignals"(signals JSON object, request id). Returns at once and answers later, once per
    // request, through NativeMessages to kReceiverObject / kReceiverMethod with the id in decimal (accepted)
    // or the id,
    // "|" and an error text (refused). Throws when the call itself fails.
    virtual void SetCustomSignals(const std::string& signalsJson, int64_t requestId) = 0;
};

}  // namespace services
