/*
 * Settles a run once the player is back at the menu: it reads what was collected from the save,
 * may offer a rewarded video on a countdown, then pays gold, gems and XP and opens the stage-clear
 * prompt if one is due. Retorno is the main path, started from Start. It either opens the offer,
 * leaving payment until the reward closes through FechaReward and Premios, or pays on the spot.
 * Services outside this class are reached through optional hooks, tested before each call, so an
 * absent one just skips its step. A delayed backup of the save file ends the sequence.
 */
#include "game/runscreens/RetornoGameplay.h"

#include <exception>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/Nuvem.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControleFases.h"
#include "game/run/MusicaGameplay.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"
#include "game/ui/Rastros.h"
#include "sdk/analytics/AnalyticsManager.h"

engine::Ref<RetornoGameplay> RetornoGameplay::Instance;

namespace {

// Analytics must not interrupt the return, so an exception ends here as a warning in the log.
void LogaOferta(const std::string& nome, const std::string& tipo) {
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent(
            nome, Zendrel::Analytics::MakeParameters({{"type", tipo}}));
    } catch (const std::exception& e) {
        engine::Log::Warning("RETORNOGAMEPLAY: " + nome + " COM PROBLEMA " + e.what());
    }
}

bool VemGP() {
    auto* jogo = VariaveisDeJogo::Instance.get();
    return jogo && jogo->vemGP;
}

bool NivelPendente() {
    auto* xp = ControlaXP::Instance.get();
    return xp && xp->passouDeNivel;
}

}  // namespace

// Invoke, InvokeRepeating and CancelInvoke are given these same strings below, so renaming a
// method means changing both places.
void RetornoGameplay::RegisterMethods(engine::MethodTable& m) {
    m.Add("Passou", &RetornoGameplay::Passou);
    m.Add("Cronometro", &RetornoGameplay::Cronometro);
    m.Add("Backup", &RetornoGameplay::Backup);
}

// The first instance keeps the slot, and OnDestroy clears it only for its owner, so a duplicate
// being destroyed does not unset the live one.
void RetornoGameplay::Awake() {
    if (!Instance) Instance = this;
}

void RetornoGameplay::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Reaches the button's closing tween, which is given this object as its target in Cronometro.
void RetornoGameplay::OnDisable() {
    engine::Tweens::Kill(this);
}

void RetornoGameplay::Start() {
    StartCoroutine(Retorno());
}

int32_t RetornoGameplay::PassoSalvo() {
    return SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

// Runs across several frames, with the rating prompt and a frame's wait in between, so what it
// learns early is kept in locals and fields for the steps after the waits.
engine::Coroutine RetornoGameplay::Retorno() {
    auto& save = SaveGame::Instance();
    xpColetado = save.Load<int32_t>("xpColetado", 0);
    if (auto* xp = ControlaXP::Instance.get()) PassouDeNivel = xp->GetPassouDeNivel(xpColetado);

    if (ServicosDoRetorno::registraControle) ServicosDoRetorno::registraControle(this);
    viuAd = false;
    engine::Time::setTimeScale(1.0f);

    // Kept as a local because the flag itself is cleared near the end, while the checks down there
    // still need to know whether a run was just played.
    const bool vemGP = VemGP();
    if (vemGP && PassoSalvo() > 50) {
        if (auto* nuvem = Nuvem::Instance.get()) {
            save.Save<int32_t>("permiteCloud", 1);
            engine::Log::Info("Save to cloud after returning from gameplay.");
            nuvem->SaveToCloud();
        }
    }
    if (vemGP) {
        if (auto* musica = MusicaGameplay::Instance.get()) musica->MudaMusica();
    }

    if (CanShowRatingAfterGameplay) {
        // Cleared before the wait, so the request is used up even if the coroutine never resumes.
        CanShowRatingAfterGameplay = false;
        if (ServicosDoRetorno::avaliacao) {
            if (auto espera = ServicosDoRetorno::avaliacao()) co_await espera;
        }
    }

    ouroColetado = save.Load<int32_t>("ouroColetado", 0);
    gemasColetadas = save.Load<int32_t>("gemasColetadas", 0);
    if (ServicosDoRetorno::bauPodeContar && ServicosDoRetorno::bauPodeContar() &&
        ServicosDoRetorno::bauContaGemas)
        ServicosDoRetorno::bauContaGemas(gemasColetadas);

    // In the save, 1 means the stage-clear prize is still to be shown, and 2 that only opening the
    // map is left.
    const int32_t passouFase = save.Load<int32_t>("passouFase", 0);
    if (passouFase == 1) {
        passouDeFase = true;
    } else if (!vemGP) {
        if (ServicosDoMenu::PassoTutorial() == 80 && ServicosDoRetorno::abreTutorialMecanico)
            ServicosDoRetorno::abreTutorialMecanico();
        // On the first car in stage 1 the character tutorial opens; a player who already has a
        // later car is past it, so the step moves on to 100. It goes to the save and through the
        // hook to whoever holds the live step.
        if (ServicosDoMenu::PassoTutorial() == 90) {
            auto* fases = ControleFases::Instance.get();
            const int32_t estagio = fases ? fases->estagio : 0;
            const int32_t carro = save.Load<int32_t>("carroAtual", 1);
            if (estagio == 1 && carro == 1) {
                if (ServicosDoRetorno::abreTutorialPersonagem) ServicosDoRetorno::abreTutorialPersonagem();
            } else if (estagio > 0 && carro > 1) {
                save.Save<int32_t>("tutorial", 100);
                if (ServicosDoRetorno::setaPassoTutorial) ServicosDoRetorno::setaPassoTutorial(100);
            }
        }
    }
    // The app ended between the stage-clear prize and the map.
    if (passouFase == 2) ServicosDoRetorno::AbreMapa();

    co_await engine::WaitForFrame{};

    // A video counts as ready when one is available or when searching for one is switched on; in
    // the second case Ver starts the search.
    const bool videoPronto =
        (ServicosDoRetorno::rewardedAdDisponivel && ServicosDoRetorno::rewardedAdDisponivel(false)) ||
        (ServicosDoRetorno::rewardedAdBuscaLigada && ServicosDoRetorno::rewardedAdBuscaLigada());
    // Read afresh from the save, since the block above may just have moved it to 100.
    const int32_t passo = PassoSalvo();
    if (videoPronto && passo != 82 && passo > 50 && vemGP) {
        // Nothing is paid on this branch: gold, gems and XP wait for FechaReward, so that they
        // come after the offer closes.
        AbreOferta();
    } else {
        if (ServicosDoRetorno::showInterstitial) ServicosDoRetorno::showInterstitial(kPlacement);
        if (passouDeFase) {
            if (auto* l = lente.get()) l->SetActive(true);
            Invoke("Passou", 1.0f);
        } else if (passo > 50) {
            FechaTelasSobrepostas();
        }
        ChecaXP();
    }

    if (!vemGP && !passouDeFase && !NivelPendente() && save.Load<int32_t>("promoCapa", 0) == 1 &&
        ServicosDoRetorno::temTutorial && !ServicosDoRetorno::temTutorial() &&
        ServicosDoRetorno::temPromoFila && ServicosDoRetorno::temPromoFila() &&
        ServicosDoRetorno::mostraPromoFila)
        ServicosDoRetorno::mostraPromoFila();

    // Pays a run from the early tutorial, which the branch above leaves out by asking for a step
    // beyond 50.
    if (vemGP && !passouDeFase && PassoSalvo() <= 50 && !NivelPendente()) FechaTelasSobrepostas();
    // Opening the menu without a run pays whatever an earlier session left in the save. When the
    // branch above has paid already the totals are 0, and this adds nothing.
    if (!vemGP) FechaTelasSobrepostas();

    auto* jogo = VariaveisDeJogo::Instance.get();
    // Spent here, so coming back to this screen without a new run is not taken for a return from
    // one.
    if (jogo) jogo->vemGP = false;
    if (jogo && jogo->tipoGP != VariaveisDeJogo::TipoGP::Normal) {
        auto* pilha = PromptUI::Instance.get();
        // The event prompt comes with the events; until then there is nothing to open.
        if (pilha && engine::Resources::Load(std::string(PromptUI::kPasta) + kPromptEvento))
            pilha->Open(kPromptEvento);
    }
    Invoke("Backup", 5.0f);
}

// One draw picks the offer, and from it follow both the figure shown and the reward screen that
// the timer, the collecting and the closing all act on.
void RetornoGameplay::AbreOferta() {
    const float r = engine::Random::value();
    tipo = TipoDaOferta(r);
    engine::Ref<engine::GameObject> figura;
    switch (tipo) {
        case Tipo::ouro:
            figura = adsOuro;
            rewardAtual = rewardOuro;
            break;
        case Tipo::gemas:
            figura = adsGemas;
            rewardAtual = rewardGemas;
            break;
        case Tipo::drone:
            figura = adsDrone;
            rewardAtual = rewardDrone;
            break;
        default:
            figura = adsBau;
            rewardAtual = rewardBau;
            break;
    }
    if (auto* b = botaoAds.get()) {
        // The countdown's end shrinks the button to 0, so it has to be set back to full size
        // before it shows.
        b->transform().setLocalScale(engine::Vector3::one);
        b->SetActive(true);
    }
    if (auto* f = figura.get()) f->SetActive(true);
    LogaOferta("offer_end_battle_show", GetTypeName(int32_t(tipo)));
    // The offer's own screen comes up with it.
    if (auto* tela = rewardAtual.get(); tela && ServicosDoRetorno::mostraRewarded)
        ServicosDoRetorno::mostraRewarded(*tela);
    tempo = kTempoOferta;
    MostraTempo();
    // The starting value is already on screen, so the first tick comes a full second later.
    InvokeRepeating("Cronometro", 1.0f, 1.0f);
}

// The limits are cumulative: an even draw from 0 to 1 gives gold 40%, gems 30%, the drone 25% and
// the chest the last 5%. A draw of 0.82 fails the first two tests and falls under 0.95, so it is
// the drone; exactly 0.4 is already gems.
RetornoGameplay::Tipo RetornoGameplay::TipoDaOferta(float r) {
    if (r < 0.4f) return Tipo::ouro;
    if (r < 0.7f) return Tipo::gemas;
    if (r < 0.95f) return Tipo::drone;
    return Tipo::bau;
}

// These strings go out as the type parameter of the offer events, so changing one splits that
// event's data. A number outside 1 to 4 reports as boost.
std::string RetornoGameplay::GetTypeName(int32_t type) {
    switch (type) {
        case 1:
            return "drone_currency";
        case 2:
            return "gems";
        case 3:
            return "gold";
        case 4:
            return "chest";
        default:
            return "boost";
    }
}

// Each amount is copied, then zeroed in the field and in the save, and only then credited. Retorno
// can come through here twice in one pass, and the second time finds 0 and pays nothing. The
// trails are decoration: without them or the play button the wallet is still credited.
void RetornoGameplay::FechaTelasSobrepostas() {
    auto& save = SaveGame::Instance();
    if (ouroColetado > 0) {
        const int32_t ouro = ouroColetado;
        ouroColetado = 0;
        save.Save<int32_t>("ouroColetado", 0);
        if (auto* carteira = ControlaOuro::Instance.get()) carteira->AtualizaOuro(ouro);
        auto* rastros = Rastros::Instance.get();
        if (rastros && botaoJogar) rastros->RastroOuro(*botaoJogar, ouro);
    }
    if (gemasColetadas > 0) {
        const int32_t gemas = gemasColetadas;
        gemasColetadas = 0;
        save.Save<int32_t>("gemasColetadas", 0);
        if (auto* carteira = ControlaGemas::Instance.get()) carteira->AtualizaGemas(gemas);
        auto* rastros = Rastros::Instance.get();
        if (rastros && botaoJogar) rastros->RastroGema(*botaoJogar, gemas);
    }
    if (ServicosDoRetorno::bauChecaBau) ServicosDoRetorno::bauChecaBau();
}

void RetornoGameplay::FechaReward() {
    viuAd = false;
    Premios();
}

// Both the reward's close and the countdown can lead here, so the flag lets only the first one
// pay. After a cleared stage only the XP is handed over before the prompt; gold and gems stay in
// their fields and in the save.
void RetornoGameplay::Premios() {
    if (jaDeuPremios) return;
    jaDeuPremios = true;
    if (passouDeFase) {
        ChecaXP();
        PassouFase();
    } else {
        FechaTelasSobrepostas();
        ChecaXP();
    }
}

void RetornoGameplay::ChecaXP() {
    auto* xp = ControlaXP::Instance.get();
    if (xpColetado > 0 && xp) xp->AtualizaXP(xpColetado);
}

// The lens stays up for the second before Passou, which takes it down and opens the prompt.
void RetornoGameplay::PassouFase() {
    if (auto* l = lente.get()) l->SetActive(true);
    Invoke("Passou", 1.0f);
}

void RetornoGameplay::Passou() {
    if (auto* l = lente.get()) l->SetActive(false);
    auto* quadro = Prompt::Instance.get();
    auto* conteudo = prompt.get();
    if (quadro && conteudo) quadro->Abrir(*conteudo, "chefeDerrotado", kAlturaFaseLimpa, false);
}

void RetornoGameplay::MostraTempo() {
    if (auto* tela = rewardAtual.get(); tela && ServicosDoRetorno::cronometroRewarded)
        ServicosDoRetorno::cronometroRewarded(*tela, tempo);
    if (auto* c = cronometro.get()) c->setText(std::to_string(tempo));
}

// Shows 0 for a full second before closing: from 3 the ticks show 2, 1 and 0, and the fourth ends
// the offer.
void RetornoGameplay::Cronometro() {
    if (tempo > 0) {
        --tempo;
        MostraTempo();
        return;
    }
    CancelInvoke("Cronometro");
    if (auto* b = botaoAds.get()) {
        engine::Tweens::Scale(b->transform(), 0.0f, 0.3f)
            .SetEase(engine::Ease::InBack)
            .SetTarget(this)
            .OnComplete([self = engine::Ref<RetornoGameplay>(this)] {
                if (auto* s = self.get()) s->CompletaBotao();
            });
    }
    // The reward screen's close pays the run; without one the run is paid here.
    auto* tela = rewardAtual.get();
    if (tela && ServicosDoMenu::fechaRewarded) {
        ServicosDoMenu::fechaRewarded(*tela);
    } else {
        FechaReward();
    }
}

void RetornoGameplay::CompletaBotao() {
    if (auto* b = botaoAds.get()) b->SetActive(false);
}

// The same button has two meanings. While ver is true it asks for the video; once VideoPago has
// cleared it, a press collects the reward and logs no second acceptance.
void RetornoGameplay::Ver() {
    const std::string nome = GetTypeName(int32_t(tipo));
    if (!ver) {
        if (auto* tela = rewardAtual.get(); tela && ServicosDoRetorno::coletarRewarded)
            ServicosDoRetorno::coletarRewarded(*tela);
        return;
    }
    const bool busca = ServicosDoRetorno::rewardedAdBuscaLigada && ServicosDoRetorno::rewardedAdBuscaLigada();
    const bool pronto =
        ServicosDoRetorno::rewardedAdDisponivel && ServicosDoRetorno::rewardedAdDisponivel(true);
    if (!busca || pronto) {
        if (ServicosDoRetorno::mostraAd) ServicosDoRetorno::mostraAd(kPlacement);
    } else {
        // The countdown stops during the search, or it could close the offer underneath it. The
        // callback starts it again from the full time.
        CancelInvoke("Cronometro");
        if (ServicosDoRetorno::abreBuscaAd)
            ServicosDoRetorno::abreBuscaAd(kPlacement, [self = engine::Ref<RetornoGameplay>(this)] {
                if (auto* s = self.get()) s->ResetaCronometro(kTempoOferta);
            });
    }
    LogaOferta("offer_end_battle_accept", nome);
}

// Called once the video has been watched: stops the countdown so the earned reward cannot time
// out, and swaps the screen to its collecting state. The counter is refilled for display only;
// nothing ticks until ResetaCronometro.
void RetornoGameplay::VideoPago() {
    ver = false;
    viuAd = true;
    CancelInvoke("Cronometro");
    tempo = kTempoOferta;
    MostraTempo();
    if (auto* b = botaoAds.get()) b->SetActive(false);
    if (auto* tela = rewardAtual.get(); tela && ServicosDoRetorno::trocaRewarded)
        ServicosDoRetorno::trocaRewarded(*tela);
}

// Cancels before repeating, since two timers running together would take two off the counter each
// second.
void RetornoGameplay::ResetaCronometro(int32_t tempoInicial) {
    CancelInvoke("Cronometro");
    tempo = tempoInicial;
    MostraTempo();
    InvokeRepeating("Cronometro", 1.0f, 1.0f);
}

// Without a current reward there is nothing to reopen, and the countdown is left alone too.
void RetornoGameplay::ReabreReward() {
    auto* tela = rewardAtual.get();
    if (!tela) return;
    ResetaCronometro(kTempoOferta);
    if (ServicosDoRetorno::mostraRewarded) ServicosDoRetorno::mostraRewarded(*tela);
}

void RetornoGameplay::OnClickOpenPromoButton() {
    if (ServicosDoRetorno::temOfertaCapa && ServicosDoRetorno::temOfertaCapa() &&
        ServicosDoRetorno::mostraOfertaCapa)
        ServicosDoRetorno::mostraOfertaCapa();
}

// Copies the save on every other call. The backup preference holds 1 when a copy is due and 2 when
// one was just made: a first call copies and stores 2, the next only sets it back to 1, and the
// third copies again.
void RetornoGameplay::Backup() {
    auto& save = SaveGame::Instance();
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing, so with no save
    // file yet the method leaves and the turn is not used up.
    if (!std::filesystem::is_regular_file(save.FilePath(), ec)) return;
    auto& prefs = engine::Preferences::Instance();
    if (!prefs.HasKey("backup")) prefs.SetInt("backup", 1);
    if (prefs.GetInt("backup", 1) != 1) {
        prefs.SetInt("backup", 1);
        prefs.SaveInBackground();
        return;
    }
    // The copy is of the file as memory holds it: a write still queued goes first.
    save.FlushPending();
    std::string erro;
    if (!engine::SaveFile::CreateBackup(save.FilePath(), &erro)) {
        // Still due: the next menu start tries again.
        engine::Log::Warning("RETORNOGAMEPLAY: backup COM PROBLEMA " + erro);
        prefs.SaveInBackground();
        return;
    }
    // Marked as made only after the copy succeeded; a failure leaves the 1 in place.
    prefs.SetInt("backup", 2);
    prefs.SaveInBackground();
}
