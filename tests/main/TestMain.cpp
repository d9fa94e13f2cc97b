#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::MainThread::BindToCurrentThread();
    // Tests provoke warnings on purpose; print them only when asked.
    if (std::getenv("BRIMVALE_TEST_LOG")) {
        engine::Log::AddSink(std::make_shared<engine::StderrLogSink>(engine::LogLevel::Info));
    }
    return RUN_ALL_TESTS();
}
