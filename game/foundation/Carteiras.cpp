/*
 * Runs the player's gold, gem and drone cell counts, each loaded from its save key in Awake and
 * shown in Start. Gold and gems share the animated path: Atualiza stores the new total at once,
 * then Contador counts the label towards it after a delay. Drone cells skip the animation and
 * redraw their bars and texts directly. After a change, optional menu hooks are called if they are
 * set.
 */
#include "game/foundation/Carteiras.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"

engine::Ref<ControlaOuro> ControlaOuro::Instance;
engine::Ref<ControlaGemas> ControlaGemas::Instance;
engine::Ref<ControlaDroneCells> ControlaDroneCells::Instance;

namespace {

// Sums of saved counts stay in 32 bits: a huge reward saturates instead of wrapping.
int32_t Soma(int32_t a, int32_t b) {
    // The wider type holds the true sum until the clamp: -2147483000 - 1000 becomes -2147483648.
    const int64_t s = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

}  // namespace

CarteiraContada::CarteiraContada(std::string chave, Tempos tempos)
    : _chave(std::move(chave)), _tempos(tempos) {
    // Registered under its name so that it can be called by that string; the two have to stay in
    // step.
    RegisterMethod("DesativaPerdido", &CarteiraContada::DesativaPerdido);
}

void CarteiraContada::Carrega() {
    atual = SaveGame::Instance().Load<int32_t>(_chave, 0);
}

void CarteiraContada::PrimeiroQuadro() {
    if (auto* t = texto.get()) t->setText(std::to_string(atual));
    // The fade and the move are looked up on the spent label's own object; without that label both
    // keep the references they had.
    if (auto* p = perdido.get()) {
        alpha = p->gameObject().GetComponent<engine::ui::TweenAlpha>();
        pos = p->gameObject().GetComponent<engine::ui::TweenPosition>();
    }
}

void CarteiraContada::Atualiza(int quantidade) {
    const int32_t inicial = atual;
    const int32_t final = Soma(atual, quantidade);
    SaveGame::Instance().Save<int32_t>(_chave, final);
    if (quantidade > 0) {
        // The coroutine gets both ends of the count by value, so updating the total below does not
        // disturb a count that is still waiting.
        StartCoroutine(Contador(inicial, final, texto, _tempos.duracaoGanho, _tempos.delayGanho, false));
    } else if (quantidade < 0) {
        if (auto* p = perdido.get()) p->setText(std::to_string(quantidade));
        StartCoroutine(Contador(inicial, final, texto, _tempos.duracaoGasto, _tempos.delayGasto, true));
    }
    atual = final;
}

engine::Coroutine CarteiraContada::Contador(int valorInicial, int valorFinal,
                                            engine::Ref<engine::ui::Label> rotulo, float duracao, float delay,
                                            bool mostraPerdido) {
    // Sound, spent label and shake all wait for this delay; only the total is already stored.
    co_await engine::WaitForSeconds{delay};
    if (auto* s = som.get()) s->Play();
    if (mostraPerdido) {
        if (auto* p = perdido.get()) p->gameObject().SetActive(true);
        for (engine::ui::WidgetTween* t : {static_cast<engine::ui::WidgetTween*>(alpha.get()),
                                           static_cast<engine::ui::WidgetTween*>(pos.get())}) {
            if (!t) continue;
            // Rewound first, so that a second spend plays the tween from its start again.
            t->ResetToBeginning();
            t->PlayForward();
        }
        engine::Tweens::ShakePosition(transform(), 0.7f, 10.0f, 25.0f, 50.0f, true);
    }
    // Worked in double, so that the difference of two distant 32-bit values cannot overflow and
    // large counts keep their digits.
    const double diferenca = double(valorFinal) - double(valorInicial);
    for (float t = 0.0f; t < duracao; t += engine::Time::deltaTime()) {
        const double fator = std::clamp(double(t) / double(duracao), 0.0, 1.0);
        // The label is fetched and checked again after each wait. Fractions are cut: from 0 to 7,
        // halfway gives 3.5 and shows 3.
        if (auto* r = rotulo.get())
            r->setText(std::to_string(static_cast<int64_t>(valorInicial + diferenca * fator)));
        co_await engine::WaitForFrame{};
    }
    if (auto* r = rotulo.get()) r->setText(std::to_string(valorFinal));
}

void CarteiraContada::DesativaPerdido() {
    if (auto* p = perdido.get()) p->gameObject().SetActive(false);
}

// In the order of Tempos: a gain counts for 0.6 s after 1.6 s, a spend for 0.6 s after 0.4 s.
ControlaOuro::ControlaOuro() : CarteiraContada("ouro", {0.6f, 1.6f, 0.6f, 0.4f}) {}

void ControlaOuro::Awake() {
    // The first wallet to wake keeps the shared slot; a later one still loads its own count.
    if (!Instance) Instance = this;
    Carrega();
}

void ControlaOuro::Start() {
    PrimeiroQuadro();
}

void ControlaOuro::AtualizaOuro(int qtdOuro) {
    // Stored before the hooks run, so that whatever they read from the save or from memory is the
    // new total.
    Atualiza(qtdOuro);
    if (ServicosDoMenu::atualizaNotificacoesOuro) ServicosDoMenu::atualizaNotificacoesOuro();
    if (ServicosDoMenu::powerUpsSeta) ServicosDoMenu::powerUpsSeta(1);
}

// A gain counts for 0.3 s after 2.2 s, a spend for 0.3 s after 0.3 s.
ControlaGemas::ControlaGemas() : CarteiraContada("gemas", {0.3f, 2.2f, 0.3f, 0.3f}) {}

void ControlaGemas::Awake() {
    if (!Instance) Instance = this;
    Carrega();
}

void ControlaGemas::Start() {
    PrimeiroQuadro();
}

void ControlaGemas::AtualizaGemas(int qtdGemas) {
    Atualiza(qtdGemas);
    if (ServicosDoMenu::atualizaNotificacoesGema) ServicosDoMenu::atualizaNotificacoesGema();
}

void ControlaDroneCells::Awake() {
    if (!Instance) Instance = this;
    droneCellsAtual = SaveGame::Instance().Load<int32_t>("droneCells", 0);
}

void ControlaDroneCells::Start() {
    Mostra();
}

void ControlaDroneCells::AtualizaDroneCells(int qtdDroneCells) {
    const int32_t final = Soma(droneCellsAtual, qtdDroneCells);
    SaveGame::Instance().Save<int32_t>("droneCells", std::max<int32_t>(final, 0));
    droneCellsAtual = final;
    Mostra();
    // Only a gain calls this hook; spending cells does not.
    if (qtdDroneCells > 0 && ServicosDoMenu::dronesAtualizaPossibilidade)
        ServicosDoMenu::dronesAtualizaPossibilidade();
}

void ControlaDroneCells::Mostra() {
    // The bar stops at its maximum width, while the text goes on showing the full count even above
    // the cost of one chest.
    const float largura = std::min(kLarguraPorCelula * float(droneCellsAtual), kLarguraMaxima);
    const std::string texto = std::to_string(droneCellsAtual) + "/" + std::to_string(kCelulasPorBau);
    for (auto* b : {barra.get(), barra2.get()})
        if (b) b->setWidth(largura);
    for (auto* l : {qtdTexto.get(), qtdTexto2.get()})
        if (l) l->setText(texto);
}
