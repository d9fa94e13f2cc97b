/*
 * Runs a one-frame coroutine from Start that rewrites the object's text through CorrigeHindi.
 */
#include "game/ui/CustomText.h"

#include "engine/ui/Text.h"
#include "game/ui/Idiomas.h"
#include "game/ui/ModelagemDeTexto.h"

CustomText::CustomText() {
    finalText.reserve(kCapacidade);
}

void CustomText::Start() {
    StartCoroutine(CorrigeNoProximoQuadro());
}

engine::Coroutine CustomText::CorrigeNoProximoQuadro() {
    // Language and text are both read after the wait, so a text set during the first frame is
    // corrected too.
    co_await engine::WaitForFrame{};
    if (!Idiomas::AtualE(Idiomas::Hindi)) co_return;
    if (auto* text = GetComponent<engine::ui::Text>())
        text->setText(ModelagemDeTexto::CorrigeHindi(text->text()));
}
