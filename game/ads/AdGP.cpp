/*
 * Runs the revive-by-video button: Start registers it with ControlaAds, decides whether it shows
 * and swaps its text for a drawn label where the language needs one. ContinuaAd raises the
 * bridge's reviver flag before the video is shown, since the bridge's handlers use that flag to
 * tell whose video it was.
 */
#include "game/ads/AdGP.h"

#include <array>
#include <utility>

#include "engine/ui/Localization.h"
#include "game/ads/ControlaAds.h"
#include "game/runscreens/ControlaGUIGP.h"

std::string_view AdGP::SpriteDoIdioma(std::string_view idioma) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSprites = {{
        {"Korean", "AD-COREANO"},
        {"Japanese", "AD-JAPONES"},
        {"ChineseSimplified", "AD-CN-SIMP"},
        {"ChineseTraditional", "AD-CN-TRAD"},
        {"Hindi", "AD-HINDI"},
        {"Arabic", "AD_ARABE"},
    }};
    // The match is exact and case-sensitive; a language outside the table gets an empty view,
    // which Start takes as "keep the text".
    for (const auto& [nome, sprite] : kSprites)
        if (nome == idioma) return sprite;
    return {};
}

void AdGP::Start() {
    if (auto* a = ControlaAds::Instance.get()) {
        ads = a;
        a->controleGP = this;
    }
    searchEnabled = ControlaAds::RewardedAdBuscaLigada();
    auto* a = ads.get();
    // Decided once: nothing here listens for a later load, so a button hidden now is not brought
    // back by this class.
    if (!searchEnabled && !(a && a->RewardedAdDisponivel(false))) gameObject().SetActive(false);

    const auto sprite = SpriteDoIdioma(engine::Localization::language());
    if (sprite.empty()) return;
    if (auto* t = texto.get()) t->SetActive(false);
    if (auto* i = imagem.get()) {
        i->gameObject().SetActive(true);
        i->setSpriteName(sprite);
        i->MakePixelPerfect();
    }
}

void AdGP::ContinuaAd() {
    auto* a = ads.get();
    if (!a) return;
    if (!searchEnabled || a->RewardedAdDisponivel(true)) {
        a->reviver = true;
        a->MostraAd(ControlaAds::kResurrect);
        return;
    }
    if (auto* gui = ControlaGUIGP::Instance.get())
        gui->MostraContinueBuscaAd(ControlaAds::kResurrect, [] {
            if (auto* b = ControlaAds::Instance.get()) b->reviver = true;
        });
}
