#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

class ControlaAds;

// The death screen's revive-by-video button. It registers with the ad bridge when it starts, hides itself
// when no video can come (search off, nothing ready), and in the languages whose text does not fit the
// button shows a drawn label instead.
class AdGP : public engine::Behaviour {
  public:
    engine::Ref<ControlaAds> ads;
    bool searchEnabled = false;
    bool viuAd = false;  // the video paid its reward (the bridge sets and reads it)
    engine::Ref<engine::GameObject> texto;
    engine::Ref<engine::ui::Sprite> imagem;

    void Start() override;
    void ContinuaAd();

    // The drawn label of an interface language; empty when the language uses the text.
    static std::string_view SpriteDoIdioma(std::string_view idioma);
};
