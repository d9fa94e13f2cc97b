/*
 * Applies a palette colour: it is saved as the current one and for the car on show, then passed to
 * the swatch, the listeners and the car model.
 */
#include "game/garage/Cores.h"

#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/CarregaCarro.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/CorAtual.h"

engine::Event<> Cores::OnCarColorChangedEvent;

void Cores::MudaCor() {
    auto& save = SaveGame::Instance();
    save.Save("corAtual", cor);
    if (auto* garagem = ControlaTelaCarros::Instance.get())
        save.Save("histCor" + std::to_string(garagem->carroAtual), cor);
    if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->cor = cor;
    if (auto* c = CorAtual::Instance.get()) {
        // Reads the colour back from VariaveisDeJogo, so it must follow the assignment above.
        c->AtualizaCor();
        c->FechaCores();
    }
    OnCarColorChangedEvent.Invoke();
    if (auto* carrega = carroLoja.get())
        if (auto* m = carrega->setagem.get()) m->SetaCor();
}
