/*
 * Builds the list of entries a new save must hold and compares a save parsed from disk against it
 * with gtest assertions. One function lays out the expected keys, tags and values; the checker
 * calls it, compares the key sequence first, then takes the entries one by one and picks a
 * comparison by tag. The two texts made at run time come last: the name is compared with an
 * argument, the id only by its shape. Dates are kept as offsets, so the caller supplies the clock
 * reading and the slack.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a first launch writes, key by key in file order: the new save as the game's boot builds it. Shared by
// the boot tests and the end-to-end run.
namespace novo_save {

using Json = nlohmann::ordered_json;

constexpr int64_t kTicksPerSecond = 10'000'000;
// 864,000,000,000 ticks. The int64_t constant on the right makes the product 64-bit; a 32-bit one
// would overflow.
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// One expected entry. A date is described by desdeAgora and leaves value null; when neither is
// set, the loop in ConfereNovoSave checks just the key and its tag.
struct Chave {
    std::string key;
    std::string tag;
    Json value;                         // null for the keys checked apart (dates, texts made at run time)
    std::optional<int64_t> desdeAgora;  // a date: ticks after "now"
};

// The order of the calls is part of the expectation, because the checker compares the keys as a
// sequence. A new key has to go in at the place where the game writes it.
inline std::vector<Chave> Esperado() {
    std::vector<Chave> k;
    auto add = [&](std::string key, std::string tag, Json value) {
        k.push_back({std::move(key), std::move(tag), std::move(value), std::nullopt});
    };
    // Passes the offset even when it is 0: an optional holding 0 still counts as set, and that is
    // what selects the date comparison.
    auto data = [&](std::string key, int64_t desdeAgora) {
        k.push_back({std::move(key), "DateTime", nullptr, desdeAgora});
    };
    add("faseAtual", "int", 1);
    add("carroAtual", "int", 1);
    add("carroEmUso", "int", 1);
    // Float literals, which the JSON type stores widened to double. The checker narrows both sides
    // back to float, so 0.678f matches a shorter decimal on disk.
    add("corAtual", "Color", Json{{"r", 0.0f}, {"g", 0.678f}, {"b", 1.0f}, {"a", 1.0f}});
    add("armaAtual", "int", 3);
    add("lateralAtual", "int", 0);
    add("armaduraAtual", "int", 2);
    add("especialAtual", "int", 1);
    add("passouFase", "int", 0);
    for (int i = 1; i <= 9; ++i)
        add("nivelDrone" + std::to_string(i), "int", 0);
    add("qtdBoosterUltra", "int", 1);
    add("qtdBoosterTiro", "int", 1);
    add("qtdBoosterDunveld", "int", 1);
    add("nivelVeiculo", "int", 0);
    add("nivelHovercraft", "int", 0);
    for (const char* n :
         {"nivelUltra", "nivelTiro", "nivelMagneto", "nivelDobro", "nivelBullet", "nivelVida"}) {
        add(n, "int", 1);
    }
    add("ouro", "int", 100);
    add("ouroColetado", "int", 0);
    add("gemas", "int", 10);
    add("gemasColetadas", "int", 0);
    add("droneCells", "int", 0);
    add("gasolina", "int", 7);
    data("tempoGasolina", 0);
    add("xp", "int", 0);
    add("xpColetado", "int", 0);
    add("nivel", "int", 0);
    add("missaoAtual", "int", 1);
    add("ultimaMissaoNormal", "int", 0);
    add("ultimaMissaoEspecial", "int", 0);
    add("missaoEtapaAtual", "int", 1);
    add("missaoColetados", "int", 0);
    // Over since yesterday on a first launch, while the next mission lies 365 days ahead, or
    // 315,360,000,000,000 ticks.
    data("tempoFimMissao", -kTicksPerDay);
    data("tempoNovaMissao", 365 * kTicksPerDay);
    add("achievsJogados", "List<int>", Json::array());
    add("achievsSorteados", "List<int>", Json::array());
    add("achievsRecolhidos", "List<int>", Json::array());
    data("tempoNovoAchiev1", 0);
    data("tempoNovoAchiev2", 0);
    data("tempoNovoAchiev3", 0);
    add("qtdJogadas", "int", 0);
    add("melhorDunveldGrande", "double", 0.0);
    add("varskTotalGrande", "double", 0.0);
    add("distanciaTotal", "float", 0.0);
    add("ultimoPreChefe", "int", 0);
    data("tempoBauGratis", 365 * kTicksPerDay);
    data("tempoBauGemas", 365 * kTicksPerDay);
    add("qtdGemasBau", "int", 0);
    add("personagem", "int", 100);
    // Compared as a whole array, so the length of 120 counts as much as the zeros.
    add("rivaisMortos", "List<int>", Json(std::vector<int>(120, 0)));
    add("promoFases", "int", 0);
    add("promoFilas", "int", -1);
    add("promoFilasComprado", "int", 0);
    data("tempoFimPromo", -kTicksPerSecond);
    data("tempoNovaPromo", 0);
    add("viuPromo", "bool", false);
    add("promoEventosComprado", "int", 0);
    add("tutorial", "int", 0);
    add("missaoTutorial", "int", 0);
    add("fim", "bool", false);
    add("nome", "string", nullptr);
    add("permiteCloud", "int", 1);
    add("idNetwork", "string", nullptr);
    add("tickets", "int", 5);
    add("varskEvento", "float", 0.0);
    add("varskUltimoEvento", "float", 0.0);
    add("pegouEventoNovo", "bool", false);
    add("qualEventoNovo", "int", 0);
    add("naoViuAd", "int", 0);
    return k;
}

// Accepts the 8-4-4-4-12 form in lower-case hex; a single 'A' to 'F' makes it fail.
inline bool PareceGuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool hifen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        // One comparison catches both errors: a hyphen out of place, and another character where a
        // hyphen belongs.
        if (hifen != (c == '-')) return false;
        if (!hifen && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The save on disk is exactly the new save: the same keys in the same order, each {"__type", "value"}, with
// dates `agora` ticks (local clock reading) plus their offset, within `folga` ticks.
inline void ConfereNovoSave(const Json& disk, int64_t agora, int64_t folga, const std::string& nome) {
    const std::vector<Chave> esperado = Esperado();
    // A failed ASSERT leaves this function but not the calling test, which goes on with its next
    // statement.
    ASSERT_TRUE(disk.is_object());
    std::vector<std::string> chaves;
    for (const auto& [key, entry] : disk.items())
        chaves.push_back(key);
    std::vector<std::string> chavesEsperadas;
    for (const Chave& c : esperado)
        chavesEsperadas.push_back(c.key);
    // ordered_json keeps the file's order, so this one comparison reports a missing, an extra and
    // a moved key.
    EXPECT_EQ(chaves, chavesEsperadas);

    for (const Chave& c : esperado) {
        // The comparison above has already reported a missing key. Skipping it also keeps
        // operator[] on a const object away from a key that is not there, which is undefined.
        if (!disk.contains(c.key)) continue;
        const Json& entry = disk[c.key];
        ASSERT_TRUE(entry.is_object() && entry.size() == 2) << c.key;
        EXPECT_EQ(entry.begin().key(), "__type") << c.key;
        EXPECT_EQ(entry["__type"], c.tag) << c.key;
        const Json& value = entry["value"];
        if (c.desdeAgora) {
            const int64_t ticks = value.at("ticks").get<int64_t>();
            // With agora at 50,000,000 and an offset of minus one second the target is 40,000,000;
            // a folga of 5,000 then lets 40,000,500 pass.
            EXPECT_LE(std::llabs(ticks - (agora + *c.desdeAgora)), folga) << c.key;
        } else if (c.tag == "float" || c.tag == "double") {
            EXPECT_EQ(value.get<double>(), c.value.get<double>()) << c.key;
        } else if (c.tag == "Color") {
            for (const char* part : {"r", "g", "b", "a"}) {
                EXPECT_EQ(value.at(part).get<float>(), c.value[part].get<float>()) << c.key << "." << part;
            }
        } else if (!c.value.is_null()) {
            // JSON equality tells types apart: a bool entry must hold false, and 0 would not
            // match.
            EXPECT_EQ(value, c.value) << c.key;
        }
    }
    if (disk.contains("nome")) {
        EXPECT_EQ(disk["nome"]["value"], nome);
    }
    if (disk.contains("idNetwork")) {
        EXPECT_TRUE(PareceGuid(disk["idNetwork"]["value"].get<std::string>())) << disk["idNetwork"];
    }
}

}  // namespace novo_save
