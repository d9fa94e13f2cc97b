/*
 * Holds one map from reference names to fonts, shared by the whole program, which Encaminha fills
 * and Resolve reads.
 */
#include "game/ui/FonteDeReferencia.h"

#include <map>

namespace {
std::map<std::string, std::string, std::less<>>& Encaminhamentos() {
    static std::map<std::string, std::string, std::less<>> map;
    return map;
}
}  // namespace

void FonteDeReferencia::Encaminha(std::string_view referencia, std::string_view fonte) {
    if (referencia.empty()) return;
    // A later forwarding of the same reference replaces the earlier one.
    Encaminhamentos().insert_or_assign(std::string(referencia), std::string(fonte));
}

std::string FonteDeReferencia::Resolve(std::string_view nome) {
    const auto& map = Encaminhamentos();
    auto it = map.find(nome);
    // Looked up once, not followed: a font that is itself a reference is returned as it stands.
    return it != map.end() ? it->second : std::string(nome);
}

void FonteDeReferencia::Limpa() {
    Encaminhamentos().clear();
}
