#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BackAndroid.h"
#include "game/ui/Evento.h"

// Base of every dialog of the stack: scales up when it appears, and on Close scales down and destroys itself.
class PromptInstance : public engine::Behaviour {
  public:
    static constexpr float _openCloseTweenTime = 0.3f;

    Evento<PromptInstance&> OnCloseEvent;
    bool m_isFullscreen = false;
    engine::Ref<engine::Transform> m_objectToAnimate;

    virtual bool IsClosing() const { return m_isClosing; }
    virtual void IsClosing(bool value) { m_isClosing = value; }
    void OnEnable() override;
    void OnDisable() override {}
    void OnDestroy() override;
    virtual void Close();
    // An empty handle means no animation.
    virtual engine::TweenHandle GetOpenAnimation();
    virtual engine::TweenHandle GetCloseAnimation();
    virtual void DisposePromptInstance();
    virtual void OnPromptFinishedOpening() {}

    engine::Transform& ObjectToAnimate() const;
    void PlayOpeningAnimation();

  protected:
    bool m_isClosing = false;
    engine::TweenHandle _openCloseTween;
};

// The menu's stack of dialogs loaded by name from "GUI/Prompts/"; the back key closes the newest.
class PromptUI : public engine::Behaviour, public IAndroidBackButtonListener {
  public:
    static constexpr const char* kPasta = "GUI/Prompts/";

    static engine::Ref<PromptUI> Instance;

    engine::Ref<engine::Transform> _promptHolder;
    engine::Ref<engine::GameObject> _fullScreenBackground;
    std::string PromptName;

    void Awake() override;
    void OnDestroy() override;

    int Priority() const override { return 5; }
    void OnBackButtonPressed() override;

    PromptInstance* Open();
    PromptInstance* Open(const std::string& promptName);
    engine::Coroutine OpenRoutine(std::string promptName);
    void ClosePrompt(PromptInstance& dialog);
    int OpenedPromptsCount() const { return int(_openedPrompts.size()); }
    // The newest open dialog, or nullptr.
    PromptInstance* Top() const;

  private:
    struct Aberto {
        engine::Ref<PromptInstance> dialogo;
        Evento<PromptInstance&>::Id gancho = 0;
    };
    void Esvaziou();
    std::vector<Aberto> _openedPrompts;
    bool _duplicado = false;
};

// A button that opens a dialog of the stack by name.
class AbrePromptUI : public engine::Behaviour {
  public:
    std::string PromptName;
    void Abrir();
    // False (and no dialog) when there is no stack; else true, with the dialog or nullptr when it failed.
    bool TryOpen(PromptInstance*& instance);
};
