/*
 * Fills the mission dialog from ControlaMissoesGUI and chooses the page to open on. Most texts are
 * copied from labels that MostraEtapa has already drawn, so the dialog shows what the missions
 * screen shows. OnEnable sets the starting page, and MudaPrompt later slides from the introduction
 * to the details.
 */
#include "game/missions/PromptMissoes.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/GameCatalog.h"
#include "game/missions/ControlaMissoesGUI.h"
#include "game/ui/Prompt.h"

namespace {

void Copia(const engine::Ref<engine::ui::Label>& para, const engine::Ref<engine::ui::Label>& de) {
    if (auto* p = para.get()) p->setText(de ? de->text() : std::string());
}

void X(const engine::Ref<engine::Transform>& t, float x) {
    if (auto* p = t.get()) p->setLocalPosition({x, p->localPosition().y, p->localPosition().z});
}

}  // namespace

void PromptMissoes::OnEnable() {
    auto* m = ControlaMissoesGUI::Instance.get();
    // Without the missions screen or its block, the dialog keeps its earlier content.
    if (!m || !m->missaoPrincipal) return;
    const std::string n = std::to_string(m->qualMissao);
    const auto& recursos = GameCatalog::Resources();
    const std::string imagem = recursos.LoadMissionPicture(m->qualMissao - 1);
    const std::string icone = recursos.LoadMissionIcon(m->qualMissao - 1);
    const std::string descricao = engine::Localization::Get("descricaoMissao" + n);
    if (m->ehNovaMissao) {
        X(prompt1, 0.0f);
        X(prompt2, kFora);
        // Cleared once the introduction is placed, so the next opening goes straight to the
        // details.
        m->ehNovaMissao = false;
        Copia(etapaTexto1, m->nomeMissao);
        if (auto* t = texto1.get()) t->setText(descricao);
        if (auto* i = imagem1.get()) i->setSpriteName(imagem);
        if (auto* i = icone1.get()) i->setSpriteName(icone);
    } else {
        X(prompt1, kFora);
        X(prompt2, 0.0f);
    }
    // Page 2 is filled in both cases, because MudaPrompt only moves the pages and loads nothing.
    Copia(etapaTexto2, m->nomeMissao);
    if (auto* t = texto2.get()) t->setText(descricao);
    if (auto* i = imagem2.get()) i->setSpriteName(imagem);
    if (auto* i = icone2.get()) i->setSpriteName(icone);
    Copia(qtdExplicacao, m->explicacao);
    Copia(premioOuro, m->premioOuro);
    Copia(premioGemas, m->premioGemas);
    Copia(premioDrone, m->premioDrone);
    if (auto* t = terminaEm.get())
        t->setText(engine::Localization::Get("terminaEm") + " " +
                   (m->termina ? m->termina->text() : std::string()));
}

void PromptMissoes::MudaPrompt() {
    // Page 1 leaves to -1400 while page 2 comes in from 1400 to 0.
    if (auto* p = prompt1.get()) engine::Tweens::MoveLocalX(*p, -kFora, 0.5f).SetEase(engine::Ease::OutBack);
    if (auto* p = prompt2.get()) engine::Tweens::MoveLocalX(*p, 0.0f, 0.5f).SetEase(engine::Ease::OutBack);
    if (auto* q = Prompt::Instance.get()) q->podeFechar = true;
}
