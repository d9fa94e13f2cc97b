/*
 * Turns panel text into whole numbers and adds amounts within the int range. LeInteiro takes its
 * text from Digitado and returns an empty optional on failure, leaving it to the panel to stop.
 */
#include "game/ui/developer/PainelDeTeste.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

std::string PainelDeTeste::Digitado(const engine::Ref<engine::ui::InputField>& campo,
                                    const engine::Ref<engine::ui::Label>& rotulo) {
    // A field that exists wins even when its text is empty; the label is read only when there is
    // no field.
    if (const auto* field = campo.get()) return field->value();
    if (const auto* label = rotulo.get())
        return label->isPlainText() ? label->processedText() : label->text();
    return {};
}

std::optional<int> PainelDeTeste::LeInteiro(std::string_view painel, std::string_view nome,
                                            const engine::Ref<engine::ui::InputField>& campo,
                                            const engine::Ref<engine::ui::Label>& rotulo) {
    const std::string texto = Digitado(campo, rotulo);
    if (auto valor = engine::NumberFormat::TryParseInt32(texto)) return *valor;
    engine::Log::Warning(std::string(painel) + ": " + std::string(nome) +
                         " COM PROBLEMA: not a whole number");
    return std::nullopt;
}

int PainelDeTeste::SomaLimitada(int a, int b) {
    // Adding in 64 bits avoids signed overflow, which is undefined in int. For 2147483647 + 1 the
    // sum is 2147483648, which is then held at 2147483647.
    const int64_t soma = static_cast<int64_t>(a) + b;
    if (soma > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (soma < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(soma);
}
