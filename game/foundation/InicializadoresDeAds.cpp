/*
 * Forwards the two ad start-up calls to the SDK's singletons, and holds the one replaceable
 * instance through which callers reach them.
 */
#include "game/foundation/InicializadoresDeAds.h"

#include <utility>

#include "sdk/ads/Providers/GoogleMobileAdsInitializer.h"

namespace {

// Created on first use and never deleted, so it stays usable during static destruction. Returned
// by reference so that Instala can swap it.
std::shared_ptr<InicializadoresDeAds>& Instalados() {
    static auto* instalados =
        new std::shared_ptr<InicializadoresDeAds>(std::make_shared<InicializadoresDeAds>());
    return *instalados;
}

}  // namespace

void InicializadoresDeAds::InicializaGoogleMobileAds() {
    Zendrel::Ads::Providers::GoogleMobileAdsInitializer::Instance().Initialize();
}

void InicializadoresDeAds::InicializaGoogleMobileAdsNative() {
    Zendrel::Ads::Providers::GoogleMobileAdsNativeInitializer::Instance().Initialize();
}

// The reference may dangle after the next Instala, which drops this holder's ownership of the old
// object.
InicializadoresDeAds& InicializadoresDeAds::Atual() {
    return *Instalados();
}

void InicializadoresDeAds::Instala(std::shared_ptr<InicializadoresDeAds> inicializadores) {
    Instalados() = inicializadores ? std::move(inicializadores) : std::make_shared<InicializadoresDeAds>();
}
