#pragma once

#include <functional>
#include <string>

class BotoesCompra;

// Where the run screens' neighbours of later issues plug in: the game's ad bridge, the ad-search panel and
// the booster videos. Each caller tests its hook first, so the run's screens work without them and pick
// them up when they register.
class ServicosDoGP {
  public:
    // ControlaAds.ShouldShowInterstitial = true: an interstitial may follow this run.
    static inline std::function<void()> permiteInterstitial;
    // The ad-search panel (controleBuscaAd): set up with the placement, the video callback and the close
    // callback, then opened; and its Fechar.
    static inline std::function<void(const std::string& placement, std::function<void()> aoMostrarAd,
                                     std::function<void()> aoFechar)>
        abreBuscaAd;
    static inline std::function<void()> fechaBuscaAd;
    // The booster video of a button with no stock left (the game's ad screens): its reward adds stock and
    // selects the button.
    static inline std::function<void(BotoesCompra& botao)> videoBooster;

    // Tests: every hook cleared.
    static void Reset() {
        permiteInterstitial = nullptr;
        abreBuscaAd = nullptr;
        fechaBuscaAd = nullptr;
        videoBooster = nullptr;
    }
};
