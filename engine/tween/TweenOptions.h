#pragma once

namespace engine {

// Which clock drives a tween: scaled game time (stops while paused by timeScale 0) or real frame time.
enum class UpdateMode { Scaled, Unscaled };

// What a tween does at the end of each loop but the last.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards, then forwards again
    Incremental,  // carry on from the end value by the same change
};

enum class RotateMode {
    Fast,           // the shortest way to the target orientation
    FastBeyond360,  // Euler angles straight to the target, so 0 -> 450 turns one and a quarter times
    LocalAxisAdd,   // relative and additive about the object's own axes: 720 spins twice
    WorldAxisAdd,   // relative and additive about the world axes
};

}  // namespace engine
