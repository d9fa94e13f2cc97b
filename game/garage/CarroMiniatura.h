#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/foundation/CarData.h"

class ControlaTelaCarros;

// The menu's model of a car ("Carros/Carro-<id>-Loja"): its gun, armour, special and wing parts shown by
// upgrade level, its paint, and in the garage the animation of a part just bought.
class CarroMiniatura : public engine::Behaviour {
  public:
    // The tutorial's first screen shows the strongest car fitted out, in orange.
    static constexpr int32_t kVitrineArmadura = 10, kVitrineArma = 4, kVitrineLateral = 8,
                             kVitrineEspecial = 1;
    static inline const engine::Color kLaranja{1.0f, 0.5f, 0.0f, 1.0f};

    std::shared_ptr<const CarData> DadosCarro;
    bool loja = false;
    engine::Ref<ControlaTelaCarros> carros;
    int32_t arma = 1, lateral = 0, armad = 0, especial = 0;
    std::vector<engine::Ref<engine::GameObject>> armaFrente, armaLados, armadura;
    engine::Ref<engine::GameObject> armaEspecial, asas;
    std::shared_ptr<engine::Material> material;
    std::vector<std::string> texturaCarro;
    engine::Ref<engine::Transform> containerArma, containerLateral, containerArmadura, containerEspecial;
    engine::Ref<engine::Renderer> Sombra;
    engine::Ref<engine::AudioSource> som;
    float posInicialZ = 0.0f;
    engine::Vector3 posEspecial;

    int32_t qualCarro() const { return DadosCarro ? DadosCarro->CarID : 0; }
    engine::Color corPreferencial() const {
        return DadosCarro ? DadosCarro->DefaultColor : engine::Color(1, 1, 1, 1);
    }

    void Start() override;

    void Seta(bool temAsas, bool useSavedCar);
    void SetaZerado();
    void SetaCor();
    void SetLayer(const std::string& layerName);

    // The parts for a set of levels, without animation (what Seta and SetaZerado draw).
    void ModArmaFrontal(int32_t nivel);
    void ModArmaLateral(int32_t nivel);
    void ModArmadura(int32_t nivel);
    void ModEspecial(int32_t nivel);

  private:
    void RetornaEspecial();
    void Treme();
    void Efeito();
    bool PodePintar() const { return material && DadosCarro && DadosCarro->CanChangeColor; }
};
