/*
 * Runs one shared dialog frame through opening, open, closing and closed. Abrir borrows a content
 * transform, starts the tweens forward and arms the close button; Fechar plays them in reverse and
 * schedules FecharImediatamente, which hands the content back and resets the flags. LateUpdate
 * scales the content to the box while either animation runs. The tweens' from values must be the
 * collapsed frame outside a height change, since Abrir sets only their to values.
 */
#include "game/ui/Prompt.h"

#include <algorithm>

#include "engine/ui/Localization.h"
#include "engine/ui/Widget.h"

engine::Ref<Prompt> Prompt::Instance;

namespace {

// The three helpers turn one dialog height into tween targets: for 300, top 165, base -150 and
// background height 285.
engine::Vector3 Topo(int altura) {
    return {0.0f, float(altura) * 0.5f + 15.0f, 0.0f};
}
engine::Vector3 Base(int altura) {
    return {0.0f, -float(altura) * 0.5f, 0.0f};
}
float Fundo(int altura) {
    return float(altura) - 15.0f;
}

// Keeps a coroutine waiting while the frame is open; an empty reference also ends the wait, so it
// cannot hang on a prompt that is gone.
class EnquantoAberto : public engine::CustomYieldInstruction {
  public:
    explicit EnquantoAberto(engine::Ref<Prompt> prompt) : _prompt(std::move(prompt)) {}
    bool keepWaiting() override {
        auto* p = _prompt.get();
        return p && p->aberto();
    }

  private:
    engine::Ref<Prompt> _prompt;
};

}  // namespace

void Prompt::RegisterMethods(engine::MethodTable& m) {
    // Invoke finds these methods by name, so the strings here and in the Invoke calls must stay
    // equal.
    m.Add("FecharImediatamente", &Prompt::FecharImediatamente);
    m.Add("Completa", &Prompt::Completa);
}

void Prompt::Awake() {
    if (!Instance) Instance = this;
}

void Prompt::Start() {
    if (!som) som = GetComponent<engine::AudioSource>();
}

void Prompt::Abrir(engine::Transform& qualPrompt, const std::string& titulo, int altura, bool temFechar) {
    // One content at a time: a call while the frame is open, or still closing, is dropped and
    // leaves the new content untouched.
    if (_aberto) return;
    if (auto* c = col.get()) c->setEnabled(true);
    // Timers of the previous use must not reach this one: a leftover release coroutine would set
    // podeFechar before this opening's own delay has passed.
    CancelInvoke();
    if (_liberaFechar.IsRunning()) StopCoroutine(_liberaFechar);
    _fechando = false;
    _abrindo = true;
    if (auto* c = container.get()) c->SetActive(true);

    if (auto* tela = telaContainer.get()) qualPrompt.SetParent(tela, false);
    qualPrompt.setLocalPosition({0.0f, 0.0f, 0.0f});
    qualPrompt.gameObject().SetActive(true);
    qualPromptAberto = &qualPrompt;

    if (auto* s = som.get()) s->Play();
    // No title is no key to look up.
    if (auto* t = tituloTexto.get())
        t->setText(titulo.empty() ? std::string() : engine::Localization::Get(titulo));

    if (auto* l = lenteAlpha.get()) {
        l->delay = 0.0f;
        l->PlayForward();
    }
    if (auto* t = topoPos.get()) {
        t->to = Topo(altura);
        t->PlayForward();
    }
    if (auto* b = basePos.get()) {
        b->to = Base(altura);
        b->PlayForward();
    }
    if (auto* f = fundoAltura.get()) {
        f->to = Fundo(altura);
        f->PlayForward();
    }

    alturaAtual = altura;
    _aberto = true;
    // Fechar does nothing until this turns true. Without a close button no timer is started, so
    // other code must set podeFechar or call FecharImediatamente.
    podeFechar = false;
    if (auto* f = fechar.get()) f->SetActive(temFechar);
    if (temFechar) _liberaFechar = StartCoroutine(LiberaFechar(CloseButtonEnableDelay));
    AoAbrir.Execute();
}

engine::Coroutine Prompt::LiberaFechar(float delay) {
    // Counts real time, so the close button is released even when the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime{delay};
    podeFechar = true;
}

std::shared_ptr<engine::CustomYieldInstruction> Prompt::AbrirCoroutine(engine::Transform& qualPrompt,
                                                                       const std::string& titulo, int altura,
                                                                       bool temFechar) {
    // If the frame is already open this call is ignored, and the returned wait then lasts until
    // the dialog already showing closes.
    Abrir(qualPrompt, titulo, altura, temFechar);
    return std::make_shared<EnquantoAberto>(engine::Ref<Prompt>(this));
}

void Prompt::Fechar() {
    // Closed, or already closing: nothing to collapse, and the close events must not come twice.
    if (!podeFechar || !_aberto || _fechando) return;
    _fechando = true;
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* s = som.get()) s->Play();
    if (auto* l = lenteAlpha.get()) {
        l->delay = 0.2f;
        l->PlayReverse();
    }
    if (auto* t = topoPos.get()) t->PlayReverse();
    if (auto* b = basePos.get()) b->PlayReverse();
    if (auto* f = fundoAltura.get()) f->PlayReverse();
    AoIniciarFechar.Execute();
    // The content stays in the frame for these 0.4 seconds, so it can be seen folding; aberto()
    // remains true until then.
    Invoke("FecharImediatamente", 0.4f);
}

void Prompt::LateUpdate() {
    auto* tela = telaContainer.get();
    if (!tela || !(_abrindo || _fechando)) return;
    auto* altura = fundoAltura.get();
    auto* fundo = altura ? altura->GetComponent<engine::ui::Widget>() : nullptr;
    if (!fundo) return;
    // With a dialog height of 300 the full box is 285, so a box at 142.5 gives a scale of 0.5. The
    // lower bound of kFundoFechado keeps the divisor above zero for heights of 15 or less.
    const float dobra = std::clamp(fundo->height() / std::max(Fundo(alturaAtual), kFundoFechado), 0.0f, 1.0f);
    tela->setLocalScale({1.0f, dobra, 1.0f});
    if (_abrindo && dobra >= 1.0f) _abrindo = false;
}

// Unlike Fechar this ignores podeFechar, so it can force the frame shut at any moment; it then
// cancels the delayed call that Fechar may have left pending.
void Prompt::FecharImediatamente() {
    if (!_aberto) return;
    CancelInvoke("FecharImediatamente");
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* conteudo = qualPromptAberto.get()) {
        if (auto* colecao = colecaoPrompts.get()) conteudo->SetParent(colecao, false);
        conteudo->gameObject().SetActive(false);
    }
    _aberto = false;
    _fechando = false;
    _abrindo = false;
    // With both animation flags down LateUpdate no longer touches the scale, so a half-folded
    // value would stay for good.
    if (auto* t = telaContainer.get()) t->setLocalScale(engine::Vector3::one);
    AoTerminarFechar.Execute();
    if (auto* c = container.get()) c->SetActive(false);
}

void Prompt::MudaAltura(int altura) {
    // A new height for what is shown: the content keeps its size while the box moves around it.
    _abrindo = false;
    if (auto* t = telaContainer.get(); t && !_fechando) t->setLocalScale(engine::Vector3::one);
    if (auto* t = topoPos.get()) {
        // The tweens restart from the current height instead of the collapsed one: from 300 to 400
        // the top moves from 165 to 215.
        t->from = Topo(alturaAtual);
        t->to = Topo(altura);
        t->ResetToBeginning();
        t->PlayForward();
    }
    if (auto* b = basePos.get()) {
        b->from = Base(alturaAtual);
        b->to = Base(altura);
        b->ResetToBeginning();
        b->PlayForward();
    }
    if (auto* f = fundoAltura.get()) {
        f->from = Fundo(alturaAtual);
        f->to = Fundo(altura);
        f->ResetToBeginning();
        f->PlayForward();
    }
    // Puts the collapsed from values back after the move; without it a later Fechar would reverse
    // only to the previous height.
    Invoke("Completa", 0.2f);
    alturaAtual = altura;
}

void Prompt::Completa() {
    if (auto* t = topoPos.get()) t->from = {0.0f, kTopoFechado, 0.0f};
    if (auto* b = basePos.get()) b->from = {0.0f, kBaseFechada, 0.0f};
    if (auto* f = fundoAltura.get()) f->from = kFundoFechado;
}
