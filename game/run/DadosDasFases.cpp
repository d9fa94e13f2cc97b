/*
 * Supplies the per-stage tuning, either from the compiled table or from a JSON file laid over it.
 * Loading builds the defaults first, so that the failure paths have a complete set to return. The
 * result is taken as a whole: a bad list discards the scalar values read with it too.
 */
#include "game/run/DadosDasFases.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Settings.h"

// Both lists run by stage index: index 2 pairs the goal 3180 with the enemy factor 25. Each must
// hold kFases entries, since Carrega can return this table without checking its length.
DadosDasFases DadosDasFases::Padrao() {
    DadosDasFases d;
    d.metaVarsk = {2220,    2700,    3180,    6650,     8090,     9530,    15500,   18900,
                   22200,   39900,   48500,   57200,    99800,    121000,  143000,  255000,
                   310000,  365000,  665000,  809000,   953000,   1660000, 2020000, 2380000,
                   4430000, 5390000, 6350000, 11100000, 13500000, 15900000};
    d.fatorVidaInimigo = {5,   15,  25,  20,  30,  40,  40,  50,  60,  70,  80,  90,  100, 110, 120,
                          140, 150, 160, 190, 200, 210, 250, 260, 270, 320, 330, 340, 400, 410, 420};
    return d;
}

std::filesystem::path DadosDasFases::ArquivoPadrao() {
    return engine::Settings::Folder().parent_path() / "stages" / "stages.json";
}

DadosDasFases DadosDasFases::Carrega(const std::filesystem::path& arquivo) {
    DadosDasFases padrao = Padrao();
    std::ifstream in(arquivo);
    if (!in) {
        engine::Log::Info("DADOSDASFASES: " + arquivo.string() + " NAO EXISTE");
        return padrao;
    }
    try {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto j = engine::JsonText::ParsePlain(text);
        DadosDasFases d = padrao;
        // at() throws when a list is missing, which the catch turns into the defaults, while
        // value() lets the two scalars be left out of the file. A scalar of the wrong type still
        // throws.
        d.metaVarsk = j.at("metaVarsk").get<std::vector<uint32_t>>();
        d.fatorVidaInimigo = j.at("fatorVidaInimigo").get<std::vector<int32_t>>();
        d.metaVarskFinal = j.value("metaVarskFinal", padrao.metaVarskFinal);
        d.fatorVarsk = j.value("fatorVarsk", padrao.fatorVarsk);
        // Every stage index must be covered, or a late stage would read past the list.
        if (d.metaVarsk.size() != kFases || d.fatorVidaInimigo.size() != kFases) {
            engine::Log::Warning("DADOSDASFASES: " + arquivo.string() + " COM PROBLEMA");
            return padrao;
        }
        return d;
    } catch (const std::exception& e) {
        engine::Log::Warning("DADOSDASFASES: " + arquivo.string() + " COM PROBLEMA " + e.what());
        return padrao;
    }
}
