/*
 * Turns the screen's aspect into a camera height once, at Start, and hands it to the car and its
 * touch camera when influenciaCarro is set.
 */
#include "game/run/DistanciaCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/car/MoveCarro.h"

float DistanciaCamera::Calcula(int largura, int altura) {
    if (largura <= 0 || altura <= 0) return 27.0f / 1.7785f;
    // At 1080x1920 r is 1.778, so h is 27.38 and the result 15.39; at 1920x1080 h stays 27 and
    // gives 15.18.
    float r = static_cast<float>(altura) / static_cast<float>(largura);
    // Tall screens see more road at the same height; the rest keep the fixed height.
    float h = r > 1.5f ? r * 15.4f : 27.0f;
    return h / 1.7785f;
}

void DistanciaCamera::Start() {
    distancia = Calcula(engine::Screen::width(), engine::Screen::height());
    if (!influenciaCarro) return;
    if (!carro) carro = MoveCarro::Instance;
    auto* c = carro.get();
    if (!c) return;
    c->CameraHeight2D(distancia);
    if (auto* cam = c->camTouch.get()) cam->transform().setLocalPosition({0.0f, distancia, 0.0f});
}
