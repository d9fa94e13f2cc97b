#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer of a mesh; the mesh is named here since there is no separate mesh asset in this engine.
class MeshRenderer : public Renderer {
  public:
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string mesh) { mesh_ = std::move(mesh); }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool value) { castShadows_ = value; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool value) { receiveShadows_ = value; }

  private:
    std::string mesh_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace engine
