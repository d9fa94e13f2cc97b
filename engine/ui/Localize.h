#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Shows the text of `key` in the current language (engine::Localization) on the label of its object (or its
// canvas text, or its input field's default text). It is applied each time the object is enabled and again
// whenever the language changes: the UI's Render hook compares the language name once a frame while any
// Localize is enabled, and UiSystem::NotifyLanguageChanged() does it at once.
class Localize : public Behaviour {
  public:
    Localize();
    ~Localize() override;

    const std::string& key() const { return key_; }
    // Applies at once when enabled.
    void setKey(std::string_view key);

    void OnEnable() override;
    void OnDisable() override;

    void Apply();

  private:
    friend class UiSystem;
    std::string key_;
    std::string appliedLanguage_;
    size_t activeIndex_ = SIZE_MAX;
};

}  // namespace engine::ui
