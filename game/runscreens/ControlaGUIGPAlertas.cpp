// The alert banners and the quit dialog of the run screen controller. A banner's bars slide in from opposite
// sides and leave the other way; the exit's end runs the banner's completion step, which for the pre-boss,
// boss and training banners moves the boss ladder on.

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/TweensGP.h"
#include "game/ui/ArabeCorretor.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

constexpr float kTempoBarras = 0.5f;
constexpr float kFundo = 0.2f;

bool Ativo(const Ref<GameObject>& go) {
    return go && go->activeSelf();
}

void Mostra(const Ref<GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

// Upper bar in from the left, lower bar in from the right.
void EntraBarras(const Ref<GameObject>& cima, const Ref<GameObject>& baixo) {
    for (auto [go, x] :
         {std::pair{cima.get(), -ControlaGUIGP::kFora}, std::pair{baixo.get(), ControlaGUIGP::kFora}}) {
        if (!go) continue;
        auto& t = go->transform();
        t.setLocalPosition({x, t.localPosition().y, 0.0f});
        TweensGP::MoveX(t, 0.0f, kTempoBarras).SetEase(engine::Ease::OutBack);
    }
}

// The upper bar leaves to the right, the lower to the left; the upper bar's arrival runs `fim`.
void SaiBarras(const Ref<GameObject>& cima, const Ref<GameObject>& baixo, std::function<void()> fim) {
    if (auto* b = baixo.get())
        TweensGP::MoveX(b->transform(), -ControlaGUIGP::kFora, kTempoBarras).SetEase(engine::Ease::InBack);
    if (auto* c = cima.get()) {
        TweensGP::MoveX(c->transform(), ControlaGUIGP::kFora, kTempoBarras)
            .SetEase(engine::Ease::InBack)
            .OnComplete(std::move(fim));
    } else {
        fim();
    }
}

void AbreFundo(const Ref<GameObject>& fundo) {
    if (auto* f = fundo.get()) {
        f->transform().setLocalScale({0.0f, 1.0f, 1.0f});
        TweensGP::EscalaX(f->transform(), 1.0f, kFundo);
    }
}

void FechaFundo(const Ref<GameObject>& fundo) {
    if (auto* f = fundo.get()) TweensGP::EscalaX(f->transform(), 0.0f, kFundo);
}

void Texto(const Ref<engine::ui::Label>& label, const std::string& texto) {
    if (auto* l = label.get()) l->setText(texto);
}

// A panel that slides in from the left at the height of the achievement banner's upper bar.
void EntraPelaEsquerda(const Ref<GameObject>& go, const Ref<GameObject>& referencia) {
    auto* g = go.get();
    if (!g) return;
    const float y = referencia ? referencia->transform().localPosition().y : 0.0f;
    g->SetActive(true);
    g->transform().setLocalPosition({-ControlaGUIGP::kFora, y, 0.0f});
    TweensGP::Desliza(go, 0.0f);
}

}  // namespace

ControlaGameplay* ControlaGUIGP::Jogo() const {
    if (auto* g = gameplay.get()) return g;
    return ControlaGameplay::Instance.get();
}

bool ControlaGUIGP::PausaNaTela() const {
    return Ativo(telaPause);
}

int32_t ControlaGUIGP::NivelDoChefe(int32_t faseIndice) {
    const int32_t resto = (faseIndice + 1) % 3;
    return resto == 0 ? 3 : resto < 0 ? resto + 3 : resto;
}

std::string ControlaGUIGP::PassoDoTreino(int32_t passo, bool arabe) {
    switch (passo) {
        case 50:
            return " 3/3";
        case 40:
            return arabe ? " 3/2" : " 2/3";
        case 30:
            return arabe ? " 3/1" : " 1/3";
        default:
            return {};
    }
}

// ---- pre-boss ----

void ControlaGUIGP::AlertaPreChefe(int32_t qualPreChefe) {
    if (PausaNaTela()) return;
    if (Ativo(alertaMissao)) TiraAlertaMissao();
    if (Ativo(alertaAchiev)) TiraAlertaAchiev();
    Mostra(alertaPreChefe, true);
    AbreFundo(fundoAlertaPC);
    EntraBarras(alertaPC, alertaBaixoPC);
    Texto(tipoPreChefe, engine::Localization::Get("preChefe" + std::to_string(qualPreChefe + 1)));
    Invoke("TiraAlertaPreChefe", kAlertaPreChefe);
}

void ControlaGUIGP::TiraAlertaPreChefe() {
    FechaFundo(fundoAlertaPC);
    SaiBarras(alertaPC, alertaBaixoPC, [self = Ref<ControlaGUIGP>(this)] {
        if (auto* s = self.get()) s->CompletaAlertaPC();
    });
}

void ControlaGUIGP::CompletaAlertaPC() {
    if (auto* g = Jogo()) g->VarskPreChefe();
    Mostra(alertaPreChefe, false);
}

// ---- boss ----

void ControlaGUIGP::AlertaChefe() {
    if (PausaNaTela()) return;
    if (Ativo(alertaPreChefe)) TiraAlertaPreChefe();
    if (Ativo(alertaMissao)) TiraAlertaMissao();
    if (Ativo(alertaAchiev)) TiraAlertaAchiev();
    arrivedOnBoss_ = true;
    Mostra(alertaChefe, true);
    if (auto* f = fundoAlertaCh.get()) f->transform().setLocalScale({0.0f, 1.0f, 1.0f});

    const auto& recursos = GameCatalog::Resources();
    auto* r = rivais ? rivais.get() : ControlaRivais::Instance.get();
    const bool intro = PassoTutorial() == 0;
    // The intro run meets the first gang's third boss.
    const int32_t f = intro ? 2 : fase ? fase->faseAtual : faseJogada;
    const int32_t gangue = intro ? 0 : fase ? fase->estagio : f / 3;
    if (auto* a = avatarCh.get()) a->setSpriteName(recursos.LoadBossAvatar(f));
    Texto(nomeCh, r ? r->NomeChefe(f) : std::string());
    Texto(nivelCh, engine::Localization::Get("nivelChefe") + std::to_string(NivelDoChefe(f)));
    if (auto* l = logoGangue.get()) l->setSpriteName(recursos.LoadGangLogo(gangue));

    for (auto* go : {fotoCh.get(), gangueCh.get()})
        if (go) go->transform().setLocalScale(Vector3::zero);
    if (auto* fundo = fundoAlertaCh.get()) TweensGP::EscalaX(fundo->transform(), 1.0f, kFundo);
    EntraBarras(alertaCh, alertaBaixoCh);
    TweensGP::Entra(fotoCh, 0.4f);
    TweensGP::Entra(gangueCh, 0.5f);
    Invoke("TiraAlertaChefe", kAlertaChefe);
}

void ControlaGUIGP::TiraAlertaChefe() {
    FechaFundo(fundoAlertaCh);
    SaiBarras(alertaCh, alertaBaixoCh, [self = Ref<ControlaGUIGP>(this)] {
        if (auto* s = self.get()) s->CompletaAlertaCh();
    });
}

void ControlaGUIGP::CompletaAlertaCh() {
    if (auto* g = Jogo()) g->VarskChefes();
    Mostra(alertaChefe, false);
}

// ---- training runs ----

void ControlaGUIGP::AlertaTutorialNiveis() {
    if (PausaNaTela()) return;
    if (Ativo(alertaMissao)) TiraAlertaMissao();
    Mostra(alertaAchiev, false);
    Mostra(alertaTutorial, true);
    const std::string passo = PassoDoTreino(PassoTutorial(), engine::Localization::language() == "Arabic");
    if (!passo.empty()) Texto(nivelTut, engine::Localization::Get("tutorialTreino") + passo);
    EntraBarras(alertaTut, alertaBaixoTut);
    Invoke("TiraAlertaTutorialNiveis", kAlertaTreino);
}

void ControlaGUIGP::TiraAlertaTutorialNiveis() {
    SaiBarras(alertaTut, alertaBaixoTut, [self = Ref<ControlaGUIGP>(this)] {
        if (auto* s = self.get()) s->CompletaAlertaTutorialNiveis();
    });
}

void ControlaGUIGP::CompletaAlertaTutorialNiveis() {
    if (auto* g = Jogo()) g->VarskTutorial();
    Mostra(alertaTutorial, false);
}

// ---- mission and achievement ----

void ControlaGUIGP::AlertaMissao() {
    if (PausaNaTela()) return;
    Mostra(alertaAchiev, false);
    Mostra(alertaMissao, true);
    alertaMissaoAtivo = true;
    EntraBarras(alertaMss, alertaBaixoMss);
    Invoke("TiraAlertaMissao", kAlertaMissao);
}

void ControlaGUIGP::TiraAlertaMissao() {
    SaiBarras(alertaMss, alertaBaixoMss, [self = Ref<ControlaGUIGP>(this)] {
        if (auto* s = self.get()) s->CompletaAlertaMissao();
    });
}

void ControlaGUIGP::CompletaAlertaMissao() {
    alertaMissaoAtivo = false;
    Mostra(alertaMissao, false);
}

void ControlaGUIGP::AlertaAchiev() {
    if (PausaNaTela() || alertaMissaoAtivo) return;
    Mostra(alertaAchiev, true);
    // A second achievement while the first shows starts the banner again.
    CancelInvoke("TiraAlertaAchiev");
    for (auto* go : {alertaAcv.get(), alertaBaixoAcv.get()})
        if (go) engine::Tweens::Kill(go->transform());
    EntraBarras(alertaAcv, alertaBaixoAcv);
    Invoke("TiraAlertaAchiev", kAlertaAchiev);
}

void ControlaGUIGP::TiraAlertaAchiev() {
    SaiBarras(alertaAcv, alertaBaixoAcv, [self = Ref<ControlaGUIGP>(this)] {
        if (auto* s = self.get()) s->CompletaAlertaAchiev();
    });
}

void ControlaGUIGP::CompletaAlertaAchiev() {
    Mostra(alertaAchiev, false);
}

// ---- the intro run's instructions ----

void ControlaGUIGP::AlertaTutorial(int32_t qualTutorial) {
    if (qualTutorial == 1) {
        IniciaLente();
        TiraTopo();
        IniciaTopoItens();
        AtualizaValores();
    }
    EntraPelaEsquerda(alertaTt, alertaAcv);
    qualTt = qualTutorial;
    if (qualTutorial == 0) {
        Texto(textoTt, engine::Localization::Get("tutorial5"));
    } else if (qualTutorial == 1) {
        std::string texto = engine::Localization::Get("tutorial6");
        if (engine::Localization::language() == "Arabic") texto = ArabeCorretor::Corrige(texto);
        Texto(textoTt, texto);
    }
    Invoke("TiraAlertaTutorial", kAlertaTutorial);
}

void ControlaGUIGP::TiraAlertaTutorial() {
    auto* a = alertaTt.get();
    if (!a) {
        CompletaAlertaTutorial();
        return;
    }
    TweensGP::MoveX(a->transform(), -kFora, kTempoBarras)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = Ref<ControlaGUIGP>(this)] {
            if (auto* s = self.get()) s->CompletaAlertaTutorial();
        });
}

void ControlaGUIGP::CompletaAlertaTutorial() {
    if (qualTt == 1) {
        // The intro run ends on the results (straight from the death screen at this step), and the menu
        // pays the intro's XP and moves the tutorial on.
        IniciaTelaMorto();
        auto& save = SaveGame::Instance();
        save.Save<int32_t>("tutorial", 10);
        save.Save<int32_t>("xpColetado", 110000);
    }
    Mostra(alertaTt, false);
}

// ---- quit dialog ----

void ControlaGUIGP::Sair() {
    if (Ativo(telaSair)) return;
    Mostra(alertaAchiev, false);
    Mostra(alertaTt, false);
    Mostra(alertaMissao, false);
    alertaMissaoAtivo = false;
    Mostra(alertaTutorial, false);
    Mostra(alertaChefe, false);
    Mostra(alertaPreChefe, false);
    telaPauseAberta = false;
    Mostra(telaPause, false);
    Mostra(telaSair, true);
    EntraPelaEsquerda(containerSair, alertaAcv);
}

void ControlaGUIGP::TiraTelaSair() {
    auto* c = containerSair.get();
    if (!c) {
        CompletaTelaSair();
        return;
    }
    TweensGP::MoveX(c->transform(), -kFora, 0.3f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = Ref<ControlaGUIGP>(this)] {
            if (auto* s = self.get()) s->CompletaTelaSair();
        });
}

void ControlaGUIGP::CompletaTelaSair() {
    Mostra(telaSair, false);
    // The run goes on from the pause. Where there is no pause to go to (stage clear, the intro's boss, the
    // results) or it does not slow time (event runs), the time scale the dialog found comes back, so the
    // run never stays slowed with nothing on screen.
    const bool pausaLenta = podePausar && ModoNormal();
    IniciaTelaPause();
    if (!pausaLenta) engine::Time::setTimeScale(escalaAntesDoSair);
}
