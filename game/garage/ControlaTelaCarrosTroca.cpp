// The garage's car changes (arrows, grid, carousel) and car purchases.
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/BuyCarContainer.h"
#include "game/garage/CarregaCarro.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/CorAtual.h"
#include "game/garage/GarageCars.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace {

using Tipo = ControlaTelaCarros::Tipo;

std::string Id(int32_t id) {
    return std::to_string(id);
}

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Habilita(const engine::Ref<engine::ui::TapArea>& t, bool on) {
    if (auto* x = t.get()) x->setEnabled(on);
}

// Hands back the tween handle so that callers can chain a delay or a completion step onto the
// slide.
engine::TweenHandle DeslizaX(engine::Transform& t, float x, float duracao) {
    return engine::Tweens::MoveLocalX(t, x, duracao).SetUpdate(engine::UpdateMode::Scaled);
}

void Escala(const engine::Ref<engine::Transform>& t, float alvo, float duracao, float atraso,
            engine::Ease ease) {
    if (auto* x = t.get())
        engine::Tweens::Scale(*x, alvo, duracao)
            .SetDelay(atraso)
            .SetEase(ease)
            .SetUpdate(engine::UpdateMode::Scaled);
}

// Jumps without a tween and keeps y and z. Panels are set at kForaDir this way before they slide
// into place.
void PoeX(engine::GameObject& go, float x) {
    auto p = go.transform().localPosition();
    p.x = x;
    go.transform().setLocalPosition(p);
}

}  // namespace

// Steps to the next car. podeMudar is the lock on a change: it is cleared here and set again only
// by Libera, so a second press in between is ignored. AnimaCarro queues the timed visuals, while
// OutroCarro updates the car's state at once.
void ControlaTelaCarros::TrocaCarroMais(bool som) {
    if (!podeMudar) return;
    Habilita(colDir, false);
    podeMudar = false;
    carroQueJaTem = false;
    ++carroAtual;
    // From car 9 the step gives 10, which is set back to kUltimoCarro while the right arrow
    // shrinks away.
    if (carroAtual > 9) {
        carroAtual = kUltimoCarro;
        Escala(setaDir, 0.0f, 0.2f, 0.3f, engine::Ease::InBack);
    }
    // Grown back because TrocaCarroMenos may have shrunk it at the first car.
    Escala(setaEsq, 1.0f, 0.3f, 0.3f, engine::Ease::OutBack);
    AnimaCarro(som);
    OutroCarro(false);
}

void ControlaTelaCarros::TrocaCarroMenos() {
    if (!podeMudar) return;
    Habilita(colEsq, false);
    podeMudar = false;
    carroQueJaTem = false;
    --carroAtual;
    // Arriving at the first car is enough to shrink the left arrow, and the same test catches a
    // step below it.
    if (carroAtual <= kPrimeiroCarro) {
        carroAtual = kPrimeiroCarro;
        Escala(setaEsq, 0.0f, 0.2f, 0.3f, engine::Ease::InBack);
    }
    Escala(setaDir, 1.0f, 0.3f, 0.3f, engine::Ease::OutBack);
    AnimaCarro(true);
    OutroCarro(false);
}

// Jumps straight to a car, as GarageCars::SelectCar asks. Asking for the car already shown does
// nothing, so a caller can pass the current one without starting an animation.
void ControlaTelaCarros::ChangeCar(int32_t car) {
    if (car == carroAtual || !podeMudar) return;
    // Checked before podeMudar is cleared: returning after that would leave the lock on, as only
    // AnimaCarro schedules its release.
    if (!Catalogo().GetCarWithID(car)) {
        engine::Log::Error("CONTROLATELACARROS: ChangeCar " + std::to_string(car) + " COM PROBLEMA");
        return;
    }
    carroAtual = car;
    podeMudar = false;
    carroQueJaTem = false;
    AnimaCarro(true);
    OutroCarro(false);
}

// Starts the swap and queues its three later steps. Timeline: the arrows slide out from 0.1 s to
// 0.4 s, Muda runs at 0.1 s, MudaCarro at 0.6 s, and the arrows are back at about 1.0 s. Libera
// waits for the length of the ponte tween.
void ControlaTelaCarros::AnimaCarro(bool som) {
    if (auto* c = CorAtual::Instance.get()) c->FechaCores();
    if (auto* s = setasContainer.get()) DeslizaX(s->transform(), kForaEsq, 0.3f).SetDelay(0.1f);
    float duracao = 0.0f;
    if (auto* p = ponte.get()) {
        // Rewound first, so that each change plays the tween from its start.
        p->ResetToBeginning();
        p->PlayForward();
        duracao = p->duration;
    }
    // A change asked while the screen is off (the level-up prompt's next car, from the home) swings nothing
    // the player sees, and its sound is not heard.
    if (som)
        if (auto* a = audioPonte.get(); a && a->isActiveAndEnabled()) a->Play();
    // These steps are scheduled by name, so renaming a method means changing its string too.
    Invoke("Muda", 0.1f);
    Invoke("MudaCarro", 0.6f);
    Invoke("Libera", duracao);
}

// Shows either the buy button or the locked marker for the new car. EnableBuyButton does the
// opposite switch to the else branch, hiding travado and showing compra.
void ControlaTelaCarros::Muda() {
    if (IsCarLocked(carroAtual)) EscreveTravado(carroAtual);
    if (IsCarForSale(carroAtual)) {
        EnableBuyButton();
    } else {
        Mostra(compra, false);
        Mostra(travado, true);
    }
}

void ControlaTelaCarros::MudaCarro() {
    if (auto* w = woosh.get(); w && w->isActiveAndEnabled()) w->Play();  // as the floor's, unheard while off
    if (auto* s = setasContainer.get()) {
        // The arrows went out on the left; they are moved to the right unseen so that they come in
        // from that side.
        PoeX(*s, kForaDir);
        DeslizaX(s->transform(), kNoLugar, 0.3f).SetDelay(0.1f);
    }
    if (auto car = CurrentCarData()) {
        if (auto* n = nomeCarro.get()) n->setText(car->CarName);
    }
    // OutroCarro settled carroQueJaTem when the change began, so by now it tells whether the new
    // car is owned; the second argument is true for one that is not.
    if (auto* c = carrega.get()) c->MudaCarro(carroAtual, !carroQueJaTem);
}

void ControlaTelaCarros::Libera() {
    podeMudar = true;
    Habilita(colEsq, true);
    Habilita(colDir, true);
}

// Brings state, save and panels in line with the selected car. With direto the caller's qualCarro
// is taken as a car not owned, without looking at the save; otherwise carroAtual is used and
// ownership decides. Only an owned car becomes the car in use; browsing others leaves the saved
// current values alone.
void ControlaTelaCarros::OutroCarro(bool direto, int32_t qualCarro) {
    auto& save = SaveGame::Instance();
    if (direto) {
        carroQueJaTem = false;
        carroAtual = qualCarro;
        if (qualCarro > 1) {
            EscreveTravado(qualCarro);
            EnableBuyButton();
        }
        SetaNiveis({1, 0, 0, 0});
    } else if (CarListData::PlayerHasCar(carroAtual)) {
        carroQueJaTem = true;
        SetaNiveis(NiveisSalvos(carroAtual));
        // The colour is kept per car: car 4 reads histCor4, and kAmarelo stands in when nothing
        // was saved.
        const engine::Color c = save.Load("histCor" + Id(carroAtual), kAmarelo);
        if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->cor = c;
        meuCarro_ = carroAtual;
        save.Save<int32_t>("carroEmUso", carroAtual);
        save.Save("corAtual", c);
        save.Save<int32_t>("armaAtual", arma);
        save.Save<int32_t>("lateralAtual", lateral);
        save.Save<int32_t>("armaduraAtual", armadura);
        save.Save<int32_t>("especialAtual", especial);
        // Fired after the saves, so that a listener reading them finds the new car's values.
        OnCarChangedEvent.Invoke();
        if (auto* s = cor.get()) s->Pinta(c);
    } else {
        carroQueJaTem = false;
        if (carroAtual > 1) {
            if (IsCarForSale(carroAtual)) {
                EnableBuyButton();
            } else {
                EscreveTravado(carroAtual);
                Mostra(compra, false);
                Mostra(travado, true);
                if (auto* l = valorCarroBloqueado.get()) l->setText(engine::Localization::Get("bloqueado"));
            }
        }
        SetaNiveis({1, 0, 0, 0});
    }
    if (auto* painel = PainelVisivel()) {
        // The old panel leaves before RetornaTela brings in the next one. The lambda holds a Ref
        // and checks it, since the screen may be gone when the slide ends.
        DeslizaX(painel->transform(), kForaEsq, 0.3f)
            .OnComplete([self = engine::Ref<ControlaTelaCarros>(this)] {
                if (auto* s = self.get()) s->RetornaTela();
            });
    } else {
        RetornaTela();
    }
}

// Falls back to the weapons panel without checking that it is active, so the result is null only
// when that reference is empty too.
engine::GameObject* ControlaTelaCarros::PainelVisivel() const {
    if (auto* c = compraContainer.get(); c && c->activeSelf()) return c;
    return armasContainer.get();
}

// Brings in the panel that fits the car: upgrades for an owned one, purchase for the rest. It
// reads carroQueJaTem when it runs, so after a slide it follows the flag's value at that moment.
void ControlaTelaCarros::RetornaTela() {
    AtualizaNotificacoesOuro();
    AtualizaNotificacoesGema();
    if (carroQueJaTem) {
        AtualizaUpgrades(Tipo::nenhum, false, true, true);
        if (auto* a = armasContainer.get()) {
            a->SetActive(true);
            PoeX(*a, kForaDir);
            DeslizaX(a->transform(), kNoLugar, 0.3f);
        }
        Mostra(compraContainer, false);
        Mostra(corContainer, PodeMudarCor());
    } else {
        Mostra(armasContainer, false);
        if (auto* c = compraContainer.get()) {
            c->SetActive(true);
            PoeX(*c, kForaDir);
            DeslizaX(c->transform(), kNoLugar, 0.3f);
            if (auto* b = c->GetComponent<BuyCarContainer>()) b->UpdateValues();
        }
        Mostra(corContainer, false);
    }
}

// Ends the purchase panel's slide out: it is hidden and parked on the right, ready for its next
// entrance.
void ControlaTelaCarros::DesativaCompra() {
    if (auto* c = compraContainer.get()) {
        c->SetActive(false);
        PoeX(*c, kForaDir);
    }
    Mostra(corContainer, PodeMudarCor());
}

void ControlaTelaCarros::EnableBuyButton() {
    Mostra(compra, false);
    Mostra(travado, false);
    Mostra(compra, true);
    auto preco = GetCarPrice(carroAtual);
    auto car = CurrentCarData();
    // The price from GetCarPrice comes first, then the catalog's own buy price, then 0 when the
    // car is not in the catalog.
    custoCarro = preco ? *preco : (car ? car->GetBuyPrice() : 0);
    const std::string texto = engine::NumberFormat::WithGrouping(custoCarro);
    if (auto* l = valorCarro.get()) l->setText(texto);
    if (auto* l = valorCarroBloqueado.get()) l->setText(texto);
}

// Buying
// -----------------------------------------------------------------------------------------------------

void ControlaTelaCarros::CompraCarro() {
    // Step 91 is one of the two at which GarageCars refuses to select or buy a car. This button
    // calls the screen's BuyCar directly, so it still works then, and it moves the tutorial on to
    // 100.
    if (ServicosDoMenu::PassoTutorial() == 91) {
        SaveGame::Instance().Save<int32_t>("tutorial", 100);
        if (ServicosDoMenu::avancaTutorial) ServicosDoMenu::avancaTutorial(100);
    }
    BuyCar(carroAtual);
}

// Charges the gems and unlocks the car. A car without a price is ignored.
void ControlaTelaCarros::BuyCar(int32_t carID) {
    const auto preco = GetCarPrice(carID);
    if (!preco) return;
    auto* g = gemas.get();
    // Having exactly the price is enough: 500 gems buy a car of 500 and leave 0. A missing gem
    // counter is handled like too few gems.
    if (g && g->gemaAtual >= *preco) {
        g->AtualizaGemas(-*preco);
        UnlockCar(carID);
    } else {
        SemGema();
    }
}

// Writes the new car's record, then announces it. For car 4 that is histCarro4 = 1 and histArma4 =
// 1, with the other three parts at 0. The event comes last so that listeners can read the finished
// record.
void ControlaTelaCarros::UnlockCar(int32_t carID) {
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("histCarro" + Id(carID), 1);
    save.Save<int32_t>("histArma" + Id(carID), 1);
    save.Save<int32_t>("histLateral" + Id(carID), 0);
    save.Save<int32_t>("histArmadura" + Id(carID), 0);
    save.Save<int32_t>("histEspecial" + Id(carID), 0);
    // Works without a garage screen too, falling back to the game's catalog.
    const CarListData& cars = Instance ? Instance->Catalogo() : GameCatalog::Cars();
    auto car = cars.GetCarWithID(carID);
    save.Save("histCor" + Id(carID), car ? car->DefaultColor : engine::Color(1, 1, 1, 1));
    OnBuyCarEvent.Invoke(carID);
}

// A car bought from the grid may not be the one on show; it is then selected, and the ordinary car
// change does the rest. The feedback is only for the car already on show.
void ControlaTelaCarros::HandleBuyCarEvent(int32_t carID) {
    if (carID != carroAtual) {
        if (auto* g = garageCars.get()) g->SelectCar(carID, true);
        return;
    }
    // With no abaAtual hook set, the cars tab is taken to be open.
    if (ServicosDoMenu::abaAtual && ServicosDoMenu::abaAtual() != 1) return;
    ShowBuyCarFeedback();
}

// Turns the car on show from offered to owned without a car change: it saves it as the car in use,
// swaps the panels and plays the effects. The buy area stays off until ReativaCompra, one second
// later, which stops repeated presses.
void ControlaTelaCarros::ShowBuyCarFeedback() {
    Habilita(colCompra, false);
    if (auto* n = notificacao.get()) n->transform().setLocalScale(engine::Vector3::zero);
    auto car = CurrentCarData();
    const engine::Color c = car ? car->DefaultColor : engine::Color(1, 1, 1, 1);
    meuCarro_ = carroAtual;
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("carroAtual", carroAtual);
    save.Save<int32_t>("carroEmUso", carroAtual);
    save.Save("corAtual", c);
    // The same starting levels that UnlockCar stored in the car's own record: weapon 1, the rest
    // 0.
    save.Save<int32_t>("armaAtual", 1);
    save.Save<int32_t>("lateralAtual", 0);
    save.Save<int32_t>("armaduraAtual", 0);
    save.Save<int32_t>("especialAtual", 0);
    SetaNiveis({1, 0, 0, 0});
    // Set by hand because OutroCarro does not run here; MudaCarro and RetornaTela rely on it.
    carroQueJaTem = true;
    carroLiberado = false;
    OnCarChangedEvent.Invoke();
    AtualizaUpgrades(Tipo::nenhum, false, true, true);
    if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->cor = c;
    if (auto* s = cor.get()) s->Pinta(c);
    AtualizaNotificacoesOuro();
    AtualizaNotificacoesGema();
    if (auto* p = compraContainer.get())
        DeslizaX(p->transform(), kForaEsq, 0.3f).OnComplete([self = engine::Ref<ControlaTelaCarros>(this)] {
            if (auto* s = self.get()) s->DesativaCompra();
        });
    // Comes in while the purchase panel is still going out, unlike a car change, where one slide
    // follows the other.
    if (auto* a = armasContainer.get()) {
        a->SetActive(true);
        PoeX(*a, kForaDir);
        DeslizaX(a->transform(), kNoLugar, 0.3f);
    }
    if (auto* p = partCompra.get()) p->Play();
    if (auto* s = somCompra.get()) s->Play();
    Treme(0.2f);
    Zendrel::Analytics::AnalyticsManager::Instance().LogEvent(
        "car_unlock", Zendrel::Analytics::MakeParameters({{"car", car ? car->CarName : std::string()}}));
    Invoke("ReativaCompra", 1.0f);
    AtualizaModelos();
}

void ControlaTelaCarros::ReativaCompra() {
    Habilita(colCompra, true);
}

void ControlaTelaCarros::Treme(float atraso) {
    if (auto* c = cam.get())
        engine::Tweens::ShakePosition(c->transform(), 0.7f, 0.3f, 25.0f, 50.0f, true)
            .SetDelay(atraso)
            .SetUpdate(engine::UpdateMode::Scaled);
}
