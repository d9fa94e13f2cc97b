#include "game/ui/AbrePrompt.h"

void AbrePrompt::Start() {
    prompt = Prompt::Instance;
}

void AbrePrompt::Abrir() {
    auto* p = prompt.get();
    auto* conteudo = qualPrompt.get();
    if (!p || !conteudo) return;
    // A frame already showing another dialog ignores the request; its closability is not ours to change.
    if (p->aberto()) return;
    p->Abrir(*conteudo, titulo, altura, temFechar);
    p->podeFechar = podeFechar;
}
