#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"

namespace game::gameplay {

inline engine::GameObject& Filho(engine::GameObject& pai, const std::string& nome, bool ativo = true) {
    return engine::GameObject::Create(nome, ativo, &pai.transform());
}

inline engine::BoxCollider& Gatilho(engine::GameObject& go, const engine::Vector3& tamanho) {
    auto& col = go.AddComponent<engine::BoxCollider>();
    col.setSize(tamanho);
    col.setIsTrigger(true);
    return col;
}

// A road object of the pools: a body with a trigger, tagged for the despawn and contact triggers.
inline engine::Template::Builder Objeto(const char* tag, engine::Vector3 tamanho) {
    return [tag, tamanho](engine::GameObject& raiz) {
        raiz.setTag(tag);
        Gatilho(raiz, tamanho);
    };
}

}  // namespace game::gameplay
