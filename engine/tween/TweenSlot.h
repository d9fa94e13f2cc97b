#pragma once

// The manager's record of one tween. Internal to engine/tween: other modules go through TweenHandle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Transform;

enum class TweenKind : uint8_t {
    Value,        // getter/setter on up to four floats
    Position,     // world or local position, some axes
    Scale,        // local scale, some axes
    RotateFast,   // slerp between two orientations
    RotateEuler,  // Euler angles straight to the target
    RotateAdd,    // relative, additive rotation
    Offset,       // shake or punch: an additive offset that returns to zero
    Sequence,
};

enum class OffsetChannel : uint8_t { Position, Rotation, Scale };

// What a tween writes, for the newest-wins rule.
enum class TweenProperty : uint8_t {
    None,
    Position,
    Scale,
    Rotation,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Value,
};

struct SequenceEntry {
    double at = 0.0;
    double span = 0.0;
    uint32_t index = 0;
    uint32_t gen = 0;
    std::function<void()> callback;  // set for callback entries
    double lastLocal = -1.0;
    bool fired = false;
    bool completed = false;
};

struct TweenSlot {
    uint32_t gen = 0;
    bool inUse = false;
    bool killed = false;
    bool started = false;
    bool completed = false;
    bool playing = true;
    bool isChild = false;
    bool relative = false;
    bool local = false;
    bool hasFrom = false;
    bool fadeOut = true;
    TweenKind kind = TweenKind::Value;
    OffsetChannel channel = OffsetChannel::Position;
    uint8_t axes = 7;  // bit 0 x, bit 1 y, bit 2 z
    RotateMode rotateMode = RotateMode::Fast;
    Ease ease = Ease::Linear;
    UpdateMode mode = UpdateMode::Scaled;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // negative: forever
    float duration = 0.0f;
    float delay = 0.0f;
    double elapsed = 0.0;         // since creation, delay included
    uint64_t order = 0;           // creation order, for newest-wins
    uint32_t parent = kNoParent;  // the sequence holding this tween
    static constexpr uint32_t kNoParent = 0xffffffffu;

    Vector4 to;
    Vector4 start;
    Vector4 change;
    Vector4 last;  // offset or additive amount applied so far
    Quaternion qStart;
    Quaternion qEnd;

    Transform* transform = nullptr;  // valid while life says so
    Ref<Object> life;                // the tween stops once this has expired
    const void* target = nullptr;    // kill-by-target key
    const void* owner = nullptr;     // the game object of a transform target
    std::string property;            // for Value tweens with a target
    std::string id;

    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Shakes and punches.
    std::vector<Vector3> points;
    Vector3 strength;
    float vibrato = 10.0f;
    float randomness = 90.0f;
    float elasticity = 1.0f;
    bool punch = false;

    // Sequences.
    std::vector<SequenceEntry> entries;
    double seqDuration = 0.0;
    double seqLastAt = 0.0;
    int seqLoop = 0;
};

}  // namespace engine
