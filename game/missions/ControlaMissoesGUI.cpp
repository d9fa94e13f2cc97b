/*
 * Takes a mission from its dated start through its stages to its end, with the save carrying the
 * progress between visits. Start gives out a new mission when one is due, then reads the save and
 * either hides the block or draws the current stage. MostraEtapa draws from qualMissao, etapa and
 * qtdColetados, so these are set before it runs. Stage amounts go through DaEtapa, which turns a
 * stage counted from 1 into a list position.
 */
#include "game/missions/ControlaMissoesGUI.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/menus/ControlaMenu.h"
#include "game/missions/ColetaMissao.h"

engine::Ref<ControlaMissoesGUI> ControlaMissoesGUI::Instance;

namespace {

const engine::Color kVerde{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kCiano{0.0f, 1.0f, 1.0f, 1.0f};

void Texto(const engine::Ref<engine::ui::Label>& l, const std::string& t) {
    if (auto* label = l.get()) label->setText(t);
}

// A date from the save; nullopt when the key is missing or does not read.
std::optional<engine::DateTime> Data(std::string_view chave) {
    auto& save = SaveGame::Instance();
    if (!save.KeyExists(chave)) return std::nullopt;
    engine::DateTime d;
    // A date that loads but has ticks out of range counts as missing, so callers handle a single
    // empty case.
    if (!save.TryLoad(chave, d) || !engine::DateTime::IsValidTicks(d.Ticks())) {
        engine::Log::Info("CONTROLAMISSOESGUI: " + std::string(chave) + " NAO EXISTE");
        return std::nullopt;
    }
    return d;
}

void Escala(engine::Transform* t, float v) {
    if (t) t->setLocalScale({v, v, v});
}

}  // namespace

bool ControlaMissoesGUI::Janela::Contem(int32_t m, int32_t d) const {
    // Month * 100 + day makes dates compare as plain numbers. For the window from 29 December
    // (1229) to 15 January (115), 5 January is 105 and passes on the second test, 105 <= 115.
    const int32_t hoje = m * 100 + d, de = mesInicio * 100 + diaInicio, ate = mesFim * 100 + diaFim;
    // A window across the new year holds both of its ends' months.
    return de <= ate ? hoje >= de && hoje <= ate : hoje >= de || hoje <= ate;
}

int32_t ControlaMissoesGUI::Escolhe(int32_t m, int32_t d, int32_t ultimaEspecial, int32_t ultimaNormal) {
    // The position in kJanelas plus one is the special mission's number. The special mission given
    // last is skipped: on 12 March with ultimaEspecial 3, window 3 matches but is passed over, and
    // a normal mission is chosen instead.
    for (int32_t k = 1; k <= int32_t(kJanelas.size()); ++k)
        if (kJanelas[size_t(k - 1)].Contem(m, d) && k != ultimaEspecial) return k;
    // 0 means no normal mission has been given yet. The turn wraps after the last one: 12 gives
    // 13, and 17 gives 9.
    if (ultimaNormal == 0 || ultimaNormal == kUltimaNormal) return kPrimeiraNormal;
    if (ultimaNormal < kPrimeiraNormal || ultimaNormal > kUltimaNormal) {
        engine::Log::Info("CONTROLAMISSOESGUI: ultimaMissaoNormal " + std::to_string(ultimaNormal) +
                          " NAO EXISTE");
        return kPrimeiraNormal;
    }
    return ultimaNormal + 1;
}

std::string ControlaMissoesGUI::TempoRestante(int64_t segundos) {
    // A time already past reads as "00h 00m". 183900 seconds are 2 days, 3 hours and 5 minutes,
    // shown as "2d 03h"; 11100 seconds show as "03h 05m".
    segundos = std::max<int64_t>(segundos, 0);
    const int64_t dias = segundos / 86400, horas = segundos / 3600 % 24, minutos = segundos / 60 % 60;
    char texto[48];
    if (dias == 0)
        std::snprintf(texto, sizeof texto, "%02lldh %02lldm", static_cast<long long>(horas),
                      static_cast<long long>(minutos));
    else
        std::snprintf(texto, sizeof texto, "%lldd %02lldh", static_cast<long long>(dias),
                      static_cast<long long>(horas));
    return texto;
}

void ControlaMissoesGUI::Awake() {
    if (!Instance) Instance = this;
}

void ControlaMissoesGUI::OnDestroy() {
    // Only the registered object clears Instance; a second one being destroyed leaves the first in
    // place.
    if (Instance.get() == this) Instance.reset();
}

int32_t ControlaMissoesGUI::DaEtapa(const std::vector<int32_t>& lista, const char* nome) const {
    // Stage 0, or a stage beyond the scene's list, is logged and counts as 0. A stage without data
    // therefore pays nothing and asks for nothing.
    if (etapa < 1 || static_cast<size_t>(etapa) > lista.size()) {
        engine::Log::Info(std::string("CONTROLAMISSOESGUI: ") + nome + "[" + std::to_string(etapa - 1) +
                          "] NAO EXISTE");
        return 0;
    }
    return lista[size_t(etapa - 1)];
}

int32_t ControlaMissoesGUI::Ouro() const {
    const int64_t base = DaEtapa(ouroPorEtapa, "ouroPorEtapa");
    // Each faseAtual adds half the base: base 100 at faseAtual 3 gives 100 + 300 / 2 = 250. The
    // sum is made in 64 bits and clamped, so a large stage cannot overflow the int32_t result.
    return static_cast<int32_t>(
        std::clamp<int64_t>(base + base * faseAtual / 2, 0, std::numeric_limits<int32_t>::max()));
}

bool ControlaMissoesGUI::Pronta() const {
    const int32_t necessarios = Necessarios();
    // Without the test above 0, a stage with no data would count as ready, since 0 collected items
    // meet a need of 0.
    return etapa >= 1 && necessarios > 0 && qtdColetados >= necessarios;
}

std::string ControlaMissoesGUI::TextoTermina() const {
    const auto agora = engine::DateTime::Now();
    // With no readable end date, one second is assumed to be left, which shows as "00h 00m".
    const auto fim = Data("tempoFimMissao").value_or(agora.AddSeconds(1));
    return TempoRestante(static_cast<int64_t>((fim - agora).TotalSeconds()));
}

void ControlaMissoesGUI::Start() {
    const auto agora = engine::DateTime::Now();
    // SetaNovaMissao uses mes and dia to choose the mission and, through Ouro, faseAtual to show
    // the prize, so all three are set before it can run.
    dia = agora.Day();
    mes = agora.Month();
    auto& save = SaveGame::Instance();
    faseAtual = save.Load<int32_t>("faseAtual", 1);

    // A missing start date is already past; a missing end has ended.
    const auto nova = Data("tempoNovaMissao");
    if (!nova || *nova < agora) SetaNovaMissao();

    // Read only after SetaNovaMissao may have run, so a mission given out just now is found with
    // its new end date and stage.
    const auto fim = Data("tempoFimMissao");
    int32_t salva = save.Load<int32_t>("missaoEtapaAtual", 0);
    // A stage outside 0 to 10 is written back as 0, so the block stays hidden until the next
    // mission starts.
    if (salva < 0 || salva > kEtapas) {
        engine::Log::Info("CONTROLAMISSOESGUI: missaoEtapaAtual " + std::to_string(salva) + " NAO EXISTE");
        save.Save<int32_t>("missaoEtapaAtual", 0);
        salva = 0;
    }
    if (!fim || *fim < agora || salva == 0) {
        SemMissao();
        return;
    }
    etapa = salva;
    qtdColetados = std::max(save.Load<int32_t>("missaoColetados", 0), 0);
    qualMissao = save.Load<int32_t>("missaoAtual", 1);
    MostraEtapa();
    // MostraEtapa switches the count label on and MostraPronta switches it off again, so this
    // order matters.
    if (Pronta()) MostraPronta();
}

void ControlaMissoesGUI::MostraEtapa() {
    const int32_t necessarios = Necessarios();
    const std::string n = std::to_string(qualMissao);
    // Shares the stage's need and prizes with the rest of the game through VariaveisDeJogo.
    if (auto* v = VariaveisDeJogo::Instance.get()) {
        v->temMissao = true;
        v->missaoQtdEtapa = necessarios;
        v->missaoOuro = Ouro();
        v->missaoGemas = Gemas();
        v->missaoDrone = Drones();
    }
    if (auto* m = missaoPrincipal.get()) m->SetActive(true);
    if (auto* f = fundoTopo.get()) f->SetActive(false);
    Texto(nomeMissao, std::to_string(etapa) + "/10: " + engine::Localization::Get("missao" + n));
    Texto(explicacao, engine::Localization::Get("colete") + " " + std::to_string(necessarios) + " " +
                          engine::Localization::Get("expMissao" + n));
    const auto& recursos = GameCatalog::Resources();
    // Missions count from 1 and their pictures from 0: mission 9 loads picture 8.
    if (auto* i = imagemMissao.get()) i->setSpriteName(recursos.LoadMissionPicture(qualMissao - 1));
    if (auto* i = iconeMissao.get()) {
        i->setSpriteName(recursos.LoadMissionIcon(qualMissao - 1));
        // Width and height are each capped at 100; a smaller icon keeps its size.
        i->setSize(std::min(i->width(), 100.0f), std::min(i->height(), 100.0f));
    }
    Texto(coletados, std::to_string(qtdColetados) + "/" + std::to_string(necessarios));
    if (auto* l = coletados.get()) l->gameObject().SetActive(true);
    if (auto* b = barra.get()) {
        // A stage that asks for nothing has no bar to divide.
        int64_t largura = 0;
        // Multiplying before dividing keeps the fraction: 7 of 20 items give 442 * 7 / 20 = 154.
        // More items than needed stop at the full 442.
        if (necessarios > 0)
            largura = std::min<int64_t>(int64_t(kLarguraBarra) * qtdColetados / necessarios, kLarguraBarra);
        else
            engine::Log::Info("CONTROLAMISSOESGUI: qtdPorEtapa " + std::to_string(necessarios) +
                              " NAO EXISTE");
        b->setWidth(float(largura));
    }
    Texto(termina, TextoTermina());
    Texto(premioOuro, std::to_string(Ouro()));
    Texto(premioGemas, std::to_string(Gemas()));
    Texto(premioDrone, std::to_string(Drones()));
}

// Changes the stage just drawn into its collectable look. PassouEtapa restores the bar's colour
// when the prize is taken.
void ControlaMissoesGUI::MostraPronta() {
    if (auto* c = botaoColeta.get()) {
        c->qtdOuro = Ouro();
        c->qtdGemas = Gemas();
        c->qtdDrone = Drones();
        c->Mostra();
    }
    if (auto* b = brilho.get()) b->SetActive(true);
    if (auto* l = coletados.get()) l->gameObject().SetActive(false);
    if (auto* b = barra.get()) b->setColor(kVerde);
    if (auto* f = fundoBotao.get()) {
        f->gameObject().SetActive(true);
        f->setColor(corEtapa);
    }
    if (auto* l = infoBalao.get()) {
        if (auto* k = l->gameObject().GetComponent<engine::ui::Localize>())
            k->setKey("coletarRecompensa");
        else
            l->setText(engine::Localization::Get("coletarRecompensa"));
    }
    if (auto* b = balao.get()) {
        b->gameObject().SetActive(true);
        Escala(b, 1.0f);
    }
}

void ControlaMissoesGUI::SetaNovaMissao() {
    auto& save = SaveGame::Instance();
    const auto agora = engine::DateTime::Now();
    // The next start lies one day after this mission's end. A mission given on the 10th ends on
    // the 14th, and the next can start from the 15th at the same hour.
    save.Save("tempoNovaMissao", agora.AddDays(5));
    save.Save("tempoFimMissao", agora.AddDays(4));
    if (auto* v = VariaveisDeJogo::Instance.get()) v->temMissao = true;
    ehNovaMissao = true;

    const int32_t escolhida = Escolhe(mes, dia, save.Load<int32_t>("ultimaMissaoEspecial", 0),
                                      save.Load<int32_t>("ultimaMissaoNormal", 0));
    // Only the chosen kind's history changes, so a special mission does not disturb the normal
    // turn: after normal 12 and special 3, the next normal one is 13.
    save.Save<int32_t>(escolhida < kPrimeiraNormal ? "ultimaMissaoEspecial" : "ultimaMissaoNormal",
                       escolhida);
    qualMissao = escolhida;
    save.Save<int32_t>("missaoAtual", qualMissao);
    save.Save<int32_t>("missaoEtapaAtual", 1);
    save.Save<int32_t>("missaoColetados", 0);
    // The fields repeat what was just saved, because MostraEtapa reads the fields and not the
    // save.
    etapa = 1;
    qtdColetados = 0;
    MostraEtapa();

    if (auto* f = fundoBotao.get()) {
        f->gameObject().SetActive(true);
        f->setColor(corNovaMissao);
    }
    if (auto* l = infoBalao.get()) {
        if (auto* k = l->gameObject().GetComponent<engine::ui::Localize>())
            k->setKey("novaMissao");
        else
            l->setText(engine::Localization::Get("novaMissao"));
    }
    // At step 70 the tutorial shows the missions itself.
    if (auto* b = balao.get(); b && ServicosDoMenu::PassoTutorial() != 70) {
        b->gameObject().SetActive(true);
        Escala(b, 1.0f);
    }
    // The menu keeps its own flag; the one set above on this object is cleared by PromptMissoes
    // when it shows the introduction.
    if (auto* menu = ControlaMenu::Instance.get()) menu->ehNovaMissao = true;
}

// There is no upper check here: call it only while etapa is below kEtapas, as ColetaMissao does.
void ControlaMissoesGUI::PassouEtapa() {
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("missaoColetados", 0);
    save.Save<int32_t>("missaoEtapaAtual", etapa + 1);
    qtdColetados = 0;
    ++etapa;
    MostraEtapa();
    if (auto* t = widthBarra.get()) {
        // Both ends are 0, so replaying the tween keeps the new stage's bar empty.
        t->from = 0.0f;
        t->to = 0.0f;
        t->ResetToBeginning();
        t->PlayForward();
    }
    if (auto* b = barra.get()) b->setColor(kCiano);
}

// Changes only what is shown and temMissao. The saved stage stays, so a caller ending a mission
// for good writes stage 0 itself.
void ControlaMissoesGUI::SemMissao() {
    if (auto* v = VariaveisDeJogo::Instance.get()) v->temMissao = false;
    if (auto* m = missaoPrincipal.get()) m->SetActive(false);
    if (auto* f = fundoTopo.get()) f->SetActive(true);
}
