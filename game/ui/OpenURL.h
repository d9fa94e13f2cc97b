#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

// A link button: hands its address to the platform to open (store pages, the privacy policy).
class OpenURL : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    using Opener = std::function<void(const std::string&)>;

    std::string _url;

    // Only http and https addresses without spaces or control characters leave the game; anything else is
    // refused with a warning (an address must never reach a shell or open a local file).
    void Open();
    // The same check and hand-over for an address that is not a button's own.
    static void OpenAddress(const std::string& url);
    static bool IsSafeUrl(std::string_view url);

    // The platform's open-address service. The window front end sets one; without it the request is only
    // written to the journal.
    static void SetOpener(Opener opener);
};
