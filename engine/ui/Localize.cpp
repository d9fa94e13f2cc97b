/*
 * Keeps one object's text in step with the current language. Enabling registers the component with
 * UiSystem and applies the text; a key set while disabled is only stored, and the next OnEnable()
 * shows it.
 */
#include "engine/ui/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Localize::Localize() {
    UiSystem::Install();
}

Localize::~Localize() {
    UiSystem::Deactivate(this);
}

void Localize::setKey(std::string_view key) {
    key_ = std::string(key);
    if (isActiveAndEnabled()) Apply();
}

void Localize::OnEnable() {
    UiSystem::Activate(this);
    Apply();
}

void Localize::OnDisable() {
    UiSystem::Deactivate(this);
}

void Localize::Apply() {
    // Noted before the empty-key return, so a component without a key also records which language
    // it has seen.
    appliedLanguage_ = Localization::language();
    if (key_.empty()) return;
    const std::string text = Localization::Get(key_);
    if (auto* label = GetComponent<Label>()) {
        label->setText(text);
    } else if (auto* t = GetComponent<Text>()) {
        t->setText(text);
    } else if (auto* field = GetComponent<InputField>()) {
        field->setDefaultText(text);
    }
}

}  // namespace engine::ui
