/*
 * Forwards the calls on a handle to the slot it names in the tween manager. A handle holds just an
 * index and a generation, so its methods look the slot up again through Resolve, which gives null
 * once the tween has ended or the slot serves another one; queries then return false or 0 and
 * setters change nothing. The setters return the handle itself so that calls can be chained.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager& M() {
    return TweenManager::Get();
}

// Negative, NaN and infinite values become 0; an infinite delay would keep a tween waiting for
// ever.
float NonNegative(float v) {
    return (v > 0.0f && std::isfinite(v)) ? v : 0.0f;
}

}  // namespace

bool TweenHandle::IsActive() const {
    return M().Resolve(index_, gen_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenSlot* s = M().Resolve(index_, gen_);
    return s && s->playing;
}

bool TweenHandle::IsStarted() const {
    const TweenSlot* s = M().Resolve(index_, gen_);
    return s && s->started;
}

float TweenHandle::Duration() const {
    const TweenSlot* s = M().Resolve(index_, gen_);
    if (!s) return 0.0f;
    return static_cast<float>(s->kind == TweenKind::Sequence ? s->seqDuration : s->duration);
}

float TweenHandle::Elapsed() const {
    const TweenSlot* s = M().Resolve(index_, gen_);
    // The slot's clock includes the delay: at 0.3 s into a 0.5 s delay the difference is -0.2,
    // reported as 0.
    return s ? static_cast<float>(std::max(0.0, s->elapsed - s->delay)) : 0.0f;
}

void TweenHandle::Kill(bool complete) {
    // The manager's Kill takes a bare index, so the generation has to be checked here, before a
    // reused slot could be hit.
    if (M().Resolve(index_, gen_)) M().Kill(index_, complete);
}

void TweenHandle::Complete() {
    if (M().Resolve(index_, gen_)) M().Complete(index_);
}

TweenHandle& TweenHandle::Pause() {
    // A sequence moves its children without looking at their playing flag, so a child is left as
    // it is.
    if (TweenSlot* s = M().Resolve(index_, gen_); s && !s->isChild) s->playing = false;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->playing = true;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenSlot* s = M().Resolve(index_, gen_); s && !s->started) s->delay = NonNegative(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) {
        // Any negative count is stored as -1, so -3 becomes -1, 0 becomes 1 and 5 stays 5.
        s->loops = count == 0 ? 1 : (count < 0 ? -1 : count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenSlot* s = M().Resolve(index_, gen_); s && !s->started) s->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(UpdateMode mode) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->mode = mode;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target, std::string property) {
    // Target and property form the key that conflicts are checked against when the tween begins; a
    // later change would escape that check.
    if (TweenSlot* s = M().Resolve(index_, gen_); s && !s->started) {
        s->target = target;
        s->property = std::move(property);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object* target, std::string property) {
    if (TweenSlot* s = M().Resolve(index_, gen_); s && !s->started) {
        s->target = static_cast<const void*>(target);
        s->property = std::move(property);
        // A transform tween keeps its own transform's life: that is what it writes to.
        if (!s->transform) s->life = Ref<Object>(const_cast<Object*>(target));
    }
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (TweenSlot* s = M().Resolve(index_, gen_)) s->onKill = std::move(fn);
    return *this;
}

}  // namespace engine
