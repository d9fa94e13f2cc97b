/*
 * Rewrites the label beside it for Arabic or Hindi and leaves other languages alone. OnEnable
 * starts a short timer, and Corretor then reads the current language, corrects the text and writes
 * it back. With consertar set, consertado blocks later runs.
 */
#include "game/ui/Arabe.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/ui/Idiomas.h"
#include "game/ui/ModelagemDeTexto.h"

namespace {

// The label's text as shown; outside text stays plain text once fixed.
std::string ShownSource(const engine::ui::Label& l) {
    // Plain labels give their processed text, the others their source text.
    return l.isPlainText() ? l.processedText() : l.text();
}

void SetLike(engine::ui::Label& l, bool plain, const std::string& text) {
    if (plain) {
        l.setPlainText(text);
    } else {
        l.setText(text);
    }
}

}  // namespace

void Arabe::RegisterMethods(engine::MethodTable& m) {
    // Invoke refers to the method by this name.
    m.Add("Corretor", &Arabe::Corretor);
}

void Arabe::OnEnable() {
    Invoke("Corretor", 0.01f);
}

void Arabe::Corretor() {
    const std::string idioma = Idiomas::Atual();
    if (idioma == Idiomas::Arabe && !consertado) {
        if (consertar) consertado = true;
        label = GetComponent<engine::ui::Label>();
        auto* l = label.get();
        if (!l) {
            engine::Log::Info("ARABE: label NAO EXISTE");
            return;
        }
        // Read before the text is replaced, so the label is written back in the same mode.
        const bool plain = l->isPlainText();
        SetLike(*l, plain, ModelagemDeTexto::CorrigeArabe(ShownSource(*l), quebra));
        // Centred labels stay centred.
        if (l->pivot() != engine::ui::Pivot::Center && !naoAlinhar) l->setPivot(engine::ui::Pivot::Right);
    }
    if (idioma == Idiomas::Hindi && !consertado) {
        label = GetComponent<engine::ui::Label>();
        auto* l = label.get();
        if (!l) {
            engine::Log::Info("ARABE: label NAO EXISTE");
            return;
        }
        SetLike(*l, l->isPlainText(), ModelagemDeTexto::CorrigeHindi(ShownSource(*l)));
        if (consertar) consertado = true;
    }
}
