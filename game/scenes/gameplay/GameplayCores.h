#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Materials.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace game::gameplay {

// The run's paints: one shared material per colour, so that a glance tells road, player, traffic, shots
// and pick-ups apart. Objects that need their own copy (hit flashes, scrolling, paint jobs) take it from
// the renderer, which copies the colour along.
enum class Cor {
    Pista,           // asphalt
    Faixa,           // lane lines
    Calcada,         // sidewalks
    Jogador,         // the player's car
    JogadorDetalhe,  // guns, armour plates, wings
    Roda,            // tyres
    Tiro,            // the player's shots
    TiroInimigo,     // enemy bullets and bombs
    Chefe,           // bosses, pre-bosses and sub-bosses
    ChefeDetalhe,    // their turrets and launchers
    Moeda,
    Gema,
    PowerUp,        // the common power-ups
    PowerUpRaro,    // plane, hovercraft, special, drone, Ultra and Bullet
    Ponte,          // concrete
    Barreira,       // red
    BarreiraFaixa,  // its white band
    Buraco,
    Aviso,   // missiles' warning signs
    Missil,  // the missiles themselves
    Explosao,
    Marca,  // scorch and tyre marks, shadows
    Agua,
    Semaforo,
    Placa,
    Drone,
    Especial,       // the specials' shots and blasts
    Vida,           // life bars
    Arma,           // enemy turrets
    Foto,           // the rivals' photo boards
    Grama,          // the ground beyond the sidewalks
    Anuncio,        // the roadside billboard's face while it plays an ad
    AnuncioNativo,  // the native display panel on the same face
};

struct Tinta {
    const char* nome;
    engine::Color cor;
};

inline Tinta TintaDe(Cor c) {
    switch (c) {
        case Cor::Pista:
            return {"Cor-Pista", {0.23f, 0.23f, 0.25f, 1.0f}};
        case Cor::Faixa:
            return {"Cor-Faixa", {0.95f, 0.95f, 0.95f, 1.0f}};
        case Cor::Calcada:
            return {"Cor-Calcada", {0.72f, 0.72f, 0.70f, 1.0f}};
        case Cor::Jogador:
            return {"Cor-Jogador", {0.10f, 0.35f, 0.95f, 1.0f}};
        case Cor::JogadorDetalhe:
            return {"Cor-JogadorDetalhe", {0.55f, 0.65f, 0.80f, 1.0f}};
        case Cor::Roda:
            return {"Cor-Roda", {0.07f, 0.07f, 0.07f, 1.0f}};
        case Cor::Tiro:
            return {"Cor-Tiro", {1.0f, 1.0f, 0.6f, 1.0f}};
        case Cor::TiroInimigo:
            return {"Cor-TiroInimigo", {1.0f, 0.42f, 0.0f, 1.0f}};
        case Cor::Chefe:
            return {"Cor-Chefe", {0.50f, 0.05f, 0.06f, 1.0f}};
        case Cor::ChefeDetalhe:
            return {"Cor-ChefeDetalhe", {0.28f, 0.10f, 0.10f, 1.0f}};
        case Cor::Moeda:
            return {"Cor-Moeda", {1.0f, 0.76f, 0.0f, 1.0f}};
        case Cor::Gema:
            return {"Cor-Gema", {0.10f, 0.92f, 0.95f, 1.0f}};
        case Cor::PowerUp:
            return {"Cor-PowerUp", {0.20f, 0.85f, 0.30f, 1.0f}};
        case Cor::PowerUpRaro:
            return {"Cor-PowerUpRaro", {0.62f, 0.25f, 0.88f, 1.0f}};
        case Cor::Ponte:
            return {"Cor-Ponte", {0.62f, 0.60f, 0.55f, 1.0f}};
        case Cor::Barreira:
            return {"Cor-Barreira", {0.85f, 0.08f, 0.08f, 1.0f}};
        case Cor::BarreiraFaixa:
            return {"Cor-BarreiraFaixa", {1.0f, 1.0f, 1.0f, 1.0f}};
        case Cor::Buraco:
            return {"Cor-Buraco", {0.02f, 0.02f, 0.02f, 1.0f}};
        case Cor::Aviso:
            return {"Cor-Aviso", {1.0f, 0.88f, 0.0f, 1.0f}};
        case Cor::Missil:
            return {"Cor-Missil", {0.80f, 0.80f, 0.78f, 1.0f}};
        case Cor::Explosao:
            return {"Cor-Explosao", {1.0f, 0.35f, 0.08f, 1.0f}};
        case Cor::Marca:
            return {"Cor-Marca", {0.12f, 0.12f, 0.13f, 1.0f}};
        case Cor::Agua:
            return {"Cor-Agua", {0.10f, 0.40f, 0.75f, 1.0f}};
        case Cor::Semaforo:
            return {"Cor-Semaforo", {0.15f, 0.15f, 0.15f, 1.0f}};
        case Cor::Placa:
            return {"Cor-Placa", {0.10f, 0.55f, 0.25f, 1.0f}};
        case Cor::Drone:
            return {"Cor-Drone", {0.35f, 0.40f, 0.48f, 1.0f}};
        case Cor::Especial:
            return {"Cor-Especial", {1.0f, 0.30f, 0.85f, 1.0f}};
        case Cor::Vida:
            return {"Cor-Vida", {0.10f, 0.90f, 0.10f, 1.0f}};
        case Cor::Arma:
            return {"Cor-Arma", {0.20f, 0.20f, 0.22f, 1.0f}};
        case Cor::Grama:
            return {"Cor-Grama", {0.20f, 0.42f, 0.18f, 1.0f}};
        case Cor::Foto:
            return {"Cor-Foto", {0.90f, 0.88f, 0.80f, 1.0f}};
        case Cor::Anuncio:
            return {"Cor-Anuncio", {0.98f, 0.95f, 0.78f, 1.0f}};
        case Cor::AnuncioNativo:
            return {"Cor-AnuncioNativo", {0.70f, 0.86f, 1.0f, 1.0f}};
    }
    return {"Cor-Pista", {0.23f, 0.23f, 0.25f, 1.0f}};
}

// The shared material of a paint, made on first use.
inline std::shared_ptr<engine::Material> MaterialDe(Cor c) {
    auto t = TintaDe(c);
    if (auto m = engine::Materials::Get(t.nome)) return m;
    auto m = std::make_shared<engine::Material>(t.nome);
    m->setColor(t.cor);
    return engine::Materials::Register(m);
}

inline void Pinta(engine::Renderer& r, Cor c) {
    r.setSharedMaterial(MaterialDe(c));
}

// A box of the given size around the object's origin (or around centro), in a paint.
inline engine::MeshRenderer& Caixa(engine::GameObject& go, const std::string& malha,
                                   const engine::Vector3& tamanho, Cor c,
                                   const engine::Vector3& centro = engine::Vector3::zero) {
    auto* r = go.GetComponent<engine::MeshRenderer>();
    if (!r) r = &go.AddComponent<engine::MeshRenderer>();
    r->setMesh(malha);
    r->setLocalBounds(engine::Bounds(centro, tamanho));
    Pinta(*r, c);
    return *r;
}

// Trails have no box of their own: their renderer would otherwise be drawn as a unit cube at the emitter.
inline void SemCaixa(engine::Renderer& r) {
    r.setLocalBounds(engine::Bounds(engine::Vector3::zero, engine::Vector3::zero));
}

}  // namespace game::gameplay
