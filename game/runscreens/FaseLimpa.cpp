/*
 * Fills and runs the stage-clear prompt. OnEnable works out the cleared stage once into faseAtual,
 * and the boss picture, gang, prize and phrase all derive from it. Half a second later Seta stamps
 * the check mark and slides the prize in. Coleta then pays the gems, records the next menu step
 * and schedules Fechar, which closes the frame and opens the map.
 */
#include "game/runscreens/FaseLimpa.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Prompt.h"
#include "game/ui/Rastros.h"

// Invoke finds its method by name, so "Seta" and "Fechar" must stay registered under the strings
// used below.
void FaseLimpa::RegisterMethods(engine::MethodTable& m) {
    m.Add("Seta", &FaseLimpa::Seta);
    m.Add("Distorcao", &FaseLimpa::Distorcao);
    m.Add("Fechar", &FaseLimpa::Fechar);
}

int32_t FaseLimpa::FaseLimpaAtual() {
    auto& save = SaveGame::Instance();
    int32_t fase = 0;
    if (auto* fases = ControleFases::Instance.get()) {
        fase = fases->faseAtual;
    } else {
        // The saved stage counts from 1: a stored 8 is index 7, the same value the stage state
        // would give after stage 7 is cleared.
        fase = save.Load<int32_t>("faseAtual", 1) - 1;
    }
    if (fase == ControleFases::kFases - 1 && save.Load<bool>("fim", false)) fase = ControleFases::kFases;
    return fase == 0 ? 1 : fase;
}

std::string FaseLimpa::NivelNaGangue(int32_t fase) {
    // Stage 7 gives 1, stage 8 gives 2 and stage 9 gives 0, the gang's third boss. Adding 3 before
    // the second remainder keeps a negative number within 0-2.
    switch (((fase % 3) + 3) % 3) {
        case 1:
            return "1";
        case 2:
            return "2";
        default:
            return "3";
    }
}

int32_t FaseLimpa::Premio() const {
    auto* r = rivais.get();
    const int32_t i = faseAtual - 1;
    if (!r || i < 0 || size_t(i) >= r->premioChefes.size()) return 0;
    return r->premioChefes[size_t(i)];
}

// Sets a fixed height and scales the width to match: a 200 x 100 picture at height 330 becomes 660
// x 330. The proportions are read after MakePixelPerfect, so the texture must be assigned before
// this call.
void FaseLimpa::AlturaComAspecto(engine::ui::Texture& t, float altura) {
    t.MakePixelPerfect();
    const float w = t.width();
    const float h = t.height();
    // A picture without a size of its own is drawn square.
    t.setSize(h > 0.0f && w > 0.0f ? altura * w / h : altura, altura);
}

void FaseLimpa::OnEnable() {
    rivais = &ControlaRivais::Garante();
    if (auto* c = check.get()) {
        // The resting scale is kept here because Seta overwrites it with 3 and then shrinks the
        // stamp back to it.
        _escalaCheck = c->localScale();
        c->gameObject().SetActive(false);
    }
    // Coleta leaves the button disabled, so each opening has to arm it again.
    if (auto* c = col.get()) c->setEnabled(true);

    faseAtual = FaseLimpaAtual();
    if (auto* l = faseAtualNivel.get()) l->setText(NivelNaGangue(faseAtual));
    const ResourceLoader& loader = resourceLoader ? *resourceLoader : GameCatalog::Resources();
    if (auto* c = chefe.get()) {
        c->setTextureName(loader.LoadBossAvatar(faseAtual - 1));
        AlturaComAspecto(*c, kAlturaChefe);
    }
    SaveGame::Instance().Save<int32_t>("ultimoPreChefe", 0);

    if (faseAtual >= 1 && faseAtual <= ControleFases::kFases) {
        // Three stages share a gang: stages 7, 8 and 9 all give index 2 for the logo, colour and
        // name.
        const int32_t g = (faseAtual - 1) / 3;
        if (auto* logo = logotipo.get()) logo->setTextureName(loader.LoadGangLogo(g));
        if (size_t(g) < cores.size()) {
            const auto& cor = cores[size_t(g)];
            if (auto* l = faseAtualNivel.get()) l->setColor(cor);
            if (auto* l = nomeGangue.get()) l->setColor(cor);
            if (auto* f = fundo.get()) f->setColor(cor);
        }
        if (auto* l = nomeGangue.get(); l && size_t(g) < nomesGangues.size())
            l->setPlainText(nomesGangues[size_t(g)]);
    }
    if (auto* logo = logotipo.get()) AlturaComAspecto(*logo, kAlturaLogo);
    Invoke("Seta", 0.5f);

    if (auto* t = premioTexto.get()) t->setText(std::to_string(Premio()));
    if (auto* t = nomeChefe.get()) t->setPlainText(rivais ? rivais->NomeChefe(faseAtual - 1) : std::string());
    if (auto* t = fraseChefe.get())
        t->setText(engine::Localization::Get("fraseChefe" + std::to_string(faseAtual)));
}

void FaseLimpa::Seta() {
    if (auto* c = check.get()) {
        c->gameObject().SetActive(true);
        c->setLocalScale({3.0f, 3.0f, 3.0f});
        engine::Tweens::Scale(*c, _escalaCheck, 0.4f)
            .SetEase(engine::Ease::InCirc)
            .SetTarget(this)
            .OnComplete([self = engine::Ref<FaseLimpa>(this)] {
                if (auto* s = self.get()) s->Distorcao();
            });
    }
    // The sound starts 0.3 s into the stamp's 0.4 s fall, just before it lands and Distorcao
    // plays.
    if (auto* s = som.get()) s->PlayDelayed(0.3f);
    if (auto* p = premio.get())
        engine::Tweens::MoveLocalX(*p, 0.0f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(this);
    if (auto* t = tween.get()) t->PlayForward();
}

void FaseLimpa::Distorcao() {
    if (auto* d = distorcao.get()) d->Play();
}

void FaseLimpa::Coleta() {
    if (auto* c = col.get()) {
        // One prize per clear, however often the button is hit.
        if (!c->enabled()) return;
        c->setEnabled(false);
    }
    const int32_t gemas = Premio();
    if (auto* w = ControlaGemas::Instance.get()) w->AtualizaGemas(gemas);
    auto* rastros = Rastros::Instance.get();
    if (rastros && iconeGema) rastros->RastroGema(*iconeGema, gemas);
    SaveGame::Instance().Save<int32_t>("passouFase", 2);
    // The prize waits 0.5 s and slides out for 0.5 s, so it is gone just as Fechar runs.
    Invoke("Fechar", 1.0f);
    if (auto* p = premio.get())
        engine::Tweens::MoveLocalX(*p, -kFora, 0.5f)
            .SetEase(engine::Ease::InBack)
            .SetDelay(0.5f)
            .SetTarget(this);
}

void FaseLimpa::Fechar() {
    if (auto* quadro = Prompt::Instance.get()) {
        quadro->podeFechar = true;
        quadro->Fechar();
    }
    // Outside the test on purpose of flow: the map opens even when there is no dialog frame to
    // close.
    ServicosDoRetorno::AbreMapa();
}
