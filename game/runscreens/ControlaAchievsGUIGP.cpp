/*
 * Fills the three achievement rows from the drawn ids, their targets and the progress so far.
 * Atualiza runs each time the panel is enabled and hands the slots one by one to Preenche, which
 * gives id 0 a waiting look and other ids a full row. Data that does not fit makes Preenche throw,
 * and the catch around each slot keeps one bad entry from taking the other rows with it.
 */
#include "game/runscreens/ControlaAchievsGUIGP.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/runscreens/BarrasGP.h"

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Texto(const engine::Ref<engine::ui::Label>& l, const std::string& t) {
    if (auto* label = l.get()) label->setText(t);
}

const engine::Color kVerde{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

// The division drops the remainder: 1,999 gives "1K", 999,999 gives "999K" and 1,000,000 gives
// "1M".
std::string ControlaAchievsGUIGP::Numero(int64_t valor) {
    if (valor > 999'999) return std::to_string(valor / 1'000'000) + "M";
    if (valor > 999) return std::to_string(valor / 1'000) + "K";
    return std::to_string(valor);
}

void ControlaAchievsGUIGP::OnEnable() {
    Atualiza();
}

void ControlaAchievsGUIGP::Atualiza() {
    if (!achievs) achievs = ControlaAchievsGUI::Instance;
    auto* a = achievs.get();
    bool algum = false;
    for (size_t s = 0; s < slots.size(); ++s) {
        bool cheio = false;
        if (a && s < a->achievsSorteados.size()) {
            try {
                Preenche(s);
                // Reached only when Preenche returns, so a row that threw is hidden below.
                cheio = true;
            } catch (const std::exception& e) {
                engine::Log::Warning("CONTROLAACHIEVSGUIGP: achievsSorteados[" + std::to_string(s) +
                                     "] COM PROBLEMA " + e.what());
            }
        }
        // An empty row tells the player nothing: a slot without data stays out of the panel.
        if (auto* f = slots[s].fundoAchiev.get()) f->gameObject().SetActive(cheio);
        algum = algum || cheio;
    }
    Mostra(fundo, algum);
}

void ControlaAchievsGUIGP::Preenche(size_t s) {
    auto& a = *achievs;
    auto& slot = slots[s];
    const int32_t id = a.achievsSorteados[s];
    // Id 0 must leave before the checks and lookups, which use id - 1 as an index.
    if (id == 0) {
        if (auto* i = slot.icone.get()) {
            i->setSpriteName(iconeEspera);
            i->gameObject().SetActive(true);
        }
        if (auto* f = slot.fundoAchiev.get()) f->setColor(corEspera);
        Mostra(slot.blocoAtivo, false);
        Mostra(slot.blocoEspera, true);
        return;
    }
    // The slot's data: ids and progress come from the save, so every index is checked.
    if (id < 1 || static_cast<size_t>(id) > a.totalAchievs.size() ||
        static_cast<size_t>(id) > a.iconesAchievs.size())
        throw std::out_of_range("achievement " + std::to_string(id) + " has no target or icon");
    // The last check comes before the first widget change, so a throw leaves the row's contents as
    // they were.
    if (s >= a.achievsRecolhidos.size()) throw std::out_of_range("no progress for the slot");
    const int64_t alvo = a.totalAchievs[static_cast<size_t>(id - 1)];
    const int64_t progresso = a.achievsRecolhidos[s];
    const bool cumprido = s == 0 ? a.cumprido1 : s == 1 ? a.cumprido2 : a.cumprido3;

    Mostra(slot.blocoAtivo, true);
    Mostra(slot.blocoEspera, false);
    if (auto* f = slot.fundoAchiev.get()) f->setColor(corAtivo);
    Texto(slot.ouro, std::to_string(a.qtdOuroPorFase));
    Texto(slot.gemas, std::to_string(a.qtdGema));
    Texto(slot.gasol, std::to_string(a.qtdGasol));
    if (auto* i = slot.icone.get()) {
        i->setSpriteName(a.iconesAchievs[static_cast<size_t>(id - 1)]);
        i->gameObject().SetActive(!cumprido);
    }
    Texto(slot.nome, engine::Localization::Get("achiev" + std::to_string(id)));
    std::string explica = engine::Localization::Get("descricaoAchiev" + std::to_string(id));
    const std::string alvoTexto = std::to_string(alvo);
    // The search goes on after the inserted text. With a target of 500, "## / ##" has its first
    // mark replaced at 0, the next search starts at 3, and the result is "500 / 500".
    for (size_t p = explica.find("##"); p != std::string::npos; p = explica.find("##", p + alvoTexto.size()))
        explica.replace(p, 2, alvoTexto);
    Texto(slot.explicacao, explica);
    Texto(slot.coletados, Numero(progresso) + "/" + Numero(alvo));
    if (auto* b = slot.barra.get()) {
        // 250 of 1,000 gives 592 × 250 / 1,000 = 148. A target of 0 gives no value, so the width
        // is 0 and the bar is hidden below.
        const auto largura = BarrasGP::Largura(progresso, alvo, kLarguraBarra);
        b->setWidth(static_cast<float>(largura.value_or(0)));
        b->setColor(cumprido ? kVerde : b->color());
        b->gameObject().SetActive(largura && (cumprido || progresso > 0));
    }
    Mostra(slot.check, cumprido);
}
