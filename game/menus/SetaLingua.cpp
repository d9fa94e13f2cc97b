/*
 * Lets the player pick a language in two stages. Setar only marks a button and remembers the name
 * in linguaTemporaria; AlteraLingua stores that name, switches the localization and reloads the
 * menu after a short delay. Start seeds the pending name from the stored preference, and MudaTela
 * slides from the first page to the second.
 */
#include "game/menus/SetaLingua.h"

#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"

// The first column is both the stored preference value and the name given to the localization, so
// changing one orphans saved choices. A row's position is also its index into botoes, so the two
// must keep the same order.
const std::array<SetaLingua::Lingua, SetaLingua::kLinguas> SetaLingua::kTabela{{
    {"English", "botaoIngles", "LINGUA-INGLES"},
    {"Portuguese", "botaoPortugues", "LINGUA-PORTUGUES"},
    {"Spanish", "botaoEspanhol", "LINGUA-ESPANHOL"},
    {"French", "botaoFrances", "LINGUA-FRANCES"},
    {"German", "botaoAlemao", "LINGUA-ALEMAO"},
    {"Italian", "botaoItaliano", "LINGUA-ITALIANO"},
    {"Indonesian", "botaoIndonesio", "LINGUA-INDONESIO"},
    {"Russian", "botaoRusso", "LINGUA-RUSSO"},
    {"Dutch", "botaoHolandes", "LINGUA-HOLANDES"},
    {"Japanese", "botaoJapones", "LINGUA-JAPONES"},
    {"Korean", "botaoCoreano", "LINGUA-COREANO"},
    {"ChineseSimplified", "botaoChinesSimp", "LINGUA-CHINES"},
    {"ChineseTraditional", "botaoChinesTrad", "LINGUA-CHINES-TRAD"},
    {"Arabic", "botaoArabe", "LINGUA-ARABE"},
    {"Turkish", "botaoTurco", "LINGUA-TURCO"},
    {"Norwegian", "botaoNoruegues", "LINGUA-NORUEGUES"},
    {"Finnish", "botaoFinlandes", "LINGUA-FINLANDES"},
    {"Malay", "botaoMalaio", "LINGUA-MALAIO"},
    {"Hindi", "botaoHindi", "LINGUA-HINDI"},
    {"Vietnamese", "botaoVietnamita", "LINGUA-VIETNAMITA"},
}};

// Exact match, case included; -1 means the name is not in the table, and callers then leave the
// widgets alone.
int SetaLingua::Indice(std::string_view nome) {
    for (int i = 0; i < kLinguas; ++i)
        if (kTabela[size_t(i)].nome == nome) return i;
    return -1;
}

void SetaLingua::Pinta(std::string_view nome, const engine::Color& cor) {
    const int i = Indice(nome);
    if (i < 0) return;
    auto* b = botoes[size_t(i)].get();
    if (!b) return;
    b->setColor(cor);
    // The button puts its own resting colour back after a tap: it rests in this one now.
    if (auto* botao = b->gameObject().GetComponent<engine::ui::Button>()) botao->setDefaultColor(cor);
}

// Each opening starts on the first page, with the second waiting off to the side at kFora,
// whatever page was showing before.
void SetaLingua::OnEnable() {
    if (auto* t = tela1.get()) t->setLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* t = tela2.get()) t->setLocalPosition({kFora, 0.0f, 0.0f});
}

void SetaLingua::Start() {
    const std::string lingua = engine::Preferences::Instance().GetString("lingua");
    const int i = Indice(lingua);
    if (i >= 0) {
        if (auto* bandeira = linguaAtual.get()) {
            bandeira->setSpriteName(kTabela[size_t(i)].bandeira);
            bandeira->MakePixelPerfect();
        }
        Pinta(lingua, corSelecionado);
    }
    // Kept even when no button matches, so that confirming without a choice writes back the stored
    // name.
    linguaTemporaria = lingua;
}

void SetaLingua::MudaTela() {
    if (auto* t = tela1.get())
        engine::Tweens::MoveLocalX(*t, -kFora, kDuracao).SetEase(engine::Ease::OutBack);
    if (auto* t = tela2.get()) engine::Tweens::MoveLocalX(*t, 0.0f, kDuracao).SetEase(engine::Ease::OutBack);
}

void SetaLingua::Setar(const std::string& qualLingua) {
    // Clearing the old button comes first: picking the same language twice must end with it
    // highlighted.
    Pinta(linguaTemporaria, corNormal);
    Pinta(qualLingua, corSelecionado);
    linguaTemporaria = qualLingua;
}

void SetaLingua::AlteraLingua() {
    auto& prefs = engine::Preferences::Instance();
    // Saved before the reload is scheduled, so the choice is kept even if the callback finds this
    // component gone and skips the reload.
    prefs.SetString("lingua", linguaTemporaria);
    prefs.Save();
    engine::Localization::SetLanguage(linguaTemporaria);
    // A tween, not a routine: closing the panel in the meantime must not cancel the reload.
    engine::Tweens::Sequence()
        .AppendInterval(kAtrasoRecarga)
        .AppendCallback([self = engine::Ref<SetaLingua>(this)] {
            if (auto* s = self.get()) s->Completa();
        });
}

void SetaLingua::Completa() {
    engine::SceneManager::LoadScene("Menu");
}
