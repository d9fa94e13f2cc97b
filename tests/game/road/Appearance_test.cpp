#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/road/MovePista.h"
#include "game/run/MoveMaterial.h"
#include "tests/game/road/RoadFixture.h"

namespace {

using AppearanceTest = RoadTest;

// The road scrolls the material its own renderer draws with, and the lane lines scroll theirs while the
// car lives; both stand still once it is dead.
TEST_F(AppearanceTest, TheRoadAndItsLinesScrollTheirOwnPaintWhileTheCarLives) {
    Normal(4);
    Toca();
    Gp().velocidade = 10.0f;
    auto* pista = engine::GameObject::FindObjectOfType<MovePista>();
    auto* faixas = engine::GameObject::FindObjectOfType<MoveMaterial>();
    ASSERT_TRUE(pista && faixas);
    auto* asfalto = pista->GetComponent<engine::Renderer>();
    ASSERT_TRUE(asfalto);
    EXPECT_EQ(asfalto->sharedMaterial(), pista->materialPista);
    auto* linha = faixas->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>();
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->sharedMaterial(), faixas->material);

    Frame();
    auto rolagem = faixas->material->mainTextureOffset();
    Segundos(0.5);
    EXPECT_NE(faixas->material->mainTextureOffset(), rolagem);
    Vu().vivo = false;
    rolagem = faixas->material->mainTextureOffset();
    Segundos(0.5);
    EXPECT_EQ(faixas->material->mainTextureOffset(), rolagem);
}

// The window paints far to near by the centre of each box: the asphalt and its lines must lie behind every
// object in the traffic's reach (spawn at 60, despawn at 90) and be in front of the camera, or they would
// be painted over the cars or dropped.
TEST_F(AppearanceTest, TheRoadIsPaintedBeforeEverythingOnIt) {
    Normal(4);
    auto* pista = engine::GameObject::FindObjectOfType<MovePista>();
    auto* faixas = engine::GameObject::FindObjectOfType<MoveMaterial>();
    ASSERT_TRUE(pista && faixas);
    auto* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    auto profundidade = [&](const engine::Vector3& p) { return cam->WorldToScreenPoint(p).z; };
    const float asfalto = profundidade(pista->GetComponent<engine::Renderer>()->bounds().center);
    const float linha = profundidade(
        faixas->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>()->bounds().center);
    const float carroMaisLonge = profundidade({4.0f, 0.0f, 90.0f});
    EXPECT_GT(asfalto, linha);
    EXPECT_GT(linha, carroMaisLonge);
    auto b = pista->GetComponent<engine::Renderer>()->bounds();
    for (float x : {b.min().x, b.max().x})
        EXPECT_GT(profundidade({x, b.max().y, b.min().z}), 0.0f);
}

}  // namespace
