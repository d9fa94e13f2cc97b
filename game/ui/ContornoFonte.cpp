/*
 * Sets the outline once, at start, from the language current at that moment; other languages and
 * objects without a label are left as they are.
 */
#include "game/ui/ContornoFonte.h"

#include "engine/ui/Label.h"
#include "game/ui/Idiomas.h"

void ContornoFonte::Start() {
    if (!Idiomas::EscritaEspecial(Idiomas::Atual())) return;
    label = GetComponent<engine::ui::Label>();
    auto* l = label.get();
    if (!l) return;
    l->effect = engine::ui::LabelEffect::Outline;
    const float distancia = contornoMaior ? 6.0f : 2.0f;
    l->effectDistance = {distancia, distancia};
}
