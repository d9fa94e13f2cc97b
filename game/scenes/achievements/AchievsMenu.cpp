/*
 * Fills the achievement tables and builds the three-row achievements panel on the missions screen.
 * ConfiguraAchievs writes targets, icons, pools and rewards into the shared ControlaAchievsGUI,
 * which CriaAchievs creates if there is none yet. BuildAchievsMenu makes sure of that object, then
 * has Linha build each row and store references to its widgets in the matching slot of
 * ControlaAchievsMenu. Both controllers are created inactive and switched on last, once their
 * fields are filled.
 */
#include "game/scenes/achievements/AchievsMenu.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenScale.h"
#include "game/achievements/AbreAdAchiev.h"
#include "game/achievements/ColetaAchiev.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/achievements/ControlaAchievsMenu.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/menus/ControlaMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game {

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;
using namespace game::menu;

// Twelve families of three (x in pool 1, x + 1 in pool 2, x + 2 in pool 3, each harder than the one before),
// then the three first-run slots and the tutorial sub-boss. README.md beside this file says why.
constexpr std::array<int32_t, 40> kAlvos{
    20,    25,    30,      // seconds in a lane band in one run: centre, far left, far right
    2,     6,     12,      // rivals destroyed
    150,   500,   1500,    // enemies destroyed
    15000, 50000, 150000,  // distance
    5,     15,    40,      // explosive enemies that take others with them
    10,    30,    80,      // enemies destroyed on a bridge
    10,    30,    80,      // enemies rammed
    15,    50,    150,     // pick-ups
    60,    90,    120,     // seconds alive in one run
    1,     3,     8,       // revives
    3,     10,    25,      // Ultra pick-ups
    3,     10,    25,      // Drone pick-ups
    1,     1000,  15,      // first run: start, distance, coins
    1,                     // the tutorial's sub-boss
};
// One icon for each family of three ids: ids 1 to 3 use the first entry, ids 34 to 36 the twelfth.
constexpr std::array<const char*, 12> kIconesFamilia{
    "icone_achiev_faixa",    "icone_achiev_rival",  "icone_achiev_inimigo", "icone_achiev_distancia",
    "icone_achiev_explosao", "icone_achiev_ponte",  "icone_achiev_batida",  "icone_achiev_bonus",
    "icone_achiev_vivo",     "icone_achiev_revive", "icone_achiev_ultra",   "icone_achiev_escolta",
};
constexpr int32_t kOuro = 200;
constexpr int32_t kGemas = 3;
constexpr int32_t kGasolina = 1;

// On the missions screen, under the mission block; the dialogs start at 50.
constexpr int kProfundidade = 4;
// Row s is centred at 40 - 265 * s, giving 40, -225 and -490; with a height of 245 this leaves a
// gap of 20 between rows.
constexpr float kLinhaY0 = 40.0f, kLinhaPasso = 265.0f;
constexpr float kLarguraLinha = 1440.0f, kAlturaLinha = 245.0f;
constexpr float kTextoX = -520.0f;

// Adds one reward icon with its amount label to the right. The label is handed back through rotulo
// with no amount set; icone is optional, for callers that need the icon's transform.
void Premio(Transform& pai, const char* nome, const char* sprite, float y, Ref<ui::Label>& rotulo,
            Ref<Transform>* icone = nullptr) {
    auto& i = Figura(pai, nome, sprite, {250, y, 0}, 56, 56, kProfundidade + 2);
    if (icone) *icone = &i.transform();
    rotulo = &AEsquerda(
        Texto(pai, (std::string(nome) + "Texto").c_str(), {290, y, 0}, kProfundidade + 2, kFontePequena));
}

// Builds row s, from 0 to 2, and wires it to painel.slots[s]. busca may be null and is passed on
// as it is.
void Linha(ControlaAchievsMenu& painel, Transform& pai, int32_t s, BuscaAdPrompt* busca) {
    auto& slot = painel.slots[size_t(s)];
    const std::string n = std::to_string(s + 1);
    auto& fundo =
        Figura(pai, ("Achiev" + n).c_str(), "painel_achiev", {0, kLinhaY0 - kLinhaPasso * float(s), 0},
               kLarguraLinha, kAlturaLinha, kProfundidade);
    slot.fundo = &fundo;
    auto& t = fundo.transform();
    // The icon hangs from the row itself, not from the active or waiting block, so switching
    // between those blocks leaves it in place. The rewards below do the same.
    slot.icone = &Figura(t, "Icone", "icone_achiev_espera", {-620, 0, 0}, 150, 150, kProfundidade + 2);

    auto& ativo = No(t, "Ativo");
    slot.blocoAtivo = &ativo;
    auto& a = ativo.transform();
    slot.nome = &AEsquerda(Texto(a, "Nome", {kTextoX, 72, 0}, kProfundidade + 2, kFonteTexto));
    auto& explicacao = Paragrafo(a, "Explicacao", {kTextoX, 38, 0}, kProfundidade + 2, 640, kFontePequena);
    // Anchored by its top left corner, so further lines run downwards, away from the name above.
    explicacao.setPivot(ui::Pivot::TopLeft);
    explicacao.setColor(Color(0.80f, 0.85f, 0.95f, 1));
    slot.explicacao = &explicacao;
    Figura(a, "Trilho", "barra_trilho", {kTextoX, -75, 0}, ControlaAchievsMenu::kLarguraBarra, 44,
           kProfundidade + 1)
        .setPivot(ui::Pivot::Left);
    // Starts at width 0 on the same left edge as the track, so widening it fills the track from
    // left to right; kLarguraBarra is the full width.
    auto& barra = Figura(a, "Barra", "barra_achiev", {kTextoX, -75, 0}, 0, 44, kProfundidade + 2);
    barra.setPivot(ui::Pivot::Left);
    slot.barra = &barra;
    // Half the bar's width past its left edge puts the count in the middle of the bar.
    auto& coletados = Texto(a, "Coletados", {kTextoX + ControlaAchievsMenu::kLarguraBarra / 2.0f, -75, 0},
                            kProfundidade + 3, kFontePequena);
    coletados.effect = ui::LabelEffect::Outline8;
    coletados.effectColor = Color(0.05f, 0.07f, 0.12f, 1);
    coletados.effectDistance = {3, 3};
    slot.coletados = &coletados;

    // The rewards every slot pays, then the collect button and its glow.
    Ref<Transform> iconeOuro, iconeGemas;
    Premio(t, "Ouro", "icone_ouro", 62, slot.ouro, &iconeOuro);
    Premio(t, "Gema", "icone_gema", 0, slot.gema, &iconeGemas);
    Premio(t, "Gasolina", "icone_gasolina", -62, slot.gasol);
    // Starts hidden, and sits two depths below the collect button so that it shows around the
    // button's edge.
    auto& brilho = Figura(t, "Brilho", "brilho_aba", {555, 0, 0}, 290, 170, kProfundidade + 1, false);
    brilho.setColor(Color(1.0f, 0.85f, 0.3f, 0.6f));
    slot.brilho = &brilho.gameObject();
    auto& coleta = BotaoColeta(t, {555, 0, 0}, kProfundidade + 3, &ColetaAchiev::Coleta);
    // This is the slot index, 0 to 2, not an achievement id; the video button below gets the same
    // index.
    coleta.qualAchiev = s;
    coleta.iconeOuro = iconeOuro;
    coleta.iconeGemas = iconeGemas;
    auto& particula = No(coleta.transform(), "Particula").AddComponent<engine::ParticleSystem>();
    // With both flags off the burst waits to be played and then runs once, instead of firing when
    // the menu opens.
    particula.main().playOnAwake = false;
    particula.main().loop = false;
    coleta.particula = &particula;
    Localizado(coleta.transform(), "Rotulo", {}, kProfundidade + 4, kFonteTexto, "coletar");
    slot.coleta = &coleta;

    // Counterpart of the active block at the same place in the row; it starts switched off so that
    // the two don't overlap.
    auto& espera = No(t, "Espera", {}, false);
    slot.blocoEspera = &espera;
    auto& e = espera.transform();
    AEsquerda(Localizado(e, "Proximo", {kTextoX, 45, 0}, kProfundidade + 2, kFonteTexto, "proximoAchiev"));
    slot.cronometro = &AEsquerda(Texto(e, "Cronometro", {kTextoX, -35, 0}, kProfundidade + 2, kFonteBotao));
    // The button is created with an empty handler because the real one needs AbreAdAchiev, which
    // can only be added once the button's object exists. The placeholder is then cleared and
    // replaced.
    auto& video = Botao(e, "Video", "botao_secundario", {555, 0, 0}, 250, 130, kProfundidade + 3, [] {});
    auto& abre = video.gameObject().AddComponent<AbreAdAchiev>();
    abre.qualAchiev = s;
    abre.promptBuscaAd = busca;
    video.onClick.Clear();
    video.onClick.Add([v = Ref<AbreAdAchiev>(&abre)] {
        if (auto* b = v.get()) b->Ver();
    });
    Figura(video.transform(), "Icone", "icone_video", {-70, 0, 0}, 64, 64, kProfundidade + 4);
    Localizado(video.transform(), "Rotulo", {30, 0, 0}, kProfundidade + 4, kFontePequena, "video");
    slot.video = &abre;
}

}  // namespace

// Every list is assigned or cleared before it is filled, so a second call replaces the tables
// instead of doubling them. Ids count from 1, while the target and icon lists are indexed from 0,
// so id 1 is entry 0.
void ConfiguraAchievs(ControlaAchievsGUI& achievs) {
    achievs.totalAchievs.assign(kAlvos.begin(), kAlvos.end());
    achievs.iconesAchievs.clear();
    for (int32_t id = 1; id <= 36; ++id)
        achievs.iconesAchievs.emplace_back(kIconesFamilia[size_t((id - 1) / 3)]);
    // Icons for ids 37 to 40, in the order of the last four targets; with the 36 above they make
    // 40, one for each target.
    for (const char* icone :
         {"icone_achiev_largada", "icone_achiev_distancia", "icone_achiev_moedas", "icone_achiev_subchefe"})
        achievs.iconesAchievs.emplace_back(icone);
    achievs.achievsNivel1.clear();
    achievs.achievsNivel2.clear();
    achievs.achievsNivel3.clear();
    // x runs 1, 4, 7 up to 34, so each pool gets twelve ids, one from each family: 1, 2 and 3 go
    // to pools 1, 2 and 3. Ids 37 to 40 are put in no pool.
    for (int32_t x = 1; x <= 34; x += 3) {
        achievs.achievsNivel1.push_back(x);
        achievs.achievsNivel2.push_back(x + 1);
        achievs.achievsNivel3.push_back(x + 2);
    }
    achievs.qtdOuro = kOuro;
    achievs.qtdGema = kGemas;
    achievs.qtdGasol = kGasolina;
}

// Can be called from both the boot scene and the menu: while an instance exists, the call changes
// nothing.
void CriaAchievs() {
    if (ControlaAchievsGUI::Instance) return;
    auto& go = engine::GameObject::Create("ControlaAchievsGUI", false);
    ConfiguraAchievs(go.AddComponent<ControlaAchievsGUI>());
    go.SetActive(true);
}

// Needs telas.missoes and telas.menu to be set already, since both are dereferenced without a
// test.
ControlaAchievsMenu& BuildAchievsMenu(Transform& menu, const menu::TelasDoMenu& telas, Prompt& prompt) {
    CriaAchievs();
    // The panel's logic stays on while the pager switches its screen off, so its clock keeps running.
    auto& go = engine::GameObject::Create("ControlaAchievsMenu", false, &menu);
    auto& painel = go.AddComponent<ControlaAchievsMenu>();
    // Either lookup may fail, with no collection or no such dialog; buscaAd is then null and the
    // rows are still built.
    auto* busca = prompt.colecaoPrompts ? prompt.colecaoPrompts->Find("BuscaAd") : nullptr;
    auto* buscaAd = busca ? busca->gameObject().GetComponent<BuscaAdPrompt>() : nullptr;

    // The visible rows go under the missions screen, while their controller hangs from the menu.
    auto& raiz = No(*telas.missoes, "Achievs", {0, -80, 0});
    Localizado(raiz.transform(), "Titulo", {0, 235, 0}, kProfundidade + 2, kFonteTitulo, "conquistas");
    for (int32_t s = 0; s < 3; ++s)
        Linha(painel, raiz.transform(), s, buscaAd);

    // The missions tab's badge carries the count of finished slots.
    if (auto* badge = telas.menu->notificacao4.get()) {
        // Without a badge both notification fields are left unset.
        painel.notificacao = &badge->gameObject();
        painel.notificacaoTexto = &Texto(*badge, "Texto", {}, 26, kFontePequena, "0");
    }
    // Activated only now, so the controller doesn't run with slots that are still empty.
    go.SetActive(true);
    return painel;
}

}  // namespace game
