/*
 * Fills the badge from the save and the current stage. SetaTextura does the work, on Start or when
 * called again: it works out the stage's level and gang, then either shows the gang's logo with
 * the score text or, once the save's "fim" is set, turns the badge into the trophy view with the
 * best score.
 */
#include "game/menus/GangueAtual.h"

#include <cmath>

#include "engine/text/NumberFormat.h"
#include "engine/ui/Localization.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/ResourceLoader.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControleFases.h"

engine::Ref<GangueAtual> GangueAtual::Instance;

void GangueAtual::Awake() {
    Instance = this;
}

void GangueAtual::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Stages 1, 2, 3 give 1, 2, 3 and stage 4 gives 1 again. A C++ remainder can be negative, so -1 is
// lifted to 2 and the result stays within 1 to 3.
int32_t GangueAtual::Nivel(int32_t n) {
    const int32_t r = n % 3;
    return r == 0 ? 3 : (r < 0 ? r + 3 : r);
}

namespace {

// Whole numbers, halves away from zero, as the badge has always rounded its scores.
std::string Inteiro(double v) {
    return engine::NumberFormat::ToFixed(std::floor(v + 0.5), 0);
}

}  // namespace

// Each limit is tested before rounding: 12,400,000 gives "12M", 250,400 gives "250K" and 99,999 is
// written in full.
std::string GangueAtual::FormataRecorde(double recorde) {
    if (recorde >= 10'000'000.0) return Inteiro(recorde / 1'000'000.0) + "M";
    if (recorde >= 100'000.0) return Inteiro(recorde / 1'000.0) + "K";
    return Inteiro(recorde);
}

void GangueAtual::Start() {
    SetaTextura();
}

void GangueAtual::SetaTextura() {
    auto& save = SaveGame::Instance();
    fim = save.Load<bool>("fim", false);
    auto* fases = ControleFases::Instance.get();
    // The controller counts stages from 0 and the badge from 1. With no controller the field keeps
    // the value it had.
    if (fases) faseAtual = fases->faseAtual + 1;
    const int32_t n = faseAtual;
    if (auto* l = faseAtualNivel.get()) l->setText(std::to_string(Nivel(n)));
    if (n >= 1 && n <= 30) {
        // Three stages to a gang: stage 7 gives (7 - 1) / 3 = 2, the third gang. Outside 1 to 30
        // the logo index, colour and name stay as they were.
        logoAtual = (n - 1) / 3;
        const auto g = size_t(logoAtual);
        if (g < cores.size()) {
            if (auto* l = faseAtualNivel.get()) l->setColor(cores[g]);
            if (auto* l = nomeAtual.get()) l->setColor(cores[g]);
        }
        // Checked apart from the colours, as the two lists may differ in length.
        if (g < nomes.size())
            if (auto* l = nomeAtual.get()) l->setText(nomes[g]);
    }
    const ResourceLoader& loader = resourceLoader ? *resourceLoader : GameCatalog::Resources();
    if (!fim) {
        if (auto* logo = logotipo.get()) logo->setTextureName(loader.LoadGangLogo(logoAtual));
        if (auto* v = varskNecessario.get()) v->setText(engine::Localization::Get("varskNecessario"));
        if (auto* v = varskTexto.get(); v && fases) v->setText(fases->varskTextoDoMenu);
        return;
    }
    if (auto* logo = logotipo.get()) {
        logo->setTextureName(texturaFim);
        // The trophy picture keeps its shape at the post-game height.
        const float w = logo->width(), h = logo->height();
        // A 600 by 1200 picture becomes 370 by 740. A zero height would divide by zero, so it is
        // left unsized.
        if (h > 0.0f) logo->setSize(w * kAlturaFim / h, kAlturaFim);
    }
    if (auto* l = faseAtualNivel.get()) l->gameObject().SetActive(false);
    if (auto* t = iconeTaca.get()) t->SetActive(true);
    if (auto* l = nomeAtual.get()) {
        l->setColor(corFim);
        l->setText(engine::Localization::Get("lendaCorrida"));
        auto p = l->transform().localPosition();
        p.y = kNomeFimY;
        l->transform().setLocalPosition(p);
    }
    if (auto* q = qualGangue.get()) q->SetActive(false);
    if (auto* v = varskNecessario.get()) v->setText(engine::Localization::Get("seuRecorde"));
    if (auto* v = varskTexto.get()) v->setText(FormataRecorde(save.Load<double>("melhorDunveldGrande", 0.0)));
}
