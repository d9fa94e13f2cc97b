/*
 * Keeps the free chest's cycle and leads the player from the video ladder to the gold. ChecaBau
 * compares the saved end of the cycle with the game clock, renews it when due, redraws the block
 * and starts Cronometro, which ticks each second and calls ChecaBau again at zero. AbreEvolucao
 * asks for a video, and the ad code reaches the chest through the hooks that Awake installs. Once
 * opened, the chest goes through Abre, AbreTampa and PegaPremio, in that order, and the last one
 * pays.
 */
#include "game/liveops/BauFree.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/ads/ControlaAds.h"
#include "game/ads/ControlaTelaAdsBau.h"
#include "game/ads/ServicosDeAds.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/RemoteConfig.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Prompt.h"
#include "game/ui/Rastros.h"
#include "game/ui/StringBuilderExtensions.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

engine::Ref<BauFree> BauFree::Instance;

namespace {
constexpr const char* kChaveHora = "tempoBauGratis";
constexpr int kAlturaBusca = 600;

// With soAtivo a label hidden in the hierarchy is skipped, so the ladder's countdowns are written
// only while on show.
void Escreve(const engine::Ref<engine::ui::Label>& l, const std::string& texto, bool soAtivo) {
    auto* label = l.get();
    if (!label || (soAtivo && !label->gameObject().activeInHierarchy())) return;
    label->setText(texto);
}

bool AbreVideoAoAbrir() {
    if (!Zendrel::RemoteConfig::RemoteConfigManager::InstanceExists()) return false;
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), "open_rewarded_video_on_free_chest_opened",
        false);
}
}  // namespace

void BauFree::RegisterMethods(engine::MethodTable& m) {
    BauMenu::RegisterMethods(m);
    // ChecaBau starts and cancels the countdown by this string, so the two must stay the same.
    m.Add("Cronometro", &BauFree::Cronometro);
}

void BauFree::Awake() {
    if (!Instance) Instance = this;
    auto& save = SaveGame::Instance();
    const int32_t passo = save.Load<int32_t>("tutorial", 0);
    // The tutorial's end makes the chest ready at once: the first online check starts a fresh cycle. Taken
    // on the game clock, as a device clock ahead of it would hold the first cycle back by its lead.
    if (passo == 50) save.Save(kChaveHora, Agora().AddSeconds(-5));
    if (passo < 50) tutorial = true;
    // Only the instance that holds the slot installs hooks. They capture nothing and look Instance
    // up at each call, so they find null rather than a destroyed chest.
    if (Instance.get() == this) {
        ServicosDeAds::bauViuAd = [] { return BauFree::Instance ? &BauFree::Instance->viuAd : nullptr; };
        ServicosDeAds::abreBau = [] {
            if (auto* b = BauFree::Instance.get()) b->AbreBau();
        };
        ServicosDeAds::abreEvolucao = [] {
            if (auto* b = BauFree::Instance.get()) b->AbreEvolucao();
        };
        ServicosDoMenu::checaBauFree = [] {
            if (auto* b = BauFree::Instance.get()) b->ChecaBau();
        };
    }
}

void BauFree::OnDestroy() {
    // A duplicate being destroyed must leave the live chest's hooks in place.
    if (Instance.get() != this) return;
    Instance.reset();
    ServicosDeAds::bauViuAd = nullptr;
    ServicosDeAds::abreBau = nullptr;
    ServicosDeAds::abreEvolucao = nullptr;
    ServicosDoMenu::checaBauFree = nullptr;
}

void BauFree::Start() {
    auto& save = SaveGame::Instance();
    if (!save.KeyExists("adsVistos")) save.Save<int32_t>("adsVistos", 0);
    // The ladder screen and its two countdowns, when the scene did not link them.
    if (auto* escada = engine::GameObject::FindObjectOfType<ControlaTelaAdsBau>(true)) {
        if (!promptAds)
            promptAds =
                escada->prompt ? escada->prompt : engine::Ref<engine::GameObject>(&escada->gameObject());
        if (!cronometroPequeno) cronometroPequeno = escada->cronometroPequenoTexto;
        if (!cronometroGrande) cronometroGrande = escada->cronometroGrandeTexto;
    }
    ChecaBau();
    // The scaled value overwrites its own base, so running this a second time would scale the
    // prize twice.
    premioDado = PremioDaFase(premioDado);
    if (auto* l = textoPremio.get()) l->setText(std::to_string(premioDado));
}

void BauFree::ChecaBau() {
    auto& save = SaveGame::Instance();
    // Step 60 moves on to 61 in the save and, where the hook is set, in the running tutorial too.
    if (ServicosDoMenu::PassoTutorial() == 60) {
        if (ServicosDoRetorno::setaPassoTutorial) ServicosDoRetorno::setaPassoTutorial(61);
        save.Save<int32_t>("tutorial", 61);
    }
    horaBau = HoraSalva(kChaveHora);
    // Offline, neither the video count nor the end of the cycle is touched; renewal waits for a
    // check made online.
    if (!Online()) {
        MostraOffline(true);
    } else {
        Mostra(offline, false);
        if (Agora() >= horaBau) {
            save.Save<int32_t>("adsVistos", 0);
            // The new cycle runs from now, not from the old end: one that ended at 09:00 and is
            // checked at 15:00 ends next at 23:00.
            save.Save(kChaveHora, Agora().AddHours(kHorasDoCiclo));
            horaBau = HoraSalva(kChaveHora);
        }
        Cor(fundo, corDisponivel);
        Mostra(blocoCronometro, true);
        Mostra(brilho, true);
        // Set even when all the videos are watched, so AbreBau does not depend on the count.
        livre = true;
        // A check from the countdown itself must not add a second one.
        CancelInvoke("Cronometro");
        InvokeRepeating("Cronometro", 0.0f, 1.0f);
        Mostra(blocoAbrir, false);
        // Counts 0 to 2 leave a video to watch; 3 greys the block until the cycle renews.
        pegouTodos = ControlaTelaAdsBau::AdsVistos() > 2;
        if (pegouTodos) {
            Cor(fundo, corIndisponivel);
            Mostra(brilho, false);
        }
    }
    // Comes last so that the tutorial's look replaces whichever state was drawn above.
    if (tutorial) {
        Liga(col, false);
        MostraOffline(false);
        Mostra(esperando, true);
    }
}

void BauFree::Cronometro() {
    tempo = horaBau - Agora();
    std::string texto;
    StringBuilderExtensions::AppendTimer(texto, tempo);
    Escreve(cronometro, texto, false);
    Escreve(cronometroPequeno, texto, true);
    Escreve(cronometroGrande, texto, true);
    // Negative parts pass as well, so a tick 3 s late (0, 0, -3) still triggers the check.
    if (tempo.Hours() <= 0 && tempo.Minutes() <= 0 && tempo.Seconds() <= 0) ChecaBau();
}

void BauFree::MostraLadder(bool comSom) {
    auto* ladder = promptAds.get();
    // A ladder already open is left alone, so its slide and sound do not start over.
    if (!ladder || ladder->activeSelf()) return;
    ladder->SetActive(true);
    // The ladder waits off screen once shown; it slides in when asked.
    if (auto* escada = ladder->GetComponent<ControlaTelaAdsBau>()) escada->Inicia();
    if (auto* s = openPopupSfx.get(); s && comSom) s->Play();
}

void BauFree::OpenFreeCasePrompt() {
    MostraLadder(true);
    // The ladder is opened first, with sound; the silent MostraLadder at the end of AbreEvolucao
    // then finds it active and returns.
    if (AbreVideoAoAbrir()) AbreEvolucao();
}

void BauFree::AbreEvolucao() {
    engine::Log::Info(kLogVideo);
    if (ControlaTelaAdsBau::AdsVistos() <= 2) {
        if (auto* ads = ControlaAds::Instance.get()) {
            // With the search switched off the ad is requested whether or not one is ready. With
            // it on, a missing ad leads to the search prompt instead, whose first callback raises
            // bau in place of the line below.
            if (!ControlaAds::RewardedAdBuscaLigada() || ads->RewardedAdDisponivel(true)) {
                ads->bau = true;
                ads->MostraAd(ControlaAds::kFreeChest);
            } else if (auto* busca = promptBuscaAd.get(); busca && Prompt::Instance) {
                // The prize block is hidden while the search prompt is up; the second callback
                // given to Setup brings it back.
                Mostra(premioBau, false);
                busca->Setup(
                    ControlaAds::kFreeChest,
                    [] {
                        if (auto* a = ControlaAds::Instance.get()) a->bau = true;
                    },
                    [self = engine::Ref<BauFree>(this)] {
                        if (auto* s = self.get()) Mostra(s->premioBau, true);
                    });
                Prompt::Instance->Abrir(busca->transform(), "ad_search_searching", kAlturaBusca, false);
            }
        }
    }
    // Reached on every path, even with three videos watched or no ad manager, so the ladder ends
    // up open.
    MostraLadder(false);
}

void BauFree::AbreBau() {
    if (livre) {
        Abre();
    } else {
        AbreBalao();
    }
}

void BauFree::Abre() {
    if (auto* p = premio.get()) {
        // The prize starts low and at zero scale, ready for AbreTampa to raise and grow it.
        p->setLocalPosition({0.0f, 40.0f, -2600.0f});
        p->setLocalScale(engine::Vector3::zero);
    }
    Liga(colPremio, true);
    Voa({10.0f, -720.0f, 0.0f});
    ChecaBau();
}

void BauFree::AbreTampa() {
    if (!podeAbrir) return;
    AbreTampaComum();
    if (auto* p = premio.get()) {
        engine::Tweens::MoveLocalY(*p, 555.0f, 0.3f).SetEase(engine::Ease::OutBack);
        engine::Tweens::Scale(*p, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
}

void BauFree::PegaPremio() {
    auto* ouro = ControlaOuro::Instance.get();
    // Leaves before the scene closes, so without the gold manager the prize stays on screen
    // instead of vanishing unpaid.
    if (!ouro) return;
    FechaCena({-130.0f, 0.0f, -200.0f});
    // The trail is only for show: the gold below is paid with or without it.
    if (auto* r = Rastros::Instance.get(); r && iconeOuro) r->RastroOuro(*iconeOuro, premioDado);
    ouro->AtualizaOuro(premioDado);
}
