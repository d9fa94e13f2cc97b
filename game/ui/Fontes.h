#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// One per scene: on its first frame the two reference fonts that the labels name are forwarded to the
// current language's script font, or to the default fonts.
class Fontes : public engine::Behaviour {
  public:
    std::string fonteReferencia40;
    std::string fonteReferencia50;
    std::string fonte40;
    std::string fonte50;
    std::string fonte50Antiga;  // kept for old labels; not part of the switch
    std::string fonteJaponesa;
    std::string fonteCoreana;
    std::string fonteArabe;
    std::string fonteChinesSimp;
    std::string fonteChinesTrad;
    std::string fonteHindi;
    std::string fonteVietnamita;

    void Start() override;
    // The script font of a language, or null for the languages that use the default fonts.
    const std::string* FonteDoIdioma(const std::string& idioma) const;
};
