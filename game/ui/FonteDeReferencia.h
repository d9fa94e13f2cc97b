#pragma once

#include <string>
#include <string_view>

// Labels name a reference font ("Referencia40"); the font it forwards to is chosen once per scene by
// language (see Fontes), so that one switch gives every label the script's font. The window front end
// resolves a label's font through here before drawing. Main thread.
class FonteDeReferencia {
  public:
    static void Encaminha(std::string_view referencia, std::string_view fonte);
    // The font a reference forwards to; a name that is not a reference stands for itself.
    static std::string Resolve(std::string_view nome);
    static void Limpa();
};
