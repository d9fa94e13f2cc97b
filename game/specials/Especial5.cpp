/*
 * Fires volleys of three shots that share one ending. Dispara lines the special up with the car
 * and switches shots and trails on; Especial5Tiro flies them, and the one marked as front calls
 * Reseta at the line ahead. Reseta takes all three home, wherever they are, and fires the next
 * volley at once or ends. The start places must be read before the first shot flies, since both
 * OnEnable and Reseta put the shots back there.
 */
#include "game/specials/Especial5.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"

void Especial5::RegisterMethods(engine::MethodTable& m) {
    m.Add("Dispara", &Especial5::Dispara);
    m.Add("Reseta", &Especial5::Reseta);
}

void Especial5::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    Carrega(true);
    // Read on the first enabling only: a special stopped in flight would otherwise take the shots' places in
    // the air as their start.
    if (!posLidas_) {
        if (auto* t = tiro1.get()) tiro1pos = t->transform().localPosition();
        if (auto* t = tiro2.get()) tiro2pos = t->transform().localPosition();
        if (auto* t = tiro3.get()) tiro3pos = t->transform().localPosition();
        posLidas_ = true;
    }
    engine::GameObject* tiros[] = {tiro1.get(), tiro2.get(), tiro3.get()};
    const engine::Vector3* inicio[] = {&tiro1pos, &tiro2pos, &tiro3pos};
    for (int i = 0; i < 3; ++i)
        if (tiros[i]) {
            tiros[i]->SetActive(false);
            tiros[i]->transform().setLocalPosition(*inicio[i]);
        }
    Invoke("Dispara", 1.0f);
}

void Especial5::OnDisable() {
    CancelInvoke();
}

void Especial5::Dispara() {
    if (!JogadorVivo()) {
        Termina();
        return;
    }
    // At level 3 the third volley calls Carrega(false), and the Reseta after it finds 3 < 3 false
    // and ends.
    ++disparos;
    auto& t = transform();
    engine::Vector3 p = t.position();
    // Only x follows the car; height and z stay.
    t.setPosition({PosicaoCarro().x, p.y, p.z});
    if (disparos >= levelEspecial) Carrega(false);
    for (auto* tiro : {tiro1.get(), tiro2.get(), tiro3.get()})
        if (tiro) tiro->SetActive(true);
    for (auto* tr : {trail1.get(), trail2.get(), trail3.get()})
        if (tr) {
            tr->Clear();
            tr->setEnabled(true);
        }
    if (auto* s = som.get()) s->Play();
}

void Especial5::Reseta() {
    engine::GameObject* tiros[] = {tiro1.get(), tiro2.get(), tiro3.get()};
    const engine::Vector3* inicio[] = {&tiro1pos, &tiro2pos, &tiro3pos};
    for (int i = 0; i < 3; ++i) {
        if (!tiros[i]) continue;
        tiros[i]->SetActive(false);
        tiros[i]->transform().setLocalPosition(*inicio[i]);
    }
    // Cleared after the move, so the jump home leaves no streak.
    for (auto* tr : {trail1.get(), trail2.get(), trail3.get()})
        if (tr) {
            tr->Clear();
            tr->setEnabled(false);
        }
    if (disparos < levelEspecial)
        Dispara();
    else
        Termina();
}
