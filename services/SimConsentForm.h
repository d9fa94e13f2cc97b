#pragma once

#include <functional>

namespace services {

// The simulated platform's consent form as a dialog in the window: a title, the question and two buttons,
// over a veil that stops taps to the game below. A tap on "Aceitar" answers true, on "Recusar" false; the
// form then closes. It is kept across scene loads, so a load cannot take it away unanswered.
//
// Objects: "ConsentForm/Painel/Titulo", ".../Texto", ".../Aceitar", ".../Recusar" (tap targets of scripts).
class SimConsentForm {
  public:
    static void Show(std::function<void(bool granted)> answer);
    // Whether a form is on screen.
    static bool IsOpen();
};

}  // namespace services
