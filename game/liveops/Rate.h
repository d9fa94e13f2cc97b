#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

// The rating dialog's content, shown in the menu's dialog frame after a good run. Each showing counts
// toward the review pacing; its Rate button launches the store's review flow.
class Rate : public engine::Behaviour {
  public:
    static constexpr const char* kTitulo = "rateGame";
    static constexpr int kAltura = 800;

    // The content object the menu holds for the flow; absent outside the menu.
    static inline engine::Ref<Rate> Conteudo;

    bool _rated = false;

    void OnEnable() override;
    void OnDisable() override;

    // The whole flow: when a rating is due, the dialog opens and the routine ends once it has closed;
    // otherwise it ends at once. Started on a behaviour of the menu:
    //     const engine::CoroutineHandle avaliacao = StartCoroutine(Rate::RunFlow());
    //     co_await avaliacao;
    static engine::Coroutine RunFlow();
    // The flow started on the menu's dialog frame, as a wait for the settlement; none without the menu.
    static std::shared_ptr<engine::CustomYieldInstruction> Espera();

    // The Rate button.
    void Abrir();

  private:
    static engine::Coroutine Avalia(engine::Ref<engine::Behaviour> dono, engine::Ref<Rate> rate);
};
