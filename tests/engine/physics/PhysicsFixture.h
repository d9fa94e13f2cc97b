/*
 * Gives the physics tests a small kit for building scenes, stepping them and reading back trigger
 * events. The factories each make a named object, place it and add one collider or plane,
 * returning a reference for further setup. Objects passed to Listen write their events into one
 * shared journal, which a test reads with Take after Step.
 */
#pragma once

#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsPlane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Writes "self:Enter:other" (Stay, Exit) for each trigger event its object receives.
class TriggerLog : public engine::Behaviour {
  public:
    // Borrows the journal, which must outlive the component.
    explicit TriggerLog(std::vector<std::string>* journal) : journal_(journal) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }

  protected:
    void Note(const char* what, engine::Collider& other) {
        journal_->push_back(name() + ":" + what + ":" + other.gameObject().name());
    }
    std::vector<std::string>* journal_;
};

class PhysicsTest : public EngineTest {
  protected:
    static constexpr float kDt = 0.02f;

    engine::BoxCollider& Box(const std::string& name, engine::Vector3 position,
                             engine::Vector3 size = engine::Vector3::one, bool trigger = false) {
        auto& go = engine::GameObject::Create(name);
        go.transform().setPosition(position);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        return box;
    }
    engine::SphereCollider& Sphere(const std::string& name, engine::Vector3 position, float radius,
                                   bool trigger = false) {
        auto& go = engine::GameObject::Create(name);
        go.transform().setPosition(position);
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.setRadius(radius);
        sphere.setIsTrigger(trigger);
        return sphere;
    }
    engine::PhysicsPlane& Plane(const std::string& name, engine::Vector3 position,
                                engine::Vector3 euler = engine::Vector3::zero) {
        auto& go = engine::GameObject::Create(name);
        go.transform().setPosition(position);
        go.transform().setEulerAngles(euler);
        return go.AddComponent<engine::PhysicsPlane>();
    }
    // Listeners share the fixture's journal, so entries keep the order in which events arrived
    // across objects.
    TriggerLog& Listen(engine::Component& on) { return on.gameObject().AddComponent<TriggerLog>(&journal_); }
    // Simulates kDt seconds per step directly, without the frame loop: Step(50) is one second.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Physics::Simulate(kDt);
    }
    // The journal since the last call.
    std::vector<std::string> Take() {
        // A moved-from vector is valid but its content is unspecified, so the clear makes sure the
        // next events start from an empty journal.
        auto out = std::move(journal_);
        journal_.clear();
        return out;
    }

    std::vector<std::string> journal_;
};
