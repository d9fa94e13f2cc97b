#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/run/AnzuAdMovement.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "sdk/ads/AggregateIntrinsicAdController.h"
#include "sdk/ads/AnzuAdController.h"
#include "sdk/ads/GoogleMobileAdsIntrinsicAdController.h"
#include "sdk/ads/IntrinsicAdsCamera.h"
#include "services/BillboardAd.h"
#include "services/NativeDisplayAd.h"

namespace game::gameplay {

namespace {

// The spot's channel of the billboard SDK and ad unit of the native display SDK (data/services.json).
constexpr const char* kCanal = "brimvale-road";
constexpr const char* kUnidadeNativa = "sim-native-road";

// The ad face: 6 x 3 units (2:1), on posts 1.4 units high, right of the road beyond the sidewalk and the
// despawn triggers (which reach x 10). The spot is not turned: it rides along its own forward.
const engine::Vector3 kTamanhoFace{6.0f, 3.0f, 0.2f};
constexpr float kAlturaFace = 2.8f;
constexpr float kXDoSpot = 12.0f;
// It comes back just short of the traffic's spawn line, so it rides in from the far end like the traffic
// rather than popping up in the middle of the road.
constexpr int kZDeVolta = 58;

engine::GameObject& Face(engine::GameObject& spot, const char* nome, Cor cor) {
    auto& face = Filho(spot, nome);
    face.transform().setLocalPosition({0.0f, kAlturaFace, 0.0f});
    Caixa(face, nome, kTamanhoFace, cor);
    return face;
}

}  // namespace

void MontaAnuncios(Cena& cena) {
    // Both in-game ad SDKs draw for the camera that looks at the road.
    cena.camera.gameObject().AddComponent<Zendrel::Ads::IntrinsicAdsCamera>();

    auto& spot = engine::GameObject::Create("Outdoor", false);
    spot.transform().setPosition({kXDoSpot, 0.0f, static_cast<float>(kZDeVolta)});
    for (float lado : {-1.0f, 1.0f}) {
        auto& poste = Filho(spot, lado < 0 ? "PosteEsquerdo" : "PosteDireito");
        poste.transform().setLocalPosition({2.5f * lado, 0.7f, 0.1f});
        Caixa(poste, "Poste", {0.25f, 1.4f, 0.25f}, Cor::Semaforo);
    }

    // The billboard: its channel takes taps, so a tap on the face opens the advertiser's page.
    auto& faceAnzu = Face(spot, "Anzu", Cor::Anuncio);
    faceAnzu.AddComponent<engine::BoxCollider>().setSize(kTamanhoFace);
    auto& billboard = faceAnzu.AddComponent<services::BillboardAd>();
    billboard.channelAsset = services::BillboardChannelAsset{services::BillboardChannelData{kCanal, true}};
    auto& anzu = faceAnzu.AddComponent<Zendrel::Ads::AnzuAdController>();
    anzu._anzuAd = &billboard;

    // The native display panel on the same face; the aggregate shows one of the two.
    auto& faceNativa = Face(spot, "Nativo", Cor::AnuncioNativo);
    auto& nativo = faceNativa.AddComponent<services::NativeDisplayAd>();
    nativo.adUnitId = kUnidadeNativa;
    auto& google = faceNativa.AddComponent<Zendrel::Ads::GoogleMobileAdsIntrinsicAdController>();
    google._googleMobileAdsAd = &nativo;
    // The SDK's reports, called from its own thread: the controller moves them to the main thread. Both
    // components live on one object, so the reports never outlive the controller.
    auto* controle = &google;
    nativo.onAdLoaded = [controle] { controle->OnAdLoadedInternal(); };
    nativo.onAdFailedToLoad = [controle](const services::NativeAdError& e) {
        controle->OnAdFailedToLoadInternal(e);
    };
    nativo.onAdPaid = [controle](const services::NativeAdValue& v) { controle->OnAdPaidEventInternal(v); };

    auto& agregado = spot.AddComponent<Zendrel::Ads::AggregateIntrinsicAdController>();
    agregado._intrinsicAdControllers = {&anzu, &google};

    // It rides down with the road and comes back ahead once it has gone by; the billboard's face tells
    // whether it is still in view.
    auto& movimento = spot.AddComponent<AnzuAdMovement>();
    movimento.Placement = faceAnzu.GetComponent<engine::MeshRenderer>();
    movimento._topZPosition = kZDeVolta;

    spot.SetActive(true);
}

}  // namespace game::gameplay
