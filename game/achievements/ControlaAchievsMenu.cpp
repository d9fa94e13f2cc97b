/*
 * Draws the model's slots into the panel and drives their waits. Start has the model load; a frame
 * later AtualizaGUI copies the wait ends and fills the slots through Preenche or Espera, and from
 * then on Cronometro runs about once a second and asks for a new achievement when a wait is over.
 * The model calls back into AtualizaGUI, Espera and FimDaEspera as slots change, so these can run
 * inside a call this class made to it. qtdNotifs counts finished slots for the badge, with
 * jaContou keeping a slot from counting twice.
 */
#include "game/achievements/ControlaAchievsMenu.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/achievements/AbreAdAchiev.h"
#include "game/achievements/ColetaAchiev.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/ui/ArabeCorretor.h"

engine::Ref<ControlaAchievsMenu> ControlaAchievsMenu::Instance;

namespace {

const engine::Color kVerde{0.0f, 1.0f, 0.0f, 1.0f};

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Texto(const engine::Ref<engine::ui::Label>& l, const std::string& t) {
    if (auto* label = l.get()) label->setText(t);
}

// The search resumes after the inserted text, so a replacement that contains de is not replaced
// again. de must not be empty: it would match at each step and the loop would not end.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
    for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

}  // namespace

// Divides without rounding: 1999 becomes "1K" and 999999 becomes "999K".
std::string ControlaAchievsMenu::Numero(int64_t valor) {
    if (valor > 999'999) return std::to_string(valor / 1'000'000) + "M";
    if (valor > 999) return std::to_string(valor / 1'000) + "K";
    return std::to_string(valor);
}

// Hours are not wrapped into days: 3725 gives "01h 02m 05s" and 90000 gives "25h 00m 00s". A wait
// already past shows zeros.
std::string ControlaAchievsMenu::Restante(int64_t segundos) {
    segundos = std::max<int64_t>(segundos, 0);
    char texto[48];
    std::snprintf(texto, sizeof texto, "%02lldh %02lldm %02llds", static_cast<long long>(segundos / 3600),
                  static_cast<long long>(segundos / 60 % 60), static_cast<long long>(segundos % 60));
    return texto;
}

// Multiplies before dividing, so 50 of 200 gives a quarter of the bar instead of 0. The clamp
// handles negative progress and progress beyond the target.
int32_t ControlaAchievsMenu::Largura(int64_t progresso, int64_t alvo) {
    if (alvo <= 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(kLarguraBarra * progresso / alvo, 0, kLarguraBarra));
}

void ControlaAchievsMenu::Awake() {
    // Set here because Inicia, called from Start, already looks for this Instance.
    if (!Instance) Instance = this;
}

void ControlaAchievsMenu::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaAchievsMenu::Start() {
    if (auto* a = ControlaAchievsGUI::Instance.get()) a->Inicia();
    StartCoroutine(Comeca());
}

engine::Coroutine ControlaAchievsMenu::Comeca() {
    co_await engine::WaitForFrame();
    AtualizaGUI();
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        Cronometro();
        co_await engine::WaitForSeconds(1.0f);
    }
}

void ControlaAchievsMenu::MostraBadge() {
    const bool mostra = qtdNotifs > 0 && ServicosDoMenu::PassoTutorial() >= 50;
    Mostra(notificacao, mostra);
    Texto(notificacaoTexto, mostra ? std::to_string(qtdNotifs) : "0");
}

void ControlaAchievsMenu::AtualizaGUI() {
    auto* a = ControlaAchievsGUI::Instance.get();
    if (!a) return;
    // Runs before the slots are filled, so Preenche shows the progress left after this reset.
    a->NaoCumulativos();
    const auto agora = engine::DateTime::Now();
    // The ends must be in place before the slots are drawn, as Espera prints its countdown from
    // them. Without a saved end a slot gets the current time, so if it is waiting the next
    // Cronometro draws for it.
    for (int32_t s = 0; s < int32_t(slots.size()); ++s)
        slots[size_t(s)].novoAchiev = ControlaAchievsGUI::FimDaEspera(s).value_or(agora);

    for (auto& slot : slots) {
        Texto(slot.ouro, std::to_string(a->qtdOuroPorFase));
        Texto(slot.gema, std::to_string(a->qtdGema));
        Texto(slot.gasol, std::to_string(a->qtdGasol));
    }
    for (int32_t s = 0; s < int32_t(slots.size()); ++s) {
        // Stays false for a slot beyond the model's list or one that Preenche rejects, and the
        // slot's background object is then hidden.
        bool cheio = false;
        if (static_cast<size_t>(s) < a->achievsSorteados.size()) {
            if (a->achievsSorteados[size_t(s)] == 0) {
                Espera(s, false);
                cheio = true;
            } else {
                try {
                    Preenche(s);
                    cheio = true;
                } catch (const std::exception& e) {
                    engine::Log::Info("CONTROLAACHIEVSMENU: achievsSorteados[" + std::to_string(s) +
                                      "] NAO EXISTE " + e.what());
                }
            }
        }
        // A slot the model has nothing for stays out of the panel.
        if (auto* f = slots[size_t(s)].fundo.get()) f->gameObject().SetActive(cheio);
    }
    MostraBadge();
}

// Needs a live ControlaAchievsGUI and an s within its slot list. An id or progress outside the
// lists throws before a widget is touched, and AtualizaGUI catches it.
void ControlaAchievsMenu::Preenche(int32_t s) {
    auto& a = *ControlaAchievsGUI::Instance;
    auto& slot = slots[size_t(s)];
    const int32_t id = a.achievsSorteados[size_t(s)];
    // Ids and progress come from the save: every index is checked.
    if (id < 1 || static_cast<size_t>(id) > a.totalAchievs.size())
        throw std::out_of_range("achievement " + std::to_string(id) + " has no target");
    if (static_cast<size_t>(s) >= a.achievsRecolhidos.size())
        throw std::out_of_range("no progress for the slot");

    const int32_t alvo = a.totalAchievs[size_t(id - 1)];
    // In the post-game every rival is beaten for good: the rival achievements stand finished.
    if (SaveGame::Instance().Load<bool>("fim", false) && id >= 4 && id <= 6)
        a.achievsRecolhidos[size_t(s)] = alvo;
    // Read after the post-game override, so the bar, counter and button all follow the raised
    // value.
    const int32_t progresso = a.achievsRecolhidos[size_t(s)];

    if (auto* i = slot.icone.get()) {
        // A missing icon only falls back to the waiting sprite, unlike a missing target, which
        // rejects the slot.
        if (static_cast<size_t>(id) <= a.iconesAchievs.size()) {
            i->setSpriteName(a.iconesAchievs[size_t(id - 1)]);
        } else {
            engine::Log::Info("CONTROLAACHIEVSMENU: iconesAchievs[" + std::to_string(id - 1) +
                              "] NAO EXISTE");
            i->setSpriteName(iconeEspera);
        }
    }
    const bool arabe = engine::Localization::language() == "Arabic";
    std::string nome = engine::Localization::Get("achiev" + std::to_string(id));
    std::string explicacao = Substitui(engine::Localization::Get("descricaoAchiev" + std::to_string(id)),
                                       "##", std::to_string(alvo));
    // The correction comes after ## has been replaced, so it works on the final text.
    if (arabe) {
        nome = ArabeCorretor::Corrige(nome);
        explicacao = ArabeCorretor::Corrige(explicacao);
    }
    Texto(slot.nome, nome);
    Texto(slot.explicacao, explicacao);
    Texto(slot.coletados, Numero(progresso) + "/" + Numero(alvo));
    Mostra(slot.blocoAtivo, true);
    Mostra(slot.blocoEspera, false);
    if (auto* f = slot.fundo.get()) f->setColor(corNormal);

    // A target of 0 or less would be divided by: the slot shows no bar and cannot finish.
    if (alvo <= 0) {
        engine::Log::Info("CONTROLAACHIEVSMENU: totalAchievs[" + std::to_string(id - 1) + "] " +
                          std::to_string(alvo) + " NAO EXISTE");
        if (auto* b = slot.barra.get()) b->gameObject().SetActive(false);
        Mostra(slot.brilho, false);
        if (auto* c = slot.coleta.get()) c->gameObject().SetActive(false);
        return;
    }
    auto* barra = slot.barra.get();
    if (barra) barra->setWidth(float(Largura(progresso, alvo)));
    if (progresso < alvo) {
        if (barra) {
            // With no progress the bar is hidden instead of being drawn at zero width.
            barra->gameObject().SetActive(progresso > 0);
            barra->setColor(corBarra);
        }
        Mostra(slot.brilho, false);
        if (auto* l = slot.coletados.get()) l->gameObject().SetActive(true);
        if (auto* c = slot.coleta.get()) c->gameObject().SetActive(false);
    } else {
        // AtualizaGUI can run many times for the same finished slot; the flag adds it to the badge
        // once, until Espera clears it on collection.
        if (!slot.jaContou) {
            slot.jaContou = true;
            ++qtdNotifs;
        }
        if (auto* c = slot.coleta.get()) {
            // Filled in before Mostra, so the button does not appear with the amounts of an
            // earlier stage.
            c->qtdOuro = a.qtdOuroPorFase;
            c->qtdGemas = a.qtdGema;
            c->qtdGasol = a.qtdGasol;
            c->Mostra();
        }
        Mostra(slot.brilho, true);
        if (barra) {
            barra->gameObject().SetActive(true);
            barra->setColor(kVerde);
        }
        if (auto* l = slot.coletados.get()) l->gameObject().SetActive(false);
    }
}

// coletado separates a fresh collection from a slot that was already waiting: only the former
// takes one off the badge count, with 0 as the floor.
void ControlaAchievsMenu::Espera(int32_t s, bool coletado) {
    if (s < 0 || s >= int32_t(slots.size())) return;
    auto& slot = slots[size_t(s)];
    if (coletado) {
        qtdNotifs = std::max(qtdNotifs - 1, 0);
        slot.jaContou = false;
    } else if (auto* c = slot.coleta.get()) {
        // A collected button shrinks away by itself.
        c->gameObject().SetActive(false);
    }
    MostraBadge();
    if (auto* i = slot.icone.get()) {
        i->setSpriteName(iconeEspera);
    }
    Mostra(slot.blocoAtivo, false);
    Mostra(slot.blocoEspera, true);
    if (auto* f = slot.fundo.get()) {
        f->gameObject().SetActive(true);
        f->setColor(corEspera);
    }
    Mostra(slot.brilho, false);
    // After a collection this still counts from the old end; CronometroAchiev then calls
    // FimDaEspera to put the new one in place.
    Texto(slot.cronometro,
          Restante(static_cast<int64_t>((slot.novoAchiev - engine::DateTime::Now()).TotalSeconds())));
}

// The given text stays until the next Cronometro replaces it with the form Restante makes.
void ControlaAchievsMenu::FimDaEspera(int32_t s, engine::DateTime fim, const std::string& texto) {
    if (s < 0 || s >= int32_t(slots.size())) return;
    slots[size_t(s)].novoAchiev = fim;
    Texto(slots[size_t(s)].cronometro, texto);
}

void ControlaAchievsMenu::Cronometro() {
    auto* a = ControlaAchievsGUI::Instance.get();
    if (!a) return;
    const auto agora = engine::DateTime::Now();
    for (int32_t s = 0; s < int32_t(slots.size()); ++s) {
        // The size is tested again for each slot, since a failed CriaNovoAchiev in this loop
        // clears the model's list.
        if (static_cast<size_t>(s) >= a->achievsSorteados.size() || a->achievsSorteados[size_t(s)] != 0)
            continue;
        const int64_t restante = static_cast<int64_t>((slots[size_t(s)].novoAchiev - agora).TotalSeconds());
        // Less than a second left, or a wait that ended while the game was away: the next achievement.
        if (restante <= 0)
            a->CriaNovoAchiev(s);
        else
            Texto(slots[size_t(s)].cronometro, Restante(restante));
    }
}
