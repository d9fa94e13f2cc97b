/*
 * Loads dialogs by name, instantiates them under the holder and tracks them in opening order. Open
 * hooks each dialog's OnCloseEvent to ClosePrompt, which takes it off the list; the back button
 * goes through the same route by calling Close on the last entry. The background and the back
 * button subscription are switched on with the first dialog and off when the list empties.
 */
#include "game/ui/PromptUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

engine::Ref<PromptUI> PromptUI::Instance;

void PromptUI::Awake() {
    if (auto* vivo = Instance.get(); vivo && vivo != this) {
        engine::Log::Warning("Destroying duplicate object Prompt UI - only one is allowed per scene!");
        _duplicado = true;
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PromptUI::OnDestroy() {
    // A duplicate never became Instance, so it has no shared state to undo.
    if (_duplicado) return;
    // Dialogs may outlive this object, so its hooks are taken off those that still exist.
    for (auto& a : _openedPrompts)
        if (auto* d = a.dialogo.get()) d->OnCloseEvent.Remove(a.gancho);
    if (!_openedPrompts.empty()) UnsubscribeBackButton();
    _openedPrompts.clear();
    if (Instance.get() == this) Instance.reset();
}

PromptInstance* PromptUI::Open(const std::string& promptName) {
    PromptName = promptName;
    return Open();
}

PromptInstance* PromptUI::Open() {
    if (PromptName.empty()) {
        engine::Log::Error("Prompt name is null.");
        return nullptr;
    }
    const auto* modelo = engine::Resources::Load(kPasta + PromptName);
    if (!modelo) {
        engine::Log::Error("Prompt name " + PromptName + " does not exist.");
        return nullptr;
    }
    auto& copia = modelo->Instantiate(_promptHolder.get());
    auto* dialogo = copia.GetComponent<PromptInstance>();
    if (!dialogo) {
        engine::Log::Error("Prompt " + PromptName + " does not contain a PromptInstance component.");
        // Not a dialog of the stack: nothing would ever close it.
        engine::GameObject::Destroy(copia);
        return nullptr;
    }
    const auto gancho = dialogo->OnCloseEvent.Add([self = engine::Ref<PromptUI>(this)](PromptInstance& d) {
        if (auto* s = self.get()) s->ClosePrompt(d);
    });
    _openedPrompts.push_back({dialogo, gancho});
    if (auto* fundo = _fullScreenBackground.get()) fundo->SetActive(true);
    // Only the step from empty to one subscribes, matching the single unsubscribe when the list
    // empties.
    if (_openedPrompts.size() == 1) SubscribeBackButton();
    return dialogo;
}

engine::Coroutine PromptUI::OpenRoutine(std::string promptName) {
    engine::Ref<PromptInstance> dialogo = Open(promptName);
    if (!dialogo) co_return;
    // Named, not a temporary of the co_await expression: it must outlive the suspension.
    const engine::WaitForCondition destruido{[dialogo] { return !dialogo; }};
    co_await destruido;
}

void PromptUI::ClosePrompt(PromptInstance& dialog) {
    auto it = std::find_if(_openedPrompts.begin(), _openedPrompts.end(),
                           [&](const Aberto& a) { return a.dialogo.get() == &dialog; });
    // Unknown or already removed dialogs are ignored, so Esvaziou does not run twice for one
    // emptying.
    if (it == _openedPrompts.end()) return;
    // This runs from inside the dialog's own OnCloseEvent, so Evento has to allow a listener to be
    // removed during Invoke.
    dialog.OnCloseEvent.Remove(it->gancho);
    _openedPrompts.erase(it);
    if (_openedPrompts.empty()) Esvaziou();
}

void PromptUI::Esvaziou() {
    if (auto* fundo = _fullScreenBackground.get()) fundo->SetActive(false);
    UnsubscribeBackButton();
}

PromptInstance* PromptUI::Top() const {
    // Entries whose dialog was destroyed without Close can linger, so the search goes back to the
    // newest one still alive.
    for (auto it = _openedPrompts.rbegin(); it != _openedPrompts.rend(); ++it)
        if (auto* d = it->dialogo.get()) return d;
    return nullptr;
}

void PromptUI::OnBackButtonPressed() {
    // A dialog destroyed without Close (its scene object removed) leaves the list here.
    const auto antes = _openedPrompts.size();
    std::erase_if(_openedPrompts, [](const Aberto& a) { return !a.dialogo; });
    if (_openedPrompts.empty()) {
        if (antes > 0) Esvaziou();
        return;
    }
    // Close normally leads back into ClosePrompt, which erases this entry; use no reference into
    // the list after this call.
    _openedPrompts.back().dialogo->Close();
}
