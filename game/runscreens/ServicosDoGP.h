#pragma once

#include <functional>
#include <string>

// Where the run screens' neighbours of later issues plug in: the game's ad bridge, the ad-search panel and
// the in-run panels. Each caller tests its hook first, so the run's screens work without them and pick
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
    // ControlaMissaoGP.AtualizaPause / AtualizaFinal: the mission blocks of the pause and the results.
    static inline std::function<void()> atualizaMissaoPause;
    static inline std::function<void()> atualizaMissaoFinal;
    // ControlaXPGP.AtualizaXP: the results' XP bar, filled with the run's XP.
    static inline std::function<void(int xp)> atualizaXP;

    // Tests: every hook cleared.
    static void Reset() {
        permiteInterstitial = nullptr;
        abreBuscaAd = nullptr;
        fechaBuscaAd = nullptr;
        atualizaMissaoPause = nullptr;
        atualizaMissaoFinal = nullptr;
        atualizaXP = nullptr;
    }
};
