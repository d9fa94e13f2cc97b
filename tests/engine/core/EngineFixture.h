#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// A fresh engine with a manual clock and a log capture; frames of 1/60 s unless told otherwise.
class EngineTest : public testing::Test {
  protected:
    void SetUp() override {
        clock_ = std::make_shared<engine::ManualClock>();
        log_ = std::make_shared<engine::CaptureLogSink>();
        logId_ = engine::Log::AddSink(log_);
        StartEngine();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Log::RemoveSink(logId_);
    }
    // One launch: a fresh engine (Engine::Initialize resets every module at once), then what this fixture
    // gives every launch. A fixture with more overrides it and calls its base first; a test calls it again
    // for a new launch in the same surroundings (the clock keeps its time).
    virtual void StartEngine() {
        engine::Engine::Initialize();
        engine::Clock::Set(clock_);
    }
    void Frame(double dt = 1.0 / 60.0) {
        clock_->Advance(dt);
        engine::Engine::Step(dt);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }

    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::CaptureLogSink> log_;
    engine::Log::SinkId logId_ = 0;
};

// Records every hook it receives into a shared journal, as "name:Hook".
class Recorder : public engine::Behaviour {
  public:
    explicit Recorder(std::vector<std::string>* journal, std::string label = "")
        : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  protected:
    void Note(const char* hook) { journal_->push_back((label_.empty() ? name() : label_) + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string label_;
};
