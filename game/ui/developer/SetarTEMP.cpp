/*
 * Writes typed test values into the save and then loads the menu. Start fills the fields and Setar
 * reads them back in a fixed order: stage, car, then the three currencies. The first unreadable
 * value ends the run before the reload and the scene change.
 */
#include "game/ui/developer/SetarTEMP.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "game/foundation/SaveGame.h"

std::function<void()> SetarTEMP::recarregaFase;

namespace {
constexpr const char* kPainel = "SETARTEMP";

void Preenche(const engine::Ref<engine::ui::InputField>& campo, const std::string& texto) {
    if (auto* field = campo.get()) field->setValue(texto);
}
}  // namespace

void SetarTEMP::RegisterMethods(engine::MethodTable& m) {
    m.Add("Setar", &SetarTEMP::Setar);
}

void SetarTEMP::Start() {
    auto& save = SaveGame::Instance();
    Preenche(faseInp, std::to_string(save.Load<int>("faseAtual", 1)));
    Preenche(carroInp, std::to_string(save.Load<int>("carroEmUso", 1)));
    // Currencies start at 0 because Setar adds them to the saved balance, so an untouched field
    // changes nothing. Stage and car start at their saved values because those are overwritten.
    Preenche(ouroInp, "0");
    Preenche(gemasInp, "0");
    Preenche(dronesInp, "0");
}

void SetarTEMP::Setar() {
    auto& save = SaveGame::Instance();
    // Each field is saved before the next one is read: a bad field stops here and keeps what came before.
    // Stage and car are also held at 1 or more, as both end up indexing the catalogs.
    const auto faseDigitada = PainelDeTeste::LeInteiro(kPainel, "fase", faseInp, fase);
    if (!faseDigitada) return;
    // A typed 45 is saved as 30, and a typed 0 as 1.
    save.Save("faseAtual", std::clamp(*faseDigitada, 1, kUltimaFase));

    const auto carroDigitado = PainelDeTeste::LeInteiro(kPainel, "carro", carroInp, carro);
    if (!carroDigitado) return;
    save.Save("carroEmUso", std::clamp(*carroDigitado, 1, kUltimoCarro));

    // The save key and the name used in the log are separate, since they differ for the drones.
    const struct {
        const char* chave;
        const char* nome;
        const engine::Ref<engine::ui::InputField>& campo;
        const engine::Ref<engine::ui::Label>& rotulo;
    } moedas[] = {{"ouro", "ouro", ouroInp, ouro},
                  {"gemas", "gemas", gemasInp, gemas},
                  {"droneCells", "drones", dronesInp, drones}};
    for (const auto& moeda : moedas) {
        const auto quantia = PainelDeTeste::LeInteiro(kPainel, moeda.nome, moeda.campo, moeda.rotulo);
        if (!quantia) return;
        // The amount is relative: 100 saved and -30 typed leave 70.
        save.Save(moeda.chave, PainelDeTeste::SomaLimitada(save.Load<int>(moeda.chave, 0), *quantia));
    }

    // Runs after the last save and before the menu loads, so the reload picks up the new values.
    if (recarregaFase) recarregaFase();
    engine::SceneManager::LoadScene("Menu");
}
