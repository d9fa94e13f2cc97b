/*
 * Tells cancellation from failure by rethrowing the captured exception and catching it by type.
 */
#include "engine/async/OperationCanceledException.h"

namespace engine {

bool IsCancellation(const std::exception_ptr& e) noexcept {
    // Rethrowing a null exception_ptr is undefined behaviour.
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace engine
