/*
 * Covers the way of custom signals from a list of keys and values to the native helper and back.
 * The serializer turns the list into JSON; the bridge gives each request a number, remembers its
 * task and hands it to the native side; a text reply that names the number completes the task. The
 * receiver object has to exist before the first send, because replies are delivered to it by name.
 * Most tests queue simulated replies that never answer, so that they can send the reply
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "RemoteConfigFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "sdk/core/InvalidOperationException.h"
#include "sdk/remoteconfig/CustomSignalsSerializer.h"
#include "services/NativeMessages.h"

using engine::LogLevel;
using services::SimOutcome;
using Zendrel::RemoteConfig::CustomSignals;
using Zendrel::RemoteConfig::CustomSignalsBridge;
using Zendrel::RemoteConfig::CustomSignalsSerializer;
using Zendrel::RemoteConfig::RemoteConfigValue;

namespace {

class CustomSignalsTest : public RemoteConfigTest {
  protected:
    // A reply as the native helper sends it, delivered at the next frame.
    void Reply(const std::string& payload) {
        // Addressed to an object by its name and to a method by its name; the frame after it
        // delivers the message.
        services::NativeMessages::Send(CustomSignalsBridge::kReceiverObjectName, "OnComplete", payload);
        Frame();
    }
};

// Strings, whole and floating numbers and null are written. A bool and an empty key are skipped
// with a warning each. A repeated key keeps its first place but takes the last value, so "int"
// gives 4. The long is 2^53 + 1, which would change if it passed through a double.
TEST_F(CustomSignalsTest, SerializesSupportedKindsCompactlyAndSkipsTheRest) {
    const CustomSignals signals{{"text", "a \"quoted\" value"},
                                {"int", 3},
                                {"long", int64_t{9007199254740993}},
                                {"float", 2.0f},
                                {"double", 0.1},
                                {"absent", nullptr},
                                {"flag", true},
                                {"", 1},
                                {"int", 4}};
    EXPECT_EQ(
        CustomSignalsSerializer::Serialize(signals),
        R"({"text":"a \"quoted\" value","int":4,"long":9007199254740993,"float":2.0,"double":0.1,"absent":null})");
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning,
                               "[CustomSignals] Skipping key 'flag': unsupported value type bool."));
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "[CustomSignals] Skipping entry with null/empty key."));
    EXPECT_EQ(CustomSignalsSerializer::Serialize({}), "{}");
    // The float is written with its own shortest digits; widened to double first, it would read
    // 0.10000000149. Large values take the exponent form.
    EXPECT_EQ(CustomSignalsSerializer::Serialize({{"f", 0.1f}, {"big", 1e21}}), R"({"f":0.1,"big":1E+21})");
}

TEST_F(CustomSignalsTest, RequestsTakeIdsFromOneAndReplyCompletesThem) {
    CustomSignalsBridge::EnsureReceiver();
    signals_->QueueReply(SimOutcome::NeverAnswers());
    signals_->QueueReply(SimOutcome::NeverAnswers());
    signals_->QueueReply(SimOutcome::NeverAnswers());
    auto first = CustomSignalsBridge::SetCustomSignalsAsync("{\"a\":1}");
    auto second = CustomSignalsBridge::SetCustomSignalsAsync("{\"a\":2}");
    auto third = CustomSignalsBridge::SetCustomSignalsAsync("{\"a\":3}");
    ASSERT_EQ(signals_->Requests().size(), 3u);
    EXPECT_EQ(signals_->Requests()[0].requestId, 1);
    EXPECT_EQ(signals_->Requests()[1].requestId, 2);
    // A request counts as pending from the send until its reply.
    EXPECT_EQ(CustomSignalsBridge::PendingCount(), 3u);

    // The number alone means success.
    Reply("1");
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.Result());

    // Only the first bar separates number and message, so the message may contain bars itself.
    Reply("2|quota|exceeded");
    ASSERT_TRUE(second.IsFaulted());
    try {
        second.Result();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "quota|exceeded");
    }
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "[CustomSignals] native error: quota|exceeded"));

    Reply("2");  // already completed
    EXPECT_TRUE(log_->Contains(
        LogLevel::Warning,
        "[CustomSignals] native completion for unknown or already-completed callback id 2 (ignored)."));
    // A well-formed number that was never given out is warned about like a finished one, which
    // makes two warnings.
    Reply("42");
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
    // None of these starts with a number the bridge accepts: a word, nothing, a missing number, a
    // leading space, and a value too large for 32 bits. " 3" must not complete the third request,
    // which is still waiting.
    for (const char* bad : {"three", "", "|oops", " 3", "99999999999"})
        Reply(bad);  // ignored silently
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
    EXPECT_FALSE(third.IsCompleted());
    EXPECT_EQ(CustomSignalsBridge::PendingCount(), 1u);
}

TEST_F(CustomSignalsTest, CompletionNeverRunsTheWaitingCodeInsideTheReply) {
    CustomSignalsBridge::EnsureReceiver();
    signals_->QueueReply(SimOutcome::NeverAnswers());
    bool resumed = false;
    // The flag is a parameter because a coroutine keeps its parameters in its own frame, while
    // captures stay in the lambda object.
    auto wait = [](bool& flag) -> engine::Task<> {
        co_await CustomSignalsBridge::SetCustomSignalsAsync("{}");
        flag = true;
    };
    auto waiter = wait(resumed);
    // The first request has number 1, and an empty error text means success.
    CustomSignalsBridge::Complete(1, "");
    EXPECT_FALSE(resumed);
    // The waiting code is queued for the main thread, so it runs here and not inside Complete.
    engine::MainThread::Drain();
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

// Calling the bridge directly throws at once, before a number is registered or the native side is
// called.
TEST_F(CustomSignalsTest, SendBeforeTheReceiverExistsThrowsAndRegistersNothing) {
    try {
        (void)CustomSignalsBridge::SetCustomSignalsAsync("{}");
        FAIL() << "the send should have thrown";
    } catch (const Zendrel::Core::InvalidOperationException& e) {
        // Compares only the start of the message, so the advice after it may change.
        EXPECT_EQ(std::string(e.what()).rfind("[CustomSignals] Receiver not initialized.", 0), 0u);
    }
    EXPECT_EQ(CustomSignalsBridge::PendingCount(), 0u);
    EXPECT_TRUE(signals_->Requests().empty());
    // Through the manager the same failure comes back in the task.
    Manager manager(nullptr, Zendrel::RemoteConfig::RemoteConfigComposition::CreateDefaultRemoteProvider());
    auto send = manager.SetCustomSignalsAsync({{"a", 1}});
    EXPECT_TRUE(send.IsFaulted());
    (void)send.Exception();
}

TEST_F(CustomSignalsTest, FailedNativeCallFailsTheRequestAndForgetsIt) {
    CustomSignalsBridge::EnsureReceiver();
    signals_->QueueReply(SimOutcome::ThrowsAtOnce("no activity"));
    // The native call throws, but the caller gets a failed task instead of an exception. The
    // pending entry is removed, since no reply will ever come for it.
    auto send = CustomSignalsBridge::SetCustomSignalsAsync("{}");
    ASSERT_TRUE(send.IsFaulted());
    (void)send.Exception();
    EXPECT_EQ(CustomSignalsBridge::PendingCount(), 0u);
    EXPECT_EQ(log_->Records().size(), 0u);
}

TEST_F(CustomSignalsTest, ReceiverSurvivesSceneLoadsAndIsMadeOnce) {
    engine::SceneManager::RegisterScene("Other", [] {});
    // Both ways of creating the receiver are used, and one object must result.
    CustomSignalsBridge::InitializeReceiver();
    CustomSignalsBridge::EnsureReceiver();
    // Loading a scene removes ordinary objects; the receiver has to stay, or later replies would
    // find nobody.
    engine::SceneManager::LoadSceneImmediate("Other");
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<CustomSignalsBridge::Receiver>().size(), 1u);
    // No reply is queued here, so the simulation answers on its own.
    auto send = CustomSignalsBridge::SetCustomSignalsAsync("{\"k\":\"v\"}");
    Frames(2);
    EXPECT_TRUE(send.IsCompletedSuccessfully());
}

}  // namespace
