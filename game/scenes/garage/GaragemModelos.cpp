// The menu's car models ("Carros/Carro-<id>-Loja") and the garage's two tile templates.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapArea.h"
#include "game/foundation/GameCatalog.h"
#include "game/garage/CarSelection.h"
#include "game/garage/CarSelectionGarage.h"
#include "game/garage/CarroMiniatura.h"
#include "game/scenes/garage/Garagem.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::garage {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace game::menu;

// The parts' colours: gunmetal for guns and plates, a darker body trim, the special in hot orange.
const engine::Color kMetal{0.55f, 0.58f, 0.62f, 1.0f};
const engine::Color kEscuro{0.16f, 0.17f, 0.2f, 1.0f};
const engine::Color kEspecialCor{1.0f, 0.45f, 0.1f, 1.0f};
const engine::Color kRoda{0.08f, 0.08f, 0.09f, 1.0f};

// Makes a new material on every call, even for a name used before. Parts are recoloured together
// only when they were given the same pointer.
std::shared_ptr<engine::Material> Tinta(const std::string& nome, engine::Color c) {
    auto m = std::make_shared<engine::Material>(nome);
    m->setColor(c);
    return m;
}

// Adds one drawn part under `pai`. `nome` is both the object's name and the name of the mesh, so
// renaming a part changes what is drawn. `tamanho` only sets the renderer's bounds and doesn't
// scale the mesh, so it has to agree with the mesh's real size.
GameObject& Parte(GameObject& pai, const std::string& nome, Vector3 pos, Vector3 tamanho,
                  std::shared_ptr<engine::Material> m, bool ativo = true) {
    auto& go = GameObject::Create(nome, ativo, &pai.transform());
    go.transform().setLocalPosition(pos);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.setMesh(nome);
    r.setLocalBounds(engine::Bounds(Vector3::zero, tamanho));
    r.setSharedMaterial(std::move(m));
    return go;
}

// A node with nothing to draw. It groups parts, whose positions are then relative to it, so that a
// whole set can be moved or hidden at once.
GameObject& Vazio(GameObject& pai, const char* nome, Vector3 pos = {}) {
    auto& go = GameObject::Create(nome, true, &pai.transform());
    go.transform().setLocalPosition(pos);
    return go;
}

// The car lies along z with y up, in the run's units (1.6 wide, 3.2 long); the parts grow on it by level.
void Modelo(GameObject& raiz, int id) {
    auto& m = raiz.AddComponent<CarroMiniatura>();
    m.DadosCarro = GameCatalog::Cars().GetCarWithID(id);
    // An id the catalogue doesn't know gives a null DadosCarro; the model is then painted white.
    const engine::Color pintura = m.DadosCarro ? m.DadosCarro->DefaultColor : engine::Color(1, 1, 1, 1);
    // Each copy has its paint of its own: the garage, the tiles and the home screen colour theirs apart.
    m.material = Tinta("Carro-" + std::to_string(id), pintura);
    // Slot 0 is the normal texture and slot 1 the one for the special. The material starts with
    // slot 0.
    m.texturaCarro = {"Carro-" + std::to_string(id), "Carro-" + std::to_string(id) + "-Especial"};
    m.material->setMainTexture(m.texturaCarro[0]);
    auto metal = Tinta("Metal", kMetal);
    auto escuro = Tinta("Escuro", kEscuro);

    auto& col = raiz.AddComponent<engine::BoxCollider>();
    // Made for the widest car: at id 10 the wheels reach 0.9 + 0.05 + 0.15 = 1.1 from the centre,
    // just half of the 2.2 here. The length leaves 0.2 beyond the body at each end.
    col.setSize({2.2f, 1.4f, 3.6f});
    // Bigger cars of later gangs read heavier: the body widens a little with the id.
    const float largura = 1.5f + 0.03f * float(id);
    // The width goes from 1.53 for id 1 to 1.8 for id 10, and the parts on the sides are placed
    // from it. Only the body takes m.material, so a change of paint leaves the cabin and the
    // weapons alone.
    Parte(raiz, "Carroceria", {0.0f, 0.1f, 0.0f}, {largura, 0.55f, 3.2f}, m.material);
    Parte(raiz, "Cabine", {0.0f, 0.55f, -0.35f}, {largura - 0.3f, 0.4f, 1.5f}, escuro);
    for (float z : {1.05f, -1.05f})
        for (float lado : {-1.0f, 1.0f})
            Parte(raiz, "Roda", {(largura / 2 + 0.05f) * lado, -0.15f, z}, {0.3f, 0.6f, 0.6f},
                  Tinta("Roda", kRoda));

    auto& arma = Vazio(raiz, "ContainerArma", {0.0f, 0.55f, 1.1f});
    m.containerArma = &arma.transform();
    // The three guns share the container's origin and get larger with `i`, from 0.25 to 0.65 wide.
    // All start hidden, and the slot in the vector is the gun's number.
    for (int i = 0; i < 3; ++i)
        m.armaFrente.emplace_back(&Parte(arma, "ArmaFrente" + std::to_string(i), {},
                                         {0.25f + 0.2f * float(i), 0.25f, 0.8f + 0.15f * float(i)}, metal,
                                         false));
    auto& lateral = Vazio(raiz, "ContainerLateral", {0.0f, 0.35f, 0.0f});
    m.containerLateral = &lateral.transform();
    for (int i = 0; i < 6; ++i) {
        // Even numbers go to the left and odd ones to the right, while the whole division i / 2
        // picks the pair: i = 3 is on the right at z 0.9 - 0.5 = 0.4. Showing the slots in order
        // therefore completes a pair before the next begins.
        const float lado = i % 2 == 0 ? -1.0f : 1.0f;
        m.armaLados.emplace_back(&Parte(lateral, "ArmaLados" + std::to_string(i),
                                        {(largura / 2 + 0.1f) * lado, 0.0f, 0.9f - 0.5f * float(i / 2)},
                                        {0.2f, 0.2f, 0.6f}, metal, false));
    }
    auto& armadura = Vazio(raiz, "ContainerArmadura", {0.0f, 0.1f, 0.0f});
    m.containerArmadura = &armadura.transform();
    // Five pairs from front to back, placed as the side guns are: the pairs stand at z 1.2, 0.6,
    // 0, -0.6 and -1.2. At 0.5 long, the plates leave 0.1 between them.
    for (int i = 0; i < 10; ++i) {
        const float lado = i % 2 == 0 ? -1.0f : 1.0f;
        m.armadura.emplace_back(&Parte(armadura, "Armadura" + std::to_string(i),
                                       {(largura / 2 + 0.02f) * lado, 0.0f, 1.2f - 0.6f * float(i / 2)},
                                       {0.08f, 0.45f, 0.5f}, escuro, false));
    }
    auto& especial = Vazio(raiz, "ContainerEspecial", {0.0f, 0.85f, -0.2f});
    m.containerEspecial = &especial.transform();
    m.armaEspecial =
        &Parte(especial, "ArmaEspecial", {}, {0.5f, 0.25f, 0.9f}, Tinta("Especial", kEspecialCor), false);
    auto& asas = Vazio(raiz, "Asas", {0.0f, 0.3f, -0.2f});
    // The container is what is hidden; the two wings in it are active, so switching `asas` on
    // shows both.
    asas.SetActive(false);
    // Each wing is 1.4 wide and centred 0.7 out from the body's side, so its inner edge meets the
    // body at any width.
    Parte(asas, "AsaEsq", {-(largura / 2 + 0.7f), 0.0f, 0.0f}, {1.4f, 0.08f, 1.0f}, metal);
    Parte(asas, "AsaDir", {largura / 2 + 0.7f, 0.0f, 0.0f}, {1.4f, 0.08f, 1.0f}, metal);
    m.asas = &asas;
    // Lies just above the underside of the wheels, which is at -0.15 - 0.3 = -0.45, and spreads
    // 0.15 past the body on each side.
    auto& sombra = Parte(raiz, "Sombra", {0.0f, -0.44f, 0.0f}, {largura + 0.3f, 0.01f, 3.5f},
                         Tinta("Sombra", engine::Color(0, 0, 0, 0.5f)));
    m.Sombra = sombra.GetComponent<engine::MeshRenderer>();
    m.som = &Som(raiz, "upgrade");
}

// A carousel tile: a frame the finger taps, the owned mark, the selection frame and the price.
void TileCarrossel(GameObject& raiz) {
    auto& t = raiz.AddComponent<CarSelection>();
    auto& fundo = Figura(raiz.transform(), "Fundo", "lente_tile", {}, 260, 220, kProfundidadeGaragem + 2);
    fundo.setColor(engine::Color(0.1f, 0.14f, 0.25f, 0.55f));
    fundo.gameObject().AddComponent<engine::ui::TapArea>();
    // No handler is added here: CarSelection gets the button and the tile's taps go through it.
    t.UIEventTrigger = &fundo.gameObject().AddComponent<engine::ui::Button>();
    t._bgSprite = &fundo;
    // The selection bar, the owned mark and the price all start hidden, so a fresh tile shows only
    // its frame until CarSelection sets its state.
    auto& sel = Figura(raiz.transform(), "Selecao", "lente_selecao", {0, -100, 0}, 240, 12,
                       kProfundidadeGaragem + 3, false);
    sel.setColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    t._selectionActiveObject = &sel.gameObject();
    t._ownedObject =
        &Figura(raiz.transform(), "Tem", "selo_tem", {100, 80, 0}, 50, 50, kProfundidadeGaragem + 4, false)
             .gameObject();
    auto& preco = No(raiz.transform(), "Preco", {0, -70, 0}, false);
    Figura(preco.transform(), "Icone", "icone_gema", {-60, 0, 0}, 44, 44, kProfundidadeGaragem + 4);
    t._carPriceLabel =
        &Texto(preco.transform(), "Valor", {20, 0, 0}, kProfundidadeGaragem + 4, kFontePequena);
    t._carPrice = &preco;
}

// A grid tile: name, owned mark, price or lock sentence, and its select and buy buttons.
void TileGrade(GameObject& raiz) {
    // Fills the tile's component with pointers to its widgets. The sentence "in use", the select
    // button, the buy button and the lock sentence all stand at y -130 and start hidden, so they
    // are alternatives: showing two would draw one over the other.
    auto& t = raiz.AddComponent<CarSelectionGarage>();
    auto& fundo = Figura(raiz.transform(), "Fundo", "lente_tile", {}, 620, 360, kProfundidadeGrade + 1);
    fundo.setColor(engine::Color(0.1f, 0.14f, 0.25f, 0.6f));
    t._bgSprite = &fundo;
    auto& sel = Figura(raiz.transform(), "Selecao", "lente_selecao", {0, -175, 0}, 600, 12,
                       kProfundidadeGrade + 2, false);
    sel.setColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    t._selectionActiveObject = &sel.gameObject();
    t._carNameLabel = &Texto(raiz.transform(), "Nome", {0, 140, 0}, kProfundidadeGrade + 3, kFonteTexto);
    t._ownedObject =
        &Figura(raiz.transform(), "Tem", "selo_tem", {260, 140, 0}, 56, 56, kProfundidadeGrade + 3, false)
             .gameObject();
    t._selectedText = &Localizado(raiz.transform(), "Selecionado", {0, -130, 0}, kProfundidadeGrade + 3,
                                  kFontePequena, "emUso")
                           .gameObject();
    t._selectedText->SetActive(false);
    auto& selecionar = Botao(
        raiz.transform(), "Selecionar", "botao_secundario", {0, -130, 0}, 300, 80, kProfundidadeGrade + 3,
        [] {}, false);
    // Drops the empty lambda that Botao asks for; the component receives the button itself and can
    // add its own handler.
    selecionar.onClick.Clear();
    Localizado(selecionar.transform(), "Rotulo", {0, 4, 0}, kProfundidadeGrade + 4, kFontePequena,
               "selecionar");
    t._selectButton = &selecionar.gameObject();
    t.SelectCarUIEventTrigger = &selecionar;
    auto& preco = Botao(
        raiz.transform(), "Comprar", "botao", {0, -130, 0}, 300, 80, kProfundidadeGrade + 3, [] {}, false);
    preco.onClick.Clear();
    Figura(preco.transform(), "Icone", "icone_gema", {-80, 4, 0}, 50, 50, kProfundidadeGrade + 4);
    t._carPriceLabel = &Texto(preco.transform(), "Valor", {30, 4, 0}, kProfundidadeGrade + 4, kFonteTexto);
    t._carPrice = &preco.gameObject();
    t.BuyCarUIEventTrigger = &preco;
    // Wraps at 560, which leaves 30 on each side of a tile 620 wide.
    auto& trava =
        Paragrafo(raiz.transform(), "Travado", {0, -130, 0}, kProfundidadeGrade + 3, 560, kFontePequena);
    trava.gameObject().SetActive(false);
    t._lockedText = &trava;
}

}  // namespace

// Registers functions and not objects: a model is built when its name is loaded, so this has to
// run before the garage asks for its tiles. `id` is captured by value because the loop is over by
// then. The names run from "Carros/Carro-1-Loja" to "Carros/Carro-10-Loja"; a car with a higher id
// needs the bound raised.
void RegistraModelos() {
    for (int id = 1; id <= 10; ++id)
        engine::Resources::Register("Carros/Carro-" + std::to_string(id) + "-Loja",
                                    [id](GameObject& raiz) { Modelo(raiz, id); });
    engine::Resources::Register(kTileCarrossel, TileCarrossel);
    engine::Resources::Register(kTileGrade, TileGrade);
}

}  // namespace game::garage
