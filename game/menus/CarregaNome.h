#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The home screen's nickname label.
class CarregaNome : public engine::Behaviour {
  public:
    static constexpr const char* kPadrao = "Ludrin";
    static engine::Ref<CarregaNome> Instance;

    engine::Ref<engine::ui::Label> nome;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The player's own text: shown plain, never as markup.
    void Atualiza(const std::string& qualNome);
};
