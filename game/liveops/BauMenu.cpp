/*
 * Drives the look of a timed chest's block and the scene in which it opens. Voa moves the chest
 * out of its block, and the end of its landing tween calls PodeAbrir, which sets podeAbrir.
 * AbreTampaComum clears that flag and lifts the lid, and FechaCena sends the chest back to the
 * block. Engine references are tested before use, so a missing visual skips its own effect. Tween
 * callbacks hold a Ref and test it again when they run, because the menu may be gone by then.
 */
#include "game/liveops/BauMenu.h"

#include <algorithm>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/SaveGame.h"
#include "game/runscreens/RetornoGameplay.h"

using engine::Ease;
using engine::RotateMode;
using engine::Tweens;

void BauMenu::RegisterMethods(engine::MethodTable& m) {
    // FechaCena cancels the shake by this same string, so the two have to be renamed together.
    m.Add("TremeSetas", &BauMenu::TremeSetas);
}

void BauMenu::Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void BauMenu::Cor(const engine::Ref<engine::ui::Sprite>& s, const engine::Color& c) {
    if (auto* f = s.get()) f->setColor(c);
}

void BauMenu::Liga(const engine::Ref<engine::ui::TapArea>& t, bool ligado) {
    if (auto* a = t.get()) a->setEnabled(ligado);
}

bool BauMenu::Online() {
    auto* g = GerenciaTempo::Instance.get();
    return g && !g->offline();
}

engine::DateTime BauMenu::Agora() {
    // Falls back to the device clock only when there is no GerenciaTempo; an offline one is still
    // asked for its time.
    if (auto* g = GerenciaTempo::Instance.get()) return g->cronometroDoJogo();
    return engine::DateTime::Now();
}

int32_t BauMenu::PremioDaFase(int32_t base) {
    const int64_t fase = SaveGame::Instance().Load<int32_t>("faseAtual", 1);
    // Multiplying before halving keeps the odd half-steps: base 25 at stage 3 gives 25 + 75 / 2 =
    // 62, while halving the stage first would give 50. The division drops the fraction.
    const int64_t premio = int64_t{base} + int64_t{base} * fase / 2;
    return static_cast<int32_t>(std::clamp<int64_t>(premio, 0, std::numeric_limits<int32_t>::max()));
}

engine::DateTime BauMenu::HoraSalva(const char* chave) {
    engine::DateTime valor;
    // A value that loads but holds ticks out of range counts as missing.
    if (SaveGame::Instance().TryLoad(chave, valor) && engine::DateTime::IsValidTicks(valor.Ticks()))
        return valor;
    // Due now on the clock the chests run on: read against the device's local time, a missing key stays in
    // the future wherever the device is ahead of trusted time (east of UTC, or a clock set forward), and
    // the chest would never start a cycle.
    return Agora();
}

void BauMenu::MostraOffline(bool bloqueios) {
    Cor(fundo, corIndisponivel);
    Mostra(blocoAbrir, false);
    Mostra(blocoCronometro, false);
    Mostra(brilho, false);
    // Only the badge depends on bloqueios; the grey background and the hidden blocks apply either
    // way.
    Mostra(offline, bloqueios);
    livre = false;
}

void BauMenu::AbreBalao() {
    // Set before the balloon is looked up or scaled, so that a closing tween still running finds
    // it true and leaves the balloon active.
    abrindoBalao = true;
    auto* b = balao.get();
    if (!b) return;
    b->SetActive(true);
    Tweens::Scale(b->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
    if (auto* s = pop.get(); s && !s->isPlaying()) s->Play();
}

void BauMenu::Fecha() {
    abrindoBalao = false;
    auto* b = balao.get();
    if (!b) return;
    // The balloon is switched off only after the 0.2 s shrink, otherwise the animation would not
    // be seen.
    Tweens::Scale(b->transform(), 0.0f, 0.2f)
        .SetEase(Ease::InBack)
        .OnComplete([self = engine::Ref<BauMenu>(this)] {
            // Reopened meanwhile: it stays.
            if (auto* s = self.get(); s && !s->abrindoBalao) Mostra(s->balao, false);
        });
}

void BauMenu::TremeSetas() {
    if (auto* s = setasJogar.get()) Tweens::ShakePosition(*s, 0.4f, 5.0f, 20.0f, 50.0f, true);
}

void BauMenu::PodeAbrir() {
    if (auto* f = fogo.get()) f->Emite();
    podeAbrir = true;
}

void BauMenu::Voa(engine::Vector3 giro) {
    // Parks the prize panel to the side at its final height, so AbreTampaComum has to animate X
    // alone.
    if (auto* c = container.get()) c->setLocalPosition({kPainelFora, -633.0f, 0.0f});
    Mostra(prompt, true);
    auto* b = bau.get();
    if (auto* t = tampa.get()) t->setLocalRotation(engine::Quaternion::identity);
    if (auto* l = luz.get()) l->setEnabled(true);
    if (auto* s = woosh.get()) s->Play();
    // Without a chest nothing below runs: no tween leads to PodeAbrir, and the RetornoGameplay
    // flags stay as they were.
    if (!b) return;
    // The turns below are added to the current rotation, so the start has to be fixed first for
    // each flight to end in the same pose.
    b->setLocalEulerAngles(kGiroInicial);
    // Reparented before the tweens start, since their position and scale targets are local to the
    // new parent.
    if (auto* p = pai.get()) b->SetParent(p, true);
    Tweens::MoveLocal(*b, kPosicaoCena, 0.5f).SetEase(Ease::OutBack);
    Tweens::Scale(*b, kEscalaCena, 0.5f).SetEase(Ease::OutBack);
    Tweens::RotateLocal(*b, giro, 0.5f, RotateMode::LocalAxisAdd);
    // The delay equals the length of the spin, so this small tilt follows it and the lid takes a
    // tap about one second after take-off.
    Tweens::RotateLocal(*b, {-10.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
        .SetDelay(0.5f)
        .SetEase(Ease::OutBack)
        .OnComplete([self = engine::Ref<BauMenu>(this)] {
            if (auto* s = self.get()) s->PodeAbrir();
        });
    // A video watched for the chest is not the settlement's post-run video.
    if (auto* r = RetornoGameplay::Instance.get()) {
        r->viuAd = false;
        r->ver = true;
    }
}

void BauMenu::AbreTampaComum() {
    if (auto* f = fogo.get()) f->ParaTotal();
    // The flag is cleared but not tested here; a caller that must wait for the landing tests it
    // first.
    podeAbrir = false;
    if (auto* b = bau.get()) Tweens::Kill(b);
    if (auto* p = particula1.get()) p->Play();
    if (auto* p = particula2.get()) p->Play();
    // Starts 0.2 s late and runs 0.3 s, so the panel arrives as the 0.5 s lid turn ends.
    if (auto* c = container.get()) Tweens::MoveLocalX(*c, 0.0f, 0.3f).SetDelay(0.2f).SetEase(Ease::OutBack);
    if (auto* t = tampa.get())
        Tweens::RotateLocal(*t, {60.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
            .SetEase(Ease::OutElastic);
    if (auto* s = explosao.get()) s->Play();
}

void BauMenu::FechaCena(engine::Vector3 posBloco) {
    if (auto* c = container.get())
        Tweens::MoveLocalX(*c, kPainelFora, 0.3f)
            .SetEase(Ease::OutBack)
            .OnComplete([self = engine::Ref<BauMenu>(this)] {
                if (auto* s = self.get()) {
                    // The scene's own timers only: the block's countdown goes on showing the next cycle.
                    s->CancelInvoke("TremeSetas");
                    Mostra(s->prompt, false);
                }
            });
    if (auto* t = tween.get()) t->PlayReverse();
    // Switched off at once, so the prize takes no further tap while the scene is still leaving.
    Liga(colPremio, false);
    if (auto* b = bau.get()) {
        // posBloco is local to this menu's transform, so the chest has to be its child again
        // before it moves.
        b->SetParent(&transform(), true);
        if (auto* t = tampa.get())
            Tweens::RotateLocal(*t, {-60.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
                .SetEase(Ease::InBack);
        Tweens::MoveLocal(*b, posBloco, 0.5f);
        Tweens::Scale(*b, kEscalaBloco, 0.5f);
        Tweens::RotateLocal(*b, {0.0f, 720.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
            .OnComplete([self = engine::Ref<BauMenu>(this)] {
                auto* s = self.get();
                if (!s) return;
                // 720 degrees are two whole turns, so they leave the tilt and spin added by Voa in
                // place. Setting the block pose outright removes those and keeps error from
                // building up over repeated openings.
                if (auto* c = s->bau.get()) c->setLocalEulerAngles(kGiroInicial);
                if (auto* t = s->tampa.get()) t->setLocalRotation(engine::Quaternion::identity);
            });
    }
    for (auto* p : {particula1.get(), particula2.get()}) {
        if (!p) continue;
        p->Stop();
        p->Clear();
    }
    if (auto* l = luz.get()) l->setEnabled(false);
}
