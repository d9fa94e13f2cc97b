#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

class MoveCarro;
class BonusRival;

// Beside the enemy-car component of a rival car: the driver's photo, the token it drops and the aiming
// effect.
class Rival : public engine::Behaviour {
  public:
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::SpriteRenderer> foto;
    std::vector<std::string> fotos;     // sprite names by photo number (0-119)
    std::vector<std::string> texturas;  // paint jobs; one is drawn once per run for every rival
    engine::Ref<BonusRival> bonusRival;
    engine::Ref<engine::GameObject>
        bonusRivalObj;  // the token's object, shown again on each post-game enabling
    engine::Ref<engine::ParticleSystem> mira;
    std::string fotoAtual;     // the photo shown now
    std::string pinturaAtual;  // the paint job on now
    int32_t qualFotoAtual = -1;
    bool mirou = false;

    void OnEnable() override;
    void Start() override;
    void OnBecameVisible() override;

    // Called by ControlaObjetos::CriaRival when it places this rival.
    void Foto(int32_t qualFoto);
    // The paint job texturas[indice] on the car's body (an index outside the list changes nothing).
    void Pinta(int32_t indice);
    // Called by the body's Destroi when the rival is killed: the token is released.
    void LiberaFoto();
};
