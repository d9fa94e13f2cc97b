/*
 * Checks how plain and component-based singletons are created, found, reset and marked as
 * initialised, using small service and host classes. A plain instance stays until
 * ResetInstanceForTests, whereas a component instance lives on a game object and ends with it. The
 * quitting state in ApplicationUtils decides whether Instance() may still create a component.
 * These states are static and outlast a single test, so tests and fixture reset what they depend
 * on. Waits for a dependency finish when the main-thread queue is drained or a frame runs, not at
 * the moment the dependency becomes ready.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "sdk/core/AMonoSingleton.h"
#include "sdk/core/AMonoSingletonInitializable.h"
#include "sdk/core/ASingleton.h"
#include "sdk/core/ASingletonInitializable.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/ComponentExtensions.h"
#include "sdk/core/IInitializableExtensions.h"

using Zendrel::Core::AMonoSingleton;
using Zendrel::Core::AMonoSingletonInitializable;
using Zendrel::Core::ApplicationUtils;
using Zendrel::Core::ASingleton;
using Zendrel::Core::ASingletonInitializable;

namespace Zendrel::Testing {

class CountedService : public ASingleton<CountedService> {
  public:
    // Belongs to the class, not to the instance, so it survives a reset and a test has to zero it
    // before counting.
    static inline int constructed = 0;

  private:
    // The constructor is private, so the base needs friendship to build the instance and nobody
    // else can add to the count.
    friend class ASingleton<CountedService>;
    CountedService() { ++constructed; }
};

// The dependency in the waiting tests. The using declaration makes the setter public here, so a
// test decides by hand when it counts as initialised.
class GateService : public ASingletonInitializable<GateService> {
  public:
    using ASingletonInitializable::SetIsInitialized;
};

class WaitingService : public ASingletonInitializable<WaitingService> {
  public:
    using ASingletonInitializable::SetInitializedAfterDependencyAsync;
};

// Needs no members: the base names the game object after the class, without its namespace, as the
// tests below check.
class BannerHost : public AMonoSingleton<BannerHost> {};

class AdsHost : public AMonoSingletonInitializable<AdsHost> {
  public:
    using AMonoSingletonInitializable::SetInitializedAfterDependenciesAsync;
    using AMonoSingletonInitializable::SetInitializedAfterDependencyAsync;
};

}  // namespace Zendrel::Testing

namespace {

using namespace Zendrel::Testing;

TEST(ASingleton, CreatedOnFirstUseOnly) {
    // The instance is static and may be left from an earlier run of the test in the same process,
    // so the starting state is made explicit.
    CountedService::ResetInstanceForTests();
    CountedService::constructed = 0;
    // Asked twice, because a query that created the instance as a side effect would answer true
    // the second time.
    EXPECT_FALSE(CountedService::InstanceExists());
    EXPECT_FALSE(CountedService::InstanceExists());
    EXPECT_EQ(CountedService::constructed, 0);

    CountedService& first = CountedService::Instance();
    EXPECT_TRUE(CountedService::InstanceExists());
    // Leaves an existing instance alone: the address stays the same and the count stays at 1.
    CountedService::EnsureInstanceExists();
    EXPECT_EQ(&CountedService::Instance(), &first);
    EXPECT_EQ(CountedService::constructed, 1);

    CountedService::ResetInstanceForTests();
    EXPECT_FALSE(CountedService::InstanceExists());
    CountedService::EnsureInstanceExists();
    // One construction before the reset and one after it make 2.
    EXPECT_EQ(CountedService::constructed, 2);
}

TEST(ASingletonInitializable, WaitsForItsDependency) {
    // This test has no fixture, so it starts and stops the engine itself around its use of the
    // main-thread queue.
    engine::Engine::Initialize();
    GateService::ResetInstanceForTests();
    WaitingService::ResetInstanceForTests();
    int notified = 0;
    WaitingService::Instance().AddOnInitialized([&] { ++notified; });
    auto task = WaitingService::Instance().SetInitializedAfterDependencyAsync(GateService::Instance());
    // Draining with the dependency still closed shows that the wait really holds and does not just
    // lack a chance to run.
    engine::MainThread::Drain();
    EXPECT_FALSE(WaitingService::Instance().IsInitialized());

    GateService::Instance().SetIsInitialized(true);
    // The continuation of the wait runs in this drain. It sets the waiting service as initialised,
    // which in turn calls the handler added above exactly once.
    engine::MainThread::Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(WaitingService::Instance().IsInitialized());
    EXPECT_EQ(notified, 1);
    engine::Engine::Shutdown();
}

class MonoSingletonTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The quitting flag is static. Without a reset here and in TearDown, a test that ran the
        // quit sequence would make Instance() return null in the tests after it.
        ApplicationUtils::ResetForTests();
    }
    void TearDown() override {
        ApplicationUtils::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(MonoSingletonTest, CreatesOneNamedObjectKeptAcrossLoads) {
    EXPECT_FALSE(BannerHost::InstanceExists());
    BannerHost* host = BannerHost::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject().name(), "BannerHost");
    EXPECT_TRUE(host->gameObject().keptAcrossLoads());
    EXPECT_EQ(BannerHost::Instance(), host);

    // The other scene holds an unrelated object, so the host can only be found after the load if
    // it was carried over.
    engine::SceneManager::RegisterScene("Other", [] { engine::GameObject::Create("Thing"); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Other"));
    Frame();
    EXPECT_TRUE(BannerHost::InstanceExists());
    EXPECT_EQ(BannerHost::Instance(), host);
}

TEST_F(MonoSingletonTest, DestroyedInstanceIsReplaced) {
    BannerHost* first = BannerHost::Instance();
    // Takes effect before it returns, so the next check needs no frame in between.
    engine::GameObject::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(BannerHost::InstanceExists());
    BannerHost* second = BannerHost::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(BannerHost::InstanceExists());
    // Counts the components themselves, to show that the old one is gone and the replacement was
    // made once.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<BannerHost>().size(), 1u);
}

TEST_F(MonoSingletonTest, NothingIsCreatedWhileQuitting) {
    // Initialize has to come before the quit sequence for the quit to be noticed; the assertion
    // below makes sure of it before the real checks.
    ApplicationUtils::Initialize();
    engine::Application::RunQuitSequence();
    ASSERT_TRUE(ApplicationUtils::IsQuitting());

    // Callers that may run during quit must expect null from Instance(), since it creates nothing
    // then.
    EXPECT_EQ(BannerHost::Instance(), nullptr);
    EXPECT_FALSE(BannerHost::InstanceExists());
    EXPECT_EQ(engine::GameObject::Find("BannerHost"), nullptr);

    // CreateInstance does not ask, and does not store what it makes.
    BannerHost& made = BannerHost::CreateInstance();
    EXPECT_EQ(made.gameObject().name(), "BannerHost");
    EXPECT_FALSE(BannerHost::InstanceExists());
}

TEST_F(MonoSingletonTest, LiveInstanceStillAnswersWhileQuitting) {
    BannerHost* host = BannerHost::Instance();
    ApplicationUtils::Initialize();
    engine::Application::RunQuitSequence();
    // Quitting blocks creation, not lookup: an instance made earlier is still returned.
    EXPECT_EQ(BannerHost::Instance(), host);
}

TEST_F(MonoSingletonTest, DestroyTokenOfTheComponent) {
    BannerHost* host = BannerHost::Instance();
    // The token is taken while the component lives but stays usable after its destruction, where
    // it reads as cancelled.
    auto token = Zendrel::Core::ComponentExtensions::GetOnDestroyCancellationToken(*host);
    EXPECT_FALSE(token.IsCancellationRequested());
    engine::GameObject::DestroyImmediate(host->gameObject());
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(MonoSingletonTest, InitialisableComponentWaitsAndSurvivesItsDestruction) {
    AdsHost* ads = AdsHost::Instance();
    ASSERT_NE(ads, nullptr);
    // With no dependencies there is nothing to wait for, so the task is complete on return,
    // without a frame.
    auto empty = ads->SetInitializedAfterDependenciesAsync({});
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_TRUE(ads->IsInitialized());

    // A wait still pending when the component is destroyed completes without touching it.
    engine::GameObject::DestroyImmediate(ads->gameObject());
    AdsHost* replacement = AdsHost::Instance();
    ASSERT_NE(replacement, nullptr);
    // Being initialised belongs to the instance, not to the class: the destroyed one was
    // initialised, its replacement starts afresh.
    EXPECT_FALSE(replacement->IsInitialized());
    // An earlier test may have left the gate open, in which case the wait below would not be
    // pending when the component is destroyed.
    GateService::ResetInstanceForTests();
    auto pending = replacement->SetInitializedAfterDependencyAsync(GateService::Instance());
    engine::GameObject::DestroyImmediate(replacement->gameObject());
    GateService::Instance().SetIsInitialized(true);
    Frame();
    EXPECT_TRUE(pending.IsCompletedSuccessfully());
}

}  // namespace
