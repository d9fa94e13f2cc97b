#pragma once

// Everything of the task world in one include.
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/QuitToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WorkerPool.h"
