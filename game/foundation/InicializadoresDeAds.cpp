#include "game/foundation/InicializadoresDeAds.h"

#include <utility>

namespace {

std::shared_ptr<InicializadoresDeAds>& Instalados() {
    static auto* instalados =
        new std::shared_ptr<InicializadoresDeAds>(std::make_shared<InicializadoresDeAds>());
    return *instalados;
}

}  // namespace

InicializadoresDeAds& InicializadoresDeAds::Atual() {
    return *Instalados();
}

void InicializadoresDeAds::Instala(std::shared_ptr<InicializadoresDeAds> inicializadores) {
    Instalados() = inicializadores ? std::move(inicializadores) : std::make_shared<InicializadoresDeAds>();
}
