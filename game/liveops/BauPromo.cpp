/*
 * Plays one chest opening each time its object is enabled. OnEnable resets the poses and flies the
 * chest in, the landing tween allows the tap through PodeAbrir, AbreBau opens the lid and enables
 * colPremio, and PegaPremio pays, flies the chest out and deactivates the object. The promo flags
 * and their gem amounts are read only in PegaPremio.
 */
#include "game/liveops/BauPromo.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/ui/Rastros.h"

using engine::Ease;
using engine::RotateMode;
using engine::Tweens;

void BauPromo::OnEnable() {
    if (auto* t = tween.get()) t->PlayForward();
    if (auto* s = woosh.get()) s->Play();
    if (auto* s = sombra.get()) s->setLocalScale(engine::Vector3::one);
    if (auto* p = premio.get()) {
        p->setLocalPosition({0.0f, 160.0f, -1735.0f});
        // Zero width and height hide the prize until AbreBau scales it up.
        p->setLocalScale({0.0f, 0.0f, 1.0f});
    }
    if (auto* c = containerPremios.get()) c->setLocalPosition({1400.0f, -633.0f, 0.0f});
    if (auto* b = bauContainer.get()) {
        b->setLocalPosition({0.0f, -1400.0f, -1340.0f});
        Tweens::MoveLocal(*b, {0.0f, 180.0f, -1340.0f}, 0.5f).SetEase(Ease::OutBack);
        // This turn and the next add up to 0 degrees on X and two whole turns on Y, so the chest
        // ends in the orientation it began with and needs no rotation reset here.
        Tweens::RotateLocal(*b, {10.0f, -720.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd);
        Tweens::RotateLocal(*b, {-10.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
            .SetDelay(0.5f)
            .SetEase(Ease::OutBack)
            .OnComplete([self = engine::Ref<BauPromo>(this)] {
                if (auto* s = self.get()) s->PodeAbrir();
            });
    }
    if (auto* l = luz.get()) l->setEnabled(true);
}

void BauPromo::PodeAbrir() {
    if (auto* f = fogo.get()) f->Emite();
    podeAbrir = true;
}

void BauPromo::AbreBau() {
    // Taps during the flight are ignored, and so is a second tap, because the flag is cleared
    // below.
    if (!podeAbrir) return;
    if (auto* f = fogo.get()) f->ParaTotal();
    if (auto* s = explosao.get()) s->Play();
    podeAbrir = false;
    if (auto* p = particula1.get()) p->Play();
    if (auto* p = particula2.get()) p->Play();
    if (auto* b = bauContainer.get()) Tweens::Kill(b);
    if (auto* s = sombra.get()) Tweens::Scale(*s, 0.0f, 0.2f);
    if (auto* c = containerPremios.get())
        Tweens::MoveLocalX(*c, 0.0f, 0.3f).SetDelay(0.2f).SetEase(Ease::OutBack);
    if (auto* t = tampa.get())
        Tweens::RotateLocal(*t, {60.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
            .SetEase(Ease::OutElastic);
    if (auto* p = premio.get()) {
        Tweens::MoveLocalY(*p, 555.0f, 0.3f);
        Tweens::Scale(*p, 1.0f, 0.3f);
    }
    if (auto* c = colPremio.get()) c->setEnabled(true);
}

void BauPromo::PegaPremio() {
    // Without ControlaOuro the call changes nothing, and colPremio still takes a later tap.
    if (!ControlaOuro::Instance) return;
    if (auto* t = tween.get()) t->PlayReverse();
    auto* gemas = ControlaGemas::Instance.get();
    auto* rastros = Rastros::Instance.get();
    const auto paga = [&](int32_t qtd) {
        if (!gemas) return;
        // The trail is decoration: it needs both Rastros and the icon, while the payment below
        // needs only the gem wallet.
        if (rastros && iconeGema) rastros->RastroGema(*iconeGema, qtd);
        gemas->AtualizaGemas(qtd);
    };
    // The two flags are independent; with both set and amounts of 20 and 50, two credits add 70
    // gems.
    if (promo1) paga(gemasPromo1);
    if (promo3) paga(gemasPromo3);
    if (auto* c = colPremio.get()) c->setEnabled(false);
    // Undoes the 60 degrees of AbreBau, as OnEnable does not touch the lid.
    if (auto* t = tampa.get())
        Tweens::RotateLocal(*t, {-60.0f, 0.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::InBack);
    if (auto* b = bauContainer.get())
        Tweens::MoveLocal(*b, {0.0f, -1800.0f, -1340.0f}, 0.5f)
            .SetEase(Ease::OutBack)
            .OnComplete([self = engine::Ref<BauPromo>(this)] {
                // Deactivation waits for the end of the flight, otherwise the chest would vanish
                // in place.
                if (auto* s = self.get()) {
                    s->CancelInvoke();
                    s->gameObject().SetActive(false);
                }
            });
    for (auto* p : {particula1.get(), particula2.get()}) {
        if (!p) continue;
        p->Stop();
        p->Clear();
    }
    if (auto* l = luz.get()) l->setEnabled(false);
}
