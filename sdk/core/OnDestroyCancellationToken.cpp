/*
 * Cancels the component's token source on destruction, then disposes of it.
 */
#include "sdk/core/OnDestroyCancellationToken.h"

namespace Zendrel::Core {

void OnDestroyCancellationToken::OnDestroy() {
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}

}  // namespace Zendrel::Core
