#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

class ControlaObjetos;

namespace game::gameplay {

// The run scene's main objects, handed to each area's builder while every root is still inactive, so that
// the builders can set fields and references before any Awake runs.
struct Cena {
    engine::GameObject& controle;  // ControlaGameplay and ControlaInimigos
    ControlaObjetos& objetos;
    engine::GameObject& carro;  // the car holder with MoveCarro
    engine::GameObject& cameraRig;
    engine::Camera& camera;
    engine::GameObject& pista;  // the road, its lanes' spawn points and triggers
    engine::GameObject& gui;
    engine::GameObject& usuario;  // VariaveisUsuario
};

// Each area of the run registers its templates once (Registra*) and adds its objects to every new run scene
// (Monta*). One file per area, so that the areas grow apart.
void MontaGUI(Cena& cena);  // the run's screens, first: the other areas hang their interface on them
void RegistraCarro();       // player car models, shots, power-up objects
void MontaCarro(Cena& cena);
void RegistraInimigos();  // traffic kinds, armed/bomb/truck cars, enemy shots, missiles
void MontaInimigos(Cena& cena);
void RegistraEstrada();  // hazards, bridges, streets, holes, road pieces
void MontaEstrada(Cena& cena);
void RegistraEscada();  // pre-bosses, sub-bosses, rivals
void MontaEscada(Cena& cena);
void RegistraChefes();  // bosses 1 to 5 and the tutorial bosses
void MontaChefes(Cena& cena);
void RegistraChefesFinais();  // bosses 6 to 10
void MontaChefesFinais(Cena& cena);
void RegistraBonus();  // pick-ups and drones
void MontaBonus(Cena& cena);
void RegistraEspeciais();  // specials, camera helpers, run effects and music
void MontaEspeciais(Cena& cena);
void MontaAnuncios(Cena& cena);  // the roadside ad spot, and the ad SDKs' camera

}  // namespace game::gameplay
