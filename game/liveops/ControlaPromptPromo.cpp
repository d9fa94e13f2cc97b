/*
 * Presents a shop card as a popup by showing a copy, so the card itself stays on the shop page.
 * Show stores the source card, builds the copy and then activates the object, whose OnEnable plays
 * the entrance and registers it as OpenedInstance. After a purchase UpdatePromptAfterPromoBought
 * either copies the card again or closes the popup. OnDisable drops both the registration and the
 * copy, however the popup was switched off.
 */
#include "game/liveops/ControlaPromptPromo.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widget.h"
#include "game/foundation/SaveGame.h"
#include "game/liveops/ControlaPromocoes.h"
#include "game/liveops/ModeloDeCartao.h"
#include "game/ui/UIWidgetExtensions.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/IAnalyticsLoggerExtensions.h"

using engine::Ease;
using engine::Tweens;

engine::Ref<ControlaPromptPromo> ControlaPromptPromo::OpenedInstance;

namespace {

// In seconds, shared by the panel's scaling and the character's slide.
constexpr float kEntrada = 0.4f;
constexpr float kPersonagemFora = -1000.0f;

// Waits while the popup is open.
class EsperaPromo : public engine::CustomYieldInstruction {
  public:
    explicit EsperaPromo(engine::Ref<ControlaPromptPromo> popup) : popup_(std::move(popup)) {}
    // Also ends the wait if the popup is destroyed or disabled without Close.
    bool keepWaiting() override {
        auto* p = popup_.get();
        return p && p->isActiveAndEnabled();
    }

  private:
    engine::Ref<ControlaPromptPromo> popup_;
};

// Keeps a standard exception from analytics out of Show and Close, so a failed log cannot stop the
// popup from opening or closing. The event name is used here only for the log line.
template <typename F>
void Registra(const char* evento, F&& log) {
    try {
        log(Zendrel::Analytics::AnalyticsManager::Instance());
    } catch (const std::exception& e) {
        // A manager not ready yet has handed the event to its loggers already.
        engine::Log::Info(std::string("ControlaPromptPromo: ") + evento + ": " + e.what());
    }
}

}  // namespace

const char* ControlaPromptPromo::Nome(ShowType tipo) {
    switch (tipo) {
        case ShowType::open:
            return "open";
        case ShowType::click_home:
            return "click_home";
        case ShowType::after_gameplay:
            return "after_gameplay";
    }
    return "open";
}

void ControlaPromptPromo::OnEnable() {
    OpenedInstance = this;
    if (auto* t = tween.get()) t->PlayForward();
    if (auto* c = container.get()) {
        // The resting scale and position are taken on the first opening only. Reading them again
        // later could catch a value left by an unfinished tween and make it the new target.
        if (!_capturado) _containerScale = c->localScale();
        // A scale tween left from an earlier opening would fight with the new one.
        Tweens::Kill(c);
        c->setLocalScale({2.0f, 2.0f, 1.0f});
        Tweens::Scale(*c, _containerScale, kEntrada).SetEase(Ease::OutBack);
    }
    if (auto* p = personagem.get()) {
        if (!_capturado) _personagemPosition = p->localPosition();
        p->setLocalPosition({kPersonagemFora, _personagemPosition.y, _personagemPosition.z});
        Tweens::MoveLocalX(*p, _personagemPosition.x, kEntrada).SetEase(Ease::OutBack);
    }
    _capturado = true;
    if (auto* s = _openSfx.get()) s->Play();
}

void ControlaPromptPromo::OnDisable() {
    // Another popup may have registered since, and its entry must stay.
    if (OpenedInstance.get() == this) OpenedInstance.reset();
    if (auto* copia = _promoClone.get()) engine::GameObject::Destroy(*copia);
    _promoClone.reset();
}

void ControlaPromptPromo::Show(engine::GameObject& card, ShowType showType, engine::DateTime end) {
    Registra("special_offer_show", [&](auto& analytics) {
        Zendrel::Analytics::IAnalyticsLoggerExtensions::LogEvent(analytics, "special_offer_show", "show_type",
                                                                 std::string(Nome(showType)));
    });
    _promoSourceObject = &card;
    // Made before activation, so the popup appears with its card already in place.
    RefreshPromoVisual();
    gameObject().SetActive(true);
    if (auto* t = _timer.get()) t->StartTimer(end);
}

std::shared_ptr<engine::CustomYieldInstruction> ControlaPromptPromo::ShowCoroutine(engine::GameObject& card,
                                                                                   ShowType showType,
                                                                                   engine::DateTime end) {
    Show(card, showType, end);
    return std::make_shared<EsperaPromo>(engine::Ref<ControlaPromptPromo>(this));
}

void ControlaPromptPromo::Close() {
    Registra("special_offer_close", [](auto& analytics) { analytics.LogEvent("special_offer_close"); });
    // Must come before the queue check: that check may start a new set, which saves promoCapa as
    // 1, and this 0 would then wipe out the new set's mark.
    SaveGame::Instance().Save<int32_t>("promoCapa", 0);
    if (auto* loja = ControlaPromocoes::Instance.get()) loja->VerificaPromosFila();
    gameObject().SetActive(false);
}

// The copy does not follow later changes of the shop card, so a new state needs a new copy. The
// old one goes first; if the source or the container is missing, the popup is left without a card.
void ControlaPromptPromo::RefreshPromoVisual() {
    if (auto* velha = _promoClone.get()) engine::GameObject::Destroy(*velha);
    _promoClone.reset();
    auto* card = _promoSourceObject.get();
    auto* pai = container.get();
    if (!card || !pai) return;
    auto* copia = ModeloDeCartao::Copia(*card, *pai);
    if (!copia) return;
    _promoClone = copia;
    // Without a cardPosition the container's own position is used.
    const engine::Vector3 alvo = cardPosition ? cardPosition->position() : pai->position();
    if (auto* w = copia->GetComponent<engine::ui::Widget>()) {
        UIWidgetExtensions::SetPosition(*w, engine::ui::Pivot::Top, alvo);
    } else {
        copia->transform().setPosition(alvo);
    }
}

// Does nothing when no popup is open, so a purchase on the shop page can call it too.
void ControlaPromptPromo::UpdatePromptAfterPromoBought(bool haveNextPromo) {
    auto* aberto = OpenedInstance.get();
    if (!aberto) return;
    if (haveNextPromo) {
        aberto->RefreshPromoVisual();
    } else {
        aberto->Close();
    }
}
