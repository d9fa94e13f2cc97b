/*
 * Plays the tween forward, waits kTempo and plays it back; the handle in `espera_` lets a new
 * Abrir replace the wait.
 */
#include "game/menus/Aviso.h"

engine::Ref<Aviso> Aviso::Instance;

void Aviso::Awake() {
    Instance = this;
}

void Aviso::OnDestroy() {
    // A newer copy may have taken `Instance` over in its Awake.
    if (Instance.get() == this) Instance.reset();
}

void Aviso::Abrir() {
    if (auto* t = tween.get()) t->PlayForward();
    // A second tap restarts the wait rather than closing early.
    if (espera_.IsRunning()) StopCoroutine(espera_);
    espera_ = StartCoroutine(Espera());
}

engine::Coroutine Aviso::Espera() {
    co_await engine::WaitForSeconds{kTempo};
    Fechar();
}

void Aviso::Fechar() {
    if (auto* t = tween.get()) t->PlayReverse();
}
