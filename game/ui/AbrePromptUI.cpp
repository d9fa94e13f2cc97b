/*
 * Opens the named dialog on the shared stack, if there is one.
 */
#include "game/ui/AbrePromptUI.h"

#include "game/ui/PromptUI.h"

void AbrePromptUI::Abrir() {
    PromptInstance* ignorado = nullptr;
    TryOpen(ignorado);
}

bool AbrePromptUI::TryOpen(PromptInstance*& instance) {
    instance = nullptr;
    auto* pilha = PromptUI::Instance.get();
    if (!pilha) return false;
    // Open takes no name, so it is set first.
    pilha->PromptName = PromptName;
    instance = pilha->Open();
    return true;
}
