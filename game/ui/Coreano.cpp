/*
 * Reduces the font size in Korean through a delayed call made by name, which is why Corretor is
 * registered.
 */
#include "game/ui/Coreano.h"

#include "engine/ui/Label.h"
#include "game/ui/Idiomas.h"

void Coreano::RegisterMethods(engine::MethodTable& m) {
    m.Add("Corretor", &Coreano::Corretor);
}

void Coreano::OnEnable() {
    Invoke("Corretor", 0.01f);
}

void Coreano::Corretor() {
    if (!Idiomas::AtualE(Idiomas::Coreano)) return;
    label = GetComponent<engine::ui::Label>();
    auto* l = label.get();
    if (!l) return;
    // Stored once: a size of 40 gives 30 on every activation, not 30 and then 20.
    if (tamanhoOriginal_ == 0) tamanhoOriginal_ = l->fontSize();
    l->setFontSize(tamanhoOriginal_ - kReducao);
}
