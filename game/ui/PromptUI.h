/*
 * Declares the manager that opens prompts, keeps the list of those not yet closed and listens for
 * the back button while that list has entries.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/Evento.h"
#include "game/ui/IAndroidBackButtonListener.h"
#include "game/ui/PromptInstance.h"

// The menu's stack of dialogs loaded by name from "GUI/Prompts/"; the back key closes the newest.
class PromptUI : public engine::Behaviour, public IAndroidBackButtonListener {
  public:
    static constexpr const char* kPasta = "GUI/Prompts/";

    static engine::Ref<PromptUI> Instance;

    engine::Ref<engine::Transform> _promptHolder;
    engine::Ref<engine::GameObject> _fullScreenBackground;
    // The prompt that Open() without arguments loads; Open(promptName) overwrites it, so the last
    // requested name stays here.
    std::string PromptName;

    void Awake() override;
    void OnDestroy() override;

    int Priority() const override { return 5; }
    void OnBackButtonPressed() override;

    PromptInstance* Open();
    PromptInstance* Open(const std::string& promptName);
    engine::Coroutine OpenRoutine(std::string promptName);
    void ClosePrompt(PromptInstance& dialog);
    // May include dialogs destroyed without Close, which are dropped only at the next back button
    // press.
    int OpenedPromptsCount() const { return int(_openedPrompts.size()); }
    // The newest open dialog, or nullptr.
    PromptInstance* Top() const;

  private:
    // One list entry: the dialog and the id of its close listener, needed to remove that listener
    // later.
    struct Aberto {
        engine::Ref<PromptInstance> dialogo;
        Evento<PromptInstance&>::Id gancho = 0;
    };
    void Esvaziou();
    std::vector<Aberto> _openedPrompts;
    // Set in Awake on a second instance, so that its OnDestroy skips the cleanup.
    bool _duplicado = false;
};
