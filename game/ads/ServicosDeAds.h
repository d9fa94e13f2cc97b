#pragma once

#include <functional>

// Where the ad bridge's neighbours of later issues plug in: the free chest (BauFree) and the menu's
// achievement slots. The bridge tests each hook first, so a video for a screen that does not exist yet
// pays nothing and clears its flag.
class ServicosDeAds {
  public:
    // BauFree.viuAd of the free chest; nullptr while there is no chest.
    static inline std::function<bool*()> bauViuAd;
    // BauFree.AbreBau: the ladder's third rung opens the chest.
    static inline std::function<void()> abreBau;
    // BauFree.AbreEvolucao: the ladder's watch button asks the chest for its next video.
    static inline std::function<void()> abreEvolucao;
    // ControlaAchievsGUI.viuAd of the menu's achievements; nullptr while they do not exist.
    static inline std::function<bool*()> achievViuAd;
    // ControlaAchievsGUI.CriaNovoAchiev(slot).
    static inline std::function<void(int slot)> criaNovoAchiev;

    static bool* BauViuAd() { return bauViuAd ? bauViuAd() : nullptr; }
    static bool* AchievViuAd() { return achievViuAd ? achievViuAd() : nullptr; }

    // Tests: every hook cleared.
    static void Reset() {
        bauViuAd = nullptr;
        abreBau = nullptr;
        abreEvolucao = nullptr;
        achievViuAd = nullptr;
        criaNovoAchiev = nullptr;
    }
};
