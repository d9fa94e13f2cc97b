/*
 * Keeps one saved count and shows its changes on a label. A change goes to the save and to memory
 * at once, while a coroutine moves the label from the old value to the new one later, so the label
 * can lag behind the real amount. Carrega has to come before PrimeiroQuadro and Atualiza, which
 * start from the value in memory.
 */
#include "game/foundation/CarteiraContada.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"

int32_t CarteiraContada::Soma(int32_t a, int32_t b) {
    // Added in 64 bits, then clamped: 2147483000 + 1000 gives 2147483647.
    const int64_t s = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

CarteiraContada::CarteiraContada(std::string chave, Tempos tempos)
    : _chave(std::move(chave)), _tempos(tempos) {}

void CarteiraContada::RegisterMethods(engine::MethodTable& m) {
    m.Add("DesativaPerdido", &CarteiraContada::DesativaPerdido);
}

void CarteiraContada::Carrega() {
    atual = SaveGame::Instance().Load<int32_t>(_chave, 0);
}

void CarteiraContada::PrimeiroQuadro() {
    if (auto* t = texto.get()) t->setText(std::to_string(atual));
    if (auto* p = perdido.get()) {
        alpha = p->gameObject().GetComponent<engine::ui::TweenAlpha>();
        pos = p->gameObject().GetComponent<engine::ui::TweenPosition>();
    }
}

// A change of zero still writes the save but starts no animation.
void CarteiraContada::Atualiza(int quantidade) {
    const int32_t inicial = atual;
    const int32_t final = Soma(atual, quantidade);
    SaveGame::Instance().Save<int32_t>(_chave, final);
    if (quantidade > 0) {
        StartCoroutine(Contador(inicial, final, texto, _tempos.duracaoGanho, _tempos.delayGanho, false));
    } else if (quantidade < 0) {
        // The text keeps its minus sign: a spend of 50 shows "-50".
        if (auto* p = perdido.get()) p->setText(std::to_string(quantidade));
        StartCoroutine(Contador(inicial, final, texto, _tempos.duracaoGasto, _tempos.delayGasto, true));
    }
    atual = final;
}

engine::Coroutine CarteiraContada::Contador(int valorInicial, int valorFinal,
                                            engine::Ref<engine::ui::Label> rotulo, float duracao, float delay,
                                            bool mostraPerdido) {
    co_await engine::WaitForSeconds{delay};
    if (auto* s = som.get()) s->Play();
    if (mostraPerdido) {
        if (auto* p = perdido.get()) p->gameObject().SetActive(true);
        for (engine::ui::WidgetTween* t : {static_cast<engine::ui::WidgetTween*>(alpha.get()),
                                           static_cast<engine::ui::WidgetTween*>(pos.get())}) {
            if (!t) continue;
            t->ResetToBeginning();
            t->PlayForward();
        }
        engine::Tweens::ShakePosition(transform(), 0.7f, 10.0f, 25.0f, 50.0f, true);
    }
    const double diferenca = double(valorFinal) - double(valorInicial);
    // With a duration of zero the loop is skipped, so the division never sees a zero divisor. From
    // 100 to 40, halfway through, the label reads 100 - 60 x 0.5 = 70.
    for (float t = 0.0f; t < duracao; t += engine::Time::deltaTime()) {
        const double fator = std::clamp(double(t) / double(duracao), 0.0, 1.0);
        if (auto* r = rotulo.get())
            r->setText(std::to_string(static_cast<int64_t>(valorInicial + diferenca * fator)));
        co_await engine::WaitForFrame{};
    }
    // The loop ends before the factor reaches 1, so the exact final value is written here.
    if (auto* r = rotulo.get()) r->setText(std::to_string(valorFinal));
}

void CarteiraContada::DesativaPerdido() {
    if (auto* p = perdido.get()) p->gameObject().SetActive(false);
}
