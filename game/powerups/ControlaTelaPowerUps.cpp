/*
 * Keeps the power-ups' levels and prices, sells levels, and keeps the dialog and its badges up to
 * date. Levels live in the save: Seta reloads them through Carrega, which also finds the next
 * price, and then redraws. Abre connects the dialog's events, so a tap on a row reaches Compra,
 * and Desinscreve disconnects them. The menu and the tutorial reach this screen through functions
 * set in Awake and cleared in OnDestroy.
 */
#include "game/powerups/ControlaTelaPowerUps.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/menus/TutorialMenu.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

namespace {

// The order the rows are read and drawn in.
constexpr std::array<PowerUpTipo, kPowerUps> kOrdem{
    PowerUpTipo::veiculo, PowerUpTipo::hovercraft, PowerUpTipo::tiro,   PowerUpTipo::ultra,
    PowerUpTipo::magneto, PowerUpTipo::dobro,      PowerUpTipo::bullet, PowerUpTipo::vida};

// Looked up by Indice, so each key's position must match it. This is not kOrdem's order: ultra
// stands before tiro here. Swapping two keys would exchange those power-ups' saved levels.
constexpr std::array<const char*, kPowerUps> kChaves{"nivelVeiculo", "nivelHovercraft", "nivelUltra",
                                                     "nivelTiro",    "nivelMagneto",    "nivelDobro",
                                                     "nivelBullet",  "nivelVida"};

// The vehicle and the hovercraft start at 0; their first level is bought too.
bool DeZero(PowerUpTipo t) {
    return t == PowerUpTipo::veiculo || t == PowerUpTipo::hovercraft;
}

}  // namespace

engine::Ref<ControlaTelaPowerUps> ControlaTelaPowerUps::Instance;

std::string ControlaTelaPowerUps::Chave(Tipo t) {
    return kChaves[Indice(t)];
}

int32_t ControlaTelaPowerUps::NivelInicial(Tipo t) {
    return DeZero(t) ? 0 : 1;
}

int ControlaTelaPowerUps::PrecoIndice(Tipo t, int32_t nivel, size_t count) {
    if (count == 0) return -1;
    // Both kinds begin at the first price: the vehicle at level 0 and the magnet at level 1 give
    // index 0. At level 3 they give 3 and 2. A level beyond the list uses its last price, and an
    // empty list gives -1.
    const int32_t bruto = DeZero(t) ? nivel : nivel - 1;
    return std::clamp<int32_t>(bruto, 0, int32_t(count) - 1);
}

void ControlaTelaPowerUps::Awake() {
    // A second copy removes itself and returns before it can replace the functions set below.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    // These functions capture nothing and look Instance up on each call, so they give an empty
    // answer when there is no screen.
    ServicosDoMenu::powerUpsSeta = [](int soOuro) {
        if (auto* t = Instance.get()) t->Seta(soOuro != 0);
    };
    TutorialMenu::powerUpsAberta = [] { return Instance && Instance->IsPowerUpScreenOpened(); };
    TutorialMenu::primeiroPrecoVeiculo = [] {
        auto* t = Instance.get();
        return t && !t->valores[Indice(Tipo::veiculo)].empty() ? t->valores[Indice(Tipo::veiculo)][0] : 0;
    };
    TutorialMenu::botaoVeiculo = [] { return Instance ? Instance->BotaoVeiculo() : nullptr; };
    TutorialMenu::fundoVeiculo = [] { return Instance ? Instance->FundoVeiculo() : nullptr; };
}

void ControlaTelaPowerUps::Start() {
    Seta(false);
}

void ControlaTelaPowerUps::OnDestroy() {
    // A duplicate being destroyed must not clear the functions that belong to the registered
    // screen.
    if (Instance.get() != this) return;
    Desinscreve();
    Instance.reset();
    ServicosDoMenu::powerUpsSeta = nullptr;
    TutorialMenu::powerUpsAberta = nullptr;
    TutorialMenu::primeiroPrecoVeiculo = nullptr;
    TutorialMenu::botaoVeiculo = nullptr;
    TutorialMenu::fundoVeiculo = nullptr;
}

void ControlaTelaPowerUps::Abre() {
    auto* pilha = PromptUI::Instance.get();
    if (!pilha) return;
    // The cast gives null when the opened prompt is of another type; no events are connected then.
    auto* dialogo = dynamic_cast<PowerUpScreenController*>(pilha->Open(kPrompt));
    if (dialogo) {
        // Removes the hooks of an earlier opening first; otherwise one tap could run Compra twice.
        Desinscreve();
        _powerUpScreenController = dialogo;
        // The handlers hold a Ref and test it before use, rather than keeping a bare this.
        auto self = engine::Ref<ControlaTelaPowerUps>(this);
        _ganchoAbriu = dialogo->OnFinishOpening.Add([self] {
            if (auto* s = self.get()) s->HandleOnFinishOpeningScreen();
        });
        _ganchoFechou = dialogo->OnClose.Add([self] {
            if (auto* s = self.get()) s->HandleOnCloseScreen();
        });
        _ganchoCompra = dialogo->OnClickCompra.Add([self](PowerUpTipo t) {
            if (auto* s = self.get()) s->Compra(t);
        });
    }
    // Runs after the controller is stored, because Seta finds the dialog through it.
    Seta(false);
}

void ControlaTelaPowerUps::Desinscreve() {
    if (auto* d = _powerUpScreenController.get()) {
        d->OnFinishOpening.Remove(_ganchoAbriu);
        d->OnClose.Remove(_ganchoFechou);
        d->OnClickCompra.Remove(_ganchoCompra);
    }
    _ganchoAbriu = _ganchoFechou = _ganchoCompra = 0;
}

void ControlaTelaPowerUps::HandleOnCloseScreen() {
    Desinscreve();
}

void ControlaTelaPowerUps::HandleOnFinishOpeningScreen() {
    if (ServicosDoMenu::PassoTutorial() == kPassoVeiculo)
        if (auto* t = TutorialMenu::Instance.get()) t->TiraTutorialMecanico();
}

bool ControlaTelaPowerUps::IsPowerUpScreenOpened() const {
    auto* d = _powerUpScreenController.get();
    // The controller is kept after closing, so having one is not enough: its object must also be
    // active.
    return d && d->gameObject().activeInHierarchy();
}

engine::Transform* ControlaTelaPowerUps::FundoVeiculo() const {
    if (!IsPowerUpScreenOpened()) return nullptr;
    auto* f = _powerUpScreenController->linhas[Indice(Tipo::veiculo)].fundo.get();
    return f ? &f->transform() : nullptr;
}

engine::Transform* ControlaTelaPowerUps::BotaoVeiculo() const {
    if (!IsPowerUpScreenOpened()) return nullptr;
    auto* b = _powerUpScreenController->linhas[Indice(Tipo::veiculo)].botao.get();
    return b ? &b->transform() : nullptr;
}

int32_t ControlaTelaPowerUps::OuroAtual() const {
    // The assigned wallet comes first, then the shared one, and the save only when neither exists.
    if (auto* o = ouro.get()) return o->ouroAtual;
    if (auto* o = ControlaOuro::Instance.get()) return o->ouroAtual;
    return SaveGame::Instance().Load<int32_t>("ouro", 0);
}

void ControlaTelaPowerUps::Carrega(Tipo t) {
    const size_t i = Indice(t);
    const int32_t salvo = SaveGame::Instance().Load<int32_t>(Chave(t), NivelInicial(t));
    if (salvo < 0)
        engine::Log::Warning("CONTROLATELAPOWERUPS: " + Chave(t) + " " + std::to_string(salvo) +
                             " COM PROBLEMA");
    // Limits the level in memory only; the save keeps its value until the next purchase writes it.
    nivel[i] = std::clamp<int32_t>(salvo, 0, kNivelMaximo);
    const auto& lista = valores[i];
    const int indice = PrecoIndice(t, nivel[i], lista.size());
    if (indice < 0) {
        // Carrega runs on each refresh, so the empty list is reported once per power-up.
        if (!_avisado[i])
            engine::Log::Warning("CONTROLATELAPOWERUPS: lista de precos de " + Chave(t) + " vazia");
        _avisado[i] = true;
        // kSemPreco keeps the power-up off sale: Compravel refuses it and Compra charges nothing
        // for it.
        valor[i] = kSemPreco;
        return;
    }
    valor[i] = lista[size_t(indice)];
}

void ControlaTelaPowerUps::Seta(bool soOuro) {
    faseAtual = SaveGame::Instance().Load<int32_t>("faseAtual", 0);
    // Picks up the shared wallet if it did not exist yet at an earlier refresh.
    if (!ouro) ouro = ControlaOuro::Instance;
    auto* dialogo = IsPowerUpScreenOpened() ? _powerUpScreenController.get() : nullptr;
    if (dialogo) dialogo->Seta(faseAtual, soOuro);
    for (Tipo t : kOrdem) {
        Carrega(t);
        if (dialogo) dialogo->SetaLinha(t, Valor(t), Nivel(t), false);
    }
    // Comes last, because the badges compare the gold with the prices just loaded.
    SetaNotificacoes();
}

bool ControlaTelaPowerUps::Compravel(Tipo t, int32_t ouroAtual, int passo) const {
    // The vehicle and the hovercraft get no badge before the tutorial reaches the vehicle's step.
    if (DeZero(t) && passo < kPassoVeiculo) return false;
    // The dialog locks the hovercraft up to stage 6: no badge asks for what cannot be bought.
    if (t == Tipo::hovercraft && faseAtual <= kUltimaFaseSemHovercraft) return false;
    return Valor(t) != kSemPreco && ouroAtual >= Valor(t) && Nivel(t) < kNivelMaximo;
}

bool ControlaTelaPowerUps::Compravel(Tipo t) const {
    return Compravel(t, OuroAtual(), ServicosDoMenu::PassoTutorial());
}

int ControlaTelaPowerUps::Compraveis() const {
    const int32_t ouroAtual = OuroAtual();
    const int passo = ServicosDoMenu::PassoTutorial();
    return int(std::count_if(kTodosPowerUps.begin(), kTodosPowerUps.end(),
                             [&](Tipo t) { return Compravel(t, ouroAtual, passo); }));
}

void ControlaTelaPowerUps::SetaNotificacoes() {
    const int32_t ouroAtual = OuroAtual();
    const int passo = ServicosDoMenu::PassoTutorial();
    const int n = Compraveis();
    if (auto* b = notificacao.get()) b->SetActive(n > 0);
    // With nothing to buy the badge is hidden, so its old number can stay.
    if (auto* l = notificacaoTexto.get(); l && n > 0) l->setText(std::to_string(n));
    if (!IsPowerUpScreenOpened()) return;
    for (Tipo t : kTodosPowerUps)
        _powerUpScreenController->SetaNotificacao(t, Compravel(t, ouroAtual, passo));
}

void ControlaTelaPowerUps::Compra(Tipo qualTipo) {
    // Stored before the gold is checked, because CompraComGema later raises this same power-up.
    tipoAtual = qualTipo;
    // The tutorial moves on with the tap itself, even if the gold turns out to be short.
    if (qualTipo == Tipo::veiculo && ServicosDoMenu::PassoTutorial() == kPassoVeiculo + 1) {
        SaveGame::Instance().Save<int32_t>("tutorial", kPassoVeiculo + 2);
        if (auto* t = TutorialMenu::Instance.get()) t->MudaTutorial();
    }
    const size_t i = Indice(qualTipo);
    if (nivel[i] <= kNivelMaximo - 1) {
        // Copied because the refresh inside AtualizaOuro reloads valor before the purchase is
        // finished.
        const int32_t preco = valor[i];
        if (preco == kSemPreco) {
            engine::Log::Warning("CONTROLATELAPOWERUPS: " + Chave(qualTipo) + " sem preco, nao esta a venda");
        } else if (OuroAtual() < preco) {
            // Leaves the missing purchase's price in custoAtual before the prompt opens.
            if (auto* v = VariaveisDeJogo::Instance.get()) v->custoAtual = preco;
            SemOuro();
            SetaNotificacoes();
            return;
        } else {
            // The wallet's own refresh of this screen runs inside this call.
            if (auto* o = ouro ? ouro.get() : ControlaOuro::Instance.get()) {
                o->AtualizaOuro(-preco);
            } else {
                auto& save = SaveGame::Instance();
                // With no wallet object, the price is taken straight from the saved gold.
                save.Save<int32_t>("ouro", save.Load<int32_t>("ouro", 0) - preco);
            }
            // Raised and saved only after the payment. If level 3 were saved first, the wallet's
            // refresh would load it and this line would make it 4 instead of 3.
            nivel[i] = std::min(nivel[i] + 1, kNivelMaximo);
            SaveGame::Instance().Save<int32_t>(Chave(qualTipo), nivel[i]);
            // Loads the price of the level after the one just bought, which the row shows next.
            Carrega(qualTipo);
            if (IsPowerUpScreenOpened())
                _powerUpScreenController->SetaLinha(qualTipo, Valor(qualTipo), Nivel(qualTipo), true);
        }
    }
    SetaNotificacoes();
}

void ControlaTelaPowerUps::SemOuro() {
    // Set even when the prompt or its content is missing and nothing opens.
    if (auto* v = VariaveisDeJogo::Instance.get()) v->tipoCompra = "POWERUPS";
    auto* p = Prompt::Instance.get();
    auto* c = promptSemOuro.get();
    if (p && c) p->Abrir(*c, "semOuro", kAlturaSemOuro, true);
}

// Raises the power-up last passed to Compra by one level. No gold or gems are taken here, and at
// the maximum level only the badges are refreshed.
void ControlaTelaPowerUps::CompraComGema() {
    const size_t i = Indice(tipoAtual);
    if (nivel[i] <= kNivelMaximo - 1) {
        nivel[i] += 1;
        SaveGame::Instance().Save<int32_t>(Chave(tipoAtual), nivel[i]);
        Carrega(tipoAtual);
        if (IsPowerUpScreenOpened())
            _powerUpScreenController->SetaLinha(tipoAtual, Valor(tipoAtual), Nivel(tipoAtual), true);
    }
    SetaNotificacoes();
}

void ControlaTelaPowerUps::Fecha() {
    if (auto* d = _powerUpScreenController.get()) d->Close();
}

void ControlaTelaPowerUps::Tutorial() {
    auto* t = TutorialMenu::Instance.get();
    // Acts only at the vehicle's step, so calling it at another time does not move the tutorial
    // on.
    if (!t || ServicosDoMenu::PassoTutorial() != kPassoVeiculo) return;
    if (auto* m = t->mao.get()) engine::Tweens::Scale(*m, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    t->MudaTutorial();
}
