#pragma once

#include <memory>

// The ad SDKs that the start-up gate starts right before the menu opens: the in-game native display ad SDK
// (GoogleMobileAdsInitializer.Initialize) and then its immersive in-game display module
// (GoogleMobileAdsNativeInitializer.Initialize, which waits for the SDK's completion itself). Tests install
// their own.
class InicializadoresDeAds {
  public:
    virtual ~InicializadoresDeAds() = default;

    // Starts the SDK once; a call while it is starting or started does nothing.
    virtual void InicializaGoogleMobileAds();
    // Once the SDK is initialised, its immersive in-game display module; runs once.
    virtual void InicializaGoogleMobileAdsNative();

    static InicializadoresDeAds& Atual();
    // nullptr goes back to the SDK's initialisers.
    static void Instala(std::shared_ptr<InicializadoresDeAds> inicializadores);
};
