#include "game/liveops/Rate.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/Prompt.h"
#include "sdk/review/InAppReviewManager.h"

namespace {

// Lasts while the flow's routine runs.
class EnquantoAvalia : public engine::CustomYieldInstruction {
  public:
    explicit EnquantoAvalia(engine::CoroutineHandle fluxo) : _fluxo(std::move(fluxo)) {}
    bool keepWaiting() override { return _fluxo.IsRunning(); }

  private:
    engine::CoroutineHandle _fluxo;
};

}  // namespace

void Rate::OnEnable() {
    _rated = false;
    InAppReviewManager::IncreaseShowCountAndSave();
}

void Rate::OnDisable() {
    if (!_rated) InAppReviewManager::OnPlayerRefusedReview();
}

engine::Coroutine Rate::RunFlow() {
    if (!InAppReviewManager::ShouldShowInAppReview()) co_return;
    // Both are the menu's: elsewhere there is nothing to show the question in.
    auto* prompt = Prompt::Instance.get();
    auto* conteudo = Conteudo.get();
    if (!prompt || !conteudo) co_return;
    // Named: a temporary of the co_await expression would not outlive the suspension.
    const auto aberto = prompt->AbrirCoroutine(conteudo->transform(), kTitulo, kAltura, true);
    co_await aberto;
}

std::shared_ptr<engine::CustomYieldInstruction> Rate::Espera() {
    auto* prompt = Prompt::Instance.get();
    if (!prompt || !Conteudo) return nullptr;
    return std::make_shared<EnquantoAvalia>(prompt->StartCoroutine(RunFlow()));
}

void Rate::Abrir() {
    _rated = true;
    // On the frame, which outlives this content: the question may be closed while the store's page is up,
    // and a review finished then must still be remembered.
    engine::Behaviour* dono = Prompt::Instance.get();
    if (!dono) dono = this;
    dono->StartCoroutine(Avalia(engine::Ref<engine::Behaviour>(dono), engine::Ref<Rate>(this)));
}

engine::Coroutine Rate::Avalia(engine::Ref<engine::Behaviour> dono, engine::Ref<Rate> rate) {
    const engine::CoroutineHandle loja = dono->StartCoroutine(InAppReviewManager::ShowNativeReviewRoutine());
    co_await loja;
    // Only the question: the frame may be showing another dialog by now.
    auto* prompt = Prompt::Instance.get();
    auto* conteudo = rate.get();
    if (prompt && conteudo && prompt->aberto() && prompt->qualPromptAberto.get() == &conteudo->transform())
        prompt->Fechar();
}
