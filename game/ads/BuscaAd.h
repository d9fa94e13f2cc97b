#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The panel that waits for a rewarded video when the player asked for one before it was ready. It polls the
// ad bridge at a fixed interval of real time, changes its message when the wait grows long, gives up at a
// time-out with a failure picture, and once a video is ready runs the caller's callback and asks the bridge
// to show the video.
class BuscaAd : public engine::Behaviour {
  public:
    enum class State { Searching = 0, Slow = 1, Failed = 2 };

    static constexpr int32_t kIntervaloPadraoMs = 500;
    static constexpr int32_t kLentoPadraoMs = 6000;
    static constexpr int32_t kLimitePadraoMs = 15000;

    engine::Ref<engine::ui::Label> labelMensagem;
    engine::Ref<engine::GameObject> animacao;
    engine::Ref<engine::GameObject> imagemFalhou;
    State currentState = State::Searching;
    std::string currentPlacement;
    engine::CoroutineHandle pollingCoroutine;
    std::function<void()> aoFechar;
    std::function<void()> aoMostrarAd;

    virtual void Setup(const std::string& placement, std::function<void()> mostrarAd,
                       std::function<void()> fechar);
    void Abrir();
    virtual void Fechar();
    void StopPolling();
    void SetState(State state);
    bool Polling() const { return pollingCoroutine.IsRunning(); }

  protected:
    engine::Coroutine Poll();
};
