/*
 * Builds a timeline through chained calls that hold no timeline state of their own. Each call that
 * adds to the timeline passes the handle's index and generation to the manager, which keeps the
 * entries in the sequence's slot. The option calls forward to the base handle and return the
 * sequence, so that building can go on after them.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenSequence& TweenSequence::Append(TweenHandle tween) {
    TweenManager::Get().AddToSequence(index_, gen_, 0.0, tween, false, true);
    return *this;
}

// With no delays, appending a 2 s tween to an empty timeline and joining a 1 s one starts both at
// 0; the next Append starts at 2.
TweenSequence& TweenSequence::Join(TweenHandle tween) {
    TweenManager::Get().AddToSequence(index_, gen_, 0.0, tween, true, false);
    return *this;
}

// With both flags false, the given time decides the place, not the end or the last start.
TweenSequence& TweenSequence::Insert(float time, TweenHandle tween) {
    TweenManager::Get().AddToSequence(index_, gen_, time, tween, false, false);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    TweenManager::Get().AddInterval(index_, gen_, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    TweenManager::Get().AddCallback(index_, gen_, 0.0, std::move(fn), true);
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> fn) {
    TweenManager::Get().AddCallback(index_, gen_, time, std::move(fn), false);
    return *this;
}

// The base name must stay qualified here and in the options below: unqualified, the call would
// find this same method and recurse without end.
TweenSequence& TweenSequence::SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
}
TweenSequence& TweenSequence::SetEase(Ease ease) {
    TweenHandle::SetEase(ease);
    return *this;
}
TweenSequence& TweenSequence::SetLoops(int count, LoopType type) {
    TweenHandle::SetLoops(count, type);
    return *this;
}
TweenSequence& TweenSequence::SetUpdate(UpdateMode mode) {
    TweenHandle::SetUpdate(mode);
    return *this;
}
TweenSequence& TweenSequence::SetTarget(const void* target, std::string property) {
    TweenHandle::SetTarget(target, std::move(property));
    return *this;
}
// Pointers to classes derived from Object prefer this overload to the void one, and the typed
// argument keeps that choice in the base call.
TweenSequence& TweenSequence::SetTarget(const Object* target, std::string property) {
    TweenHandle::SetTarget(target, std::move(property));
    return *this;
}
TweenSequence& TweenSequence::SetId(std::string id) {
    TweenHandle::SetId(std::move(id));
    return *this;
}
TweenSequence& TweenSequence::OnStart(std::function<void()> fn) {
    TweenHandle::OnStart(std::move(fn));
    return *this;
}
TweenSequence& TweenSequence::OnUpdate(std::function<void()> fn) {
    TweenHandle::OnUpdate(std::move(fn));
    return *this;
}
TweenSequence& TweenSequence::OnComplete(std::function<void()> fn) {
    TweenHandle::OnComplete(std::move(fn));
    return *this;
}
TweenSequence& TweenSequence::OnKill(std::function<void()> fn) {
    TweenHandle::OnKill(std::move(fn));
    return *this;
}
TweenSequence& TweenSequence::Pause() {
    TweenHandle::Pause();
    return *this;
}
TweenSequence& TweenSequence::Play() {
    TweenHandle::Play();
    return *this;
}

}  // namespace engine
