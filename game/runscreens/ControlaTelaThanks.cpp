/*
 * Drives a chest screen from the number of runs in the save. Enabling it replays the fade, parks
 * the container off to the side and paints the progress; when the goal is reached it also shows
 * the collect button and starts the coroutine that opens the chest. Muda reaches the same
 * coroutine through a delayed call. Coletar marks the prize as collected, credits the currencies
 * and ends in Fecha, which slides the container out before the prompt is switched off.
 */
#include "game/runscreens/ControlaTelaThanks.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/runscreens/DatasEspeciais.h"
#include "game/runscreens/TweensGP.h"
#include "game/ui/Rastros.h"

namespace {

void Liga(const engine::Ref<engine::ui::TapArea>& t, bool ligado) {
    if (auto* a = t.get()) a->setEnabled(ligado);
}

void Liga(const engine::Ref<engine::Behaviour>& b, bool ligado) {
    if (auto* a = b.get()) a->setEnabled(ligado);
}

void Toca(const engine::Ref<engine::AudioSource>& s) {
    if (auto* a = s.get()) a->Play();
}

}  // namespace

void ControlaTelaThanks::RegisterMethods(engine::MethodTable& m) {
    // Muda starts this method by name through Invoke, so the string here and the one there must
    // stay identical.
    m.Add("AbreTampaDepois", &ControlaTelaThanks::AbreTampaDepois);
}

void ControlaTelaThanks::Open() {
    if (auto* p = prompt.get()) p->SetActive(true);
}

void ControlaTelaThanks::OnEnable() {
    Liga(col, true);
    if (auto* t = tween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    // This is the same x that Fecha slides out to, so each opening starts off to the side until
    // Inicia brings the container to 0.
    if (auto* c = container.get()) c->setLocalPosition({1400.0f, -428.0f, 0.0f});
    // The raw value decides below whether the chest opens, while the clamped copy feeds the label
    // and the bars. The clamp also keeps the cast to size_t in the loop from seeing a negative
    // number.
    const int32_t salvas = SaveGame::Instance().Load<int32_t>(DatasEspeciais::kCorridas, 0);
    corridas = std::clamp(salvas, 0, DatasEspeciais::kMeta);
    if (auto* l = qtdCorridas.get()) l->setText(std::to_string(corridas) + "/20");
    for (size_t i = 0; i < barras.size() && i < static_cast<size_t>(corridas); ++i)
        if (auto* b = barras[i].get()) b->setColor(corBarra);
    if (salvas >= DatasEspeciais::kMeta) {
        if (auto* b = botaoColetar.get()) b->SetActive(true);
        if (auto* e = explicacao.get()) e->SetActive(false);
        StartCoroutine(AbreTampa());
    }
}

void ControlaTelaThanks::Inicia() {
    if (auto* c = container.get()) TweensGP::MoveX(*c, 0.0f, 0.3f).SetEase(engine::Ease::OutBack);
    Liga(tocaSom, false);
    Liga(colFecha, true);
}

void ControlaTelaThanks::Muda() {
    Liga(colFecha, false);
    Liga(tocaSom, true);
    if (fogoEmite) fogoEmite();
    Liga(col, false);
    Invoke("AbreTampaDepois", 0.8f);
}

void ControlaTelaThanks::AbreTampaDepois() {
    StartCoroutine(AbreTampa());
}

engine::Coroutine ControlaTelaThanks::AbreTampa() {
    // From OnEnable the chest opens after this one second; from Muda the 0.8 s of the delayed call
    // come first, 1.8 s in all. The col tap area stays off from the end of the wait until the lid
    // has been set in motion.
    co_await engine::WaitForSeconds(1.0f);
    Liga(colFecha, false);
    Liga(tocaSom, true);
    if (fogoEmite) fogoEmite();
    Liga(col, false);
    if (auto* b = bau.get()) TweensGP::MoveY(*b, -180.0f, 0.3f).SetEase(engine::Ease::OutBack);
    if (fogoParaTotal) fogoParaTotal();
    for (auto* p : {particula.get(), particula2.get()})
        if (p) p->Play();
    if (auto* t = tampa.get())
        engine::Tweens::RotateLocal(*t, t->localEulerAngles() + engine::Vector3(60.0f, 0.0f, 0.0f), 0.5f)
            .SetEase(engine::Ease::OutElastic)
            .SetUpdate(engine::UpdateMode::Scaled);
    Toca(explosao);
    Liga(col, true);
}

void ControlaTelaThanks::Anima() {
    Toca(woosh);
}

void ControlaTelaThanks::Coletar() {
    auto& save = SaveGame::Instance();
    // Paid once: a second tap while the screen slides out finds the chest collected.
    if (save.Load<int32_t>(DatasEspeciais::kCorridas, 0) == DatasEspeciais::kColetado) return;
    if (auto* b = botao.get()) b->SetActive(false);
    // The mark is written before any currency is credited, so a repeated call finds it and returns
    // at the top. Each currency needs its own controller; the trail is extra and also needs its
    // origin.
    save.Save<int32_t>(DatasEspeciais::kCorridas, DatasEspeciais::kColetado);
    Liga(col, false);
    auto* rastros = Rastros::Instance.get();
    if (auto* ouro = ControlaOuro::Instance.get()) {
        ouro->AtualizaOuro(valorDadoOuro);
        if (rastros && origemOuro) rastros->RastroOuro(*origemOuro, valorDadoOuro);
    }
    if (auto* gemas = ControlaGemas::Instance.get()) {
        gemas->AtualizaGemas(valorDadoGemas);
        if (rastros && origemGemas) rastros->RastroGema(*origemGemas, valorDadoGemas);
    }
    if (auto* drone = ControlaDroneCells::Instance.get()) {
        drone->AtualizaDroneCells(valorDadoDrone);
        if (rastros && origemDrone) rastros->RastroDrone(*origemDrone, valorDadoDrone);
    }
    Fecha();
}

void ControlaTelaThanks::Fecha() {
    // The callback holds its own copy of the prompt reference instead of this, so it does not
    // depend on the component still existing when the slide ends.
    if (auto* c = container.get())
        TweensGP::MoveX(*c, 1400.0f, 0.3f).OnComplete([p = prompt] {
            if (auto* g = p.get()) g->SetActive(false);
        });
    if (auto* t = tween.get()) t->PlayReverse();
}

void ControlaTelaThanks::FechaImediatamente() {
    if (auto* p = prompt.get()) p->SetActive(false);
}
