/*
 * Keeps the player's level and the XP inside the current block of five levels, and animates the
 * bar that shows them. Awake loads the state; AtualizaXP credits a gain, decides whether a level
 * is passed and starts the fill through EnchePara. Checa follows a fill: it opens the level-up
 * prompt or runs the tutorial steps, then replays whatever ran past the end of the bar. After a
 * level-up the new values live only in memory until SaveXP writes them.
 */
#include "game/runscreens/ControlaXP.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/PromptUI.h"

engine::Ref<ControlaXP> ControlaXP::Instance;

namespace {

// Sums and products are worked out in 64 bits; this brings them back to the 32-bit fields by
// stopping at the limits instead of wrapping.
int32_t Satura(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ControlaXP::RegisterMethods(engine::MethodTable& m) {
    m.Add("Checa", &ControlaXP::Checa);
}

bool ControlaXP::PassaNivel(int64_t xp, int64_t ganho, int32_t nivel, int32_t xpNecessario) {
    // With 25000 XP per level, level 7 has k = 2 and a limit of 75000. The comparison is strict:
    // 70000 + 5000 does not pass, 70000 + 5001 does.
    const int64_t k = std::max(nivel, 0) % 5;
    return xp + ganho > int64_t(xpNecessario) * (k + 1);
}

int64_t ControlaXP::Largura(int64_t xp, int32_t largura, int32_t xpBarra) {
    if (xpBarra <= 0) return 0;
    // Multiplying first keeps the precision: 30000 * 406 / 125000 gives 97, whereas dividing first
    // would give 0 for any XP below a full block.
    return std::max<int64_t>(0, xp * largura / xpBarra);
}

int32_t ControlaXP::XpNecessarioValido(int32_t valor, const char* origem) {
    if (valor > 0) return valor;
    engine::Log::Warning(std::string(origem) + ": xpNecessario " + std::to_string(valor) + " COM PROBLEMA");
    return kXpNecessarioPadrao;
}

// The state is read when the object wakes, so that the settlement, which starts in the same first frame,
// finds it.
void ControlaXP::Awake() {
    if (!Instance) Instance = this;
    xpNecessario = XpNecessarioValido(xpNecessario, "CONTROLAXP");
    // Shares the validated value with the game variables, where ControlaXPGP::Inicia picks it up
    // for its own bar.
    if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->xpNecessario = xpNecessario;
    xpBarra = Satura(int64_t(5) * xpNecessario);
    auto& save = SaveGame::Instance();
    xpAtual = std::max<int32_t>(0, save.Load<int32_t>("xp", 0));
    nivelAtual = save.Load<int32_t>("nivel", 0);
    if (nivelAtual < 0) {
        engine::Log::Warning("CONTROLAXP: nivel " + std::to_string(nivelAtual) + " COM PROBLEMA");
        nivelAtual = 0;
    }
    if (auto* b = barra.get())
        b->setWidth(float(std::min<int64_t>(Largura(xpAtual, kLarguraBarra, xpBarra), kLarguraBarra)));
    MostraNivel();
}

void ControlaXP::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaXP::MostraNivel() {
    if (auto* t = nivelTexto.get()) t->setText(std::to_string(nivelAtual));
}

bool ControlaXP::GetPassouDeNivel(int32_t qtdXP) const {
    return PassaNivel(xpAtual, qtdXP, nivelAtual, xpNecessario);
}

void ControlaXP::EnchePara(int64_t largura, float atraso) {
    auto* t = tween.get();
    auto* b = barra.get();
    if (!t || !b) {
        // No bar to fill: the check its end would run comes at once.
        Checa();
        return;
    }
    t->from = b->width();
    t->to = float(largura);
    t->duration = kDuracaoBarra;
    t->delay = atraso;
    t->ResetToBeginning();
    t->PlayForward();
}

void ControlaXP::AtualizaXP(int32_t qtdXP) {
    auto& save = SaveGame::Instance();
    // The test has to come before xpAtual and nivelAtual change, since it reads both. One call
    // raises the level by one at most, and after a pass xpColetado is left as it is until SaveXP
    // clears it.
    if (GetPassouDeNivel(qtdXP)) {
        if (auto* t = trava.get()) t->SetActive(true);
        passouDeNivel = true;
        xpAtualPassou = xpAtual;
        xpGanhoPassou = qtdXP;
        nivelAtual += 1;
    } else if (!passouDeNivel) {
        save.Save<int32_t>("xpColetado", 0);
    }
    const int64_t total = int64_t(xpAtual) + qtdXP;
    const int64_t largura = Largura(total, kLarguraBarra, xpBarra);
    int64_t guardado = total;
    // With a block of 125000, 120000 + 10000 XP gives a width of 422: the bar fills to 406, resto
    // becomes 16 and 5000 XP carry into the next block.
    if (total >= xpBarra) {
        guardado = total - xpBarra;
        // What the full bar could not show is replayed from 0 once the bar has wrapped.
        resto = Satura(largura - kLarguraBarra);
    }
    xpAtual = Satura(guardado);
    if (!passouDeNivel) save.Save<int32_t>("xp", xpAtual);
    EnchePara(std::min<int64_t>(largura, kLarguraBarra), 0.0f);
}

void ControlaXP::Checa() {
    // Returning here leaves passouDeNivel, passouFase and resto untouched, so a later check can
    // still act on them.
    if (SaveGame::Instance().Load<int32_t>("passouFase", 0) == 1) return;
    if (passouDeNivel) {
        MostraNivel();
        if (auto* p = painel.get())
            engine::Tweens::ShakePosition(p->transform(), 0.7f, 15.0f, 25.0f, 50.0f).SetTarget(this);
        OpenPassouNivel();
    } else if (passouFase) {
        passouFase = false;
        if (auto* r = RetornoGameplay::Instance.get()) r->FechaTelasSobrepostas();
        PassosDoTutorial();
    }
    if (resto > 0) {
        if (auto* b = barra.get()) b->setWidth(0.0f);
        const int32_t ate = std::min(resto, kLarguraBarra);
        // Cleared before the fill because EnchePara calls Checa directly when there is no bar;
        // with resto still set, the two would call each other without end.
        resto = 0;
        EnchePara(ate, 0.0f);
    }
}

void ControlaXP::PassosDoTutorial() {
    // The step is read again for each test, so a change made by one opener counts for the next.
    auto passo = [] { return ServicosDoMenu::PassoTutorial(); };
    if (passo() == 70 && ServicosDoRetorno::abreTutorialMissoes) ServicosDoRetorno::abreTutorialMissoes();
    if (passo() == 80 && ServicosDoRetorno::abreTutorialMecanico) ServicosDoRetorno::abreTutorialMecanico();
    if (passo() == 90 && ControleFases::Instance && ControleFases::Instance->estagio == 1 &&
        SaveGame::Instance().Load<int32_t>("carroAtual", 1) == 1 && ServicosDoRetorno::abreTutorialPersonagem)
        ServicosDoRetorno::abreTutorialPersonagem();
}

void ControlaXP::OpenPassouNivel() {
    // The bar's replay after a wrap ends in another check while the prompt is still up: one prompt only.
    if (IsPassouNivelOpened()) return;
    if (auto* pilha = PromptUI::Instance.get()) _passouNivelPrompt = pilha->Open(kPromptPassouNivel);
}

void ControlaXP::AbreXP() {
    // With the flag down, the next Checa does not open the prompt again, and AtualizaXP goes back
    // to saving the XP itself.
    passouDeNivel = false;
    OpenPassouNivel();
}

void ControlaXP::SaveXP() {
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("xp", xpAtual);
    save.Save<int32_t>("xpColetado", 0);
    save.Save<int32_t>("nivel", nivelAtual);
}

bool ControlaXP::IsPassouNivelOpened() const {
    auto* p = _passouNivelPrompt.get();
    // A reference to a prompt that is no longer active counts as closed, so a new one may open.
    return p && p->gameObject().activeInHierarchy();
}
