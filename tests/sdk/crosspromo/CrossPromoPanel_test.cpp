/*
 * Drives the cross-promotion controller through whole launches: it sets up a panel, fetches images
 * from scripted answers, opens screens, taps elements and checks what was signalled, logged,
 * opened and saved. The fixture builds small stand-alone templates and a panel object, and
 * replacing that object plays the part of a restart, while the files in the temporary folder
 * remain. Images must be served before setup runs, and setup must finish before the panel will
 * open. Since images, cells and save files are handled over several frames, the tests run frames
 * until a condition holds before they look at the outcome. The last test calls the opener
 * directly, without using the panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CrossPromoTest.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/doc/UIDocument.h"
#include "sdk/core/TestImages.h"
#include "sdk/crosspromo/CrossPromoController.h"
#include "sdk/crosspromo/CrossPromoOpener.h"

using namespace Zendrel::CrossPromo;
namespace doc = engine::ui::doc;

namespace {

// The tests find these elements again by name to tap them and by class to inspect them, so both
// must match what the controller looks up. The fixed heights give each element an area that can be
// hit.
std::shared_ptr<doc::VisualTreeAsset> MainScreen() {
    return std::make_shared<doc::VisualTreeAsset>("MainScreen", [](doc::VisualElement& root) {
        auto& banner = root.Add(std::make_unique<doc::VisualElement>("banner"));
        banner.AddToClassList("main-promo__banner");
        banner.style.height = doc::Length::Px(900);
        for (const char* name : {"button-play-now", "button-more-games", "button-back"}) {
            auto& button = root.Add(std::make_unique<doc::Button>(name));
            button.style.height = doc::Length::Px(120);
        }
    });
}

std::shared_ptr<doc::VisualTreeAsset> AppList() {
    return std::make_shared<doc::VisualTreeAsset>("AppList", [](doc::VisualElement& root) {
        auto& list = root.Add(std::make_unique<doc::ScrollView>("app-list"));
        list.style.height = doc::Length::Px(1500);
        // A wrapping row makes the cells flow into columns, which the padding check in the list
        // test depends on.
        list.contentContainer().style.flexDirection = doc::FlexDirection::Row;
        list.contentContainer().style.flexWrap = true;
        root.Add(std::make_unique<doc::Button>("button-back")).style.height = doc::Length::Px(120);
    });
}

std::shared_ptr<doc::VisualTreeAsset> AppCell() {
    return std::make_shared<doc::VisualTreeAsset>("AppCell", [](doc::VisualElement& root) {
        auto& cell = root.Add(std::make_unique<doc::VisualElement>("cell"));
        cell.AddToClassList("app-cell");
        // The column count follows from this width; changing it changes the expected padding of 40
        // in the list test.
        cell.style.width = doc::Length::Px(200);
        auto& icon = cell.Add(std::make_unique<doc::VisualElement>("icon"));
        icon.AddToClassList("app-cell__icon");
        icon.style.height = doc::Length::Px(200);
        cell.Add(std::make_unique<doc::Label>("title")).AddToClassList("app-cell__label");
    });
}

class CrossPromoPanelTest : public CrossPromoTest {
  protected:
    void SetUp() override {
        CrossPromoTest::SetUp();
        auto& rootGo = engine::GameObject::Create("Ui");
        rootGo.AddComponent<engine::ui::Root>();
        NewPanel();
    }

    // A panel as a scene would hold it; a second call is the next launch.
    void NewPanel(bool autoOpenOnce = false) {
        // Destroyed immediately so that the old controller is gone before its successor is made.
        // Only what was written to disk carries over to the new panel.
        if (panelGo_) engine::GameObject::DestroyImmediate(*panelGo_);
        panelGo_ =
            &engine::GameObject::Create("CrossPromo", true, &engine::GameObject::Find("Ui")->transform());
        document_ = &panelGo_->AddComponent<doc::UIDocument>();
        document_->setEnabled(false);
        controller_ = &panelGo_->AddComponent<CrossPromoController>();
        controller_->_uiDocument = document_;
        controller_->_mainScreenTemplate = MainScreen();
        controller_->_appListTemplate = AppList();
        controller_->_appCellTemplate = AppCell();
        // The tests start setup themselves, after serving their images and with their own
        // configuration.
        controller_->SetupOnStart = false;
        controller_->AutoOpenOnce = autoOpenOnce;
        // The list is cleared and the handlers are attached before the first frame, so the signals
        // raised by Start are recorded: a fresh panel begins with "not ready" and "no badge".
        signals_.clear();
        controller_->OnCrossPromoReady += [this] { signals_.push_back("ready"); };
        controller_->OnCrossPromoNotReady += [this] { signals_.push_back("not ready"); };
        controller_->ShowBadgeEvent += [this] { signals_.push_back("badge"); };
        controller_->HideBadgeEvent += [this] { signals_.push_back("no badge"); };
        controller_->OnPanelOpenedEvent += [this] { signals_.push_back("opened"); };
        controller_->OnPanelClosedEvent += [this] { signals_.push_back("closed"); };
        Frame();  // Start
    }

    // The id doubles as the URL scheme, so SetInstalled({"a"}) makes exactly the app "a" count as
    // installed.
    static CrossPromoInfo App(const std::string& id, bool withBanner = false) {
        CrossPromoInfo info;
        info.Id = id;
        info.Title = "Title " + id;
        info.IconUrl = "https://cdn.test/" + id + "/icon.png";
        if (withBanner) info.PortraitBannerUrl = "https://cdn.test/" + id + "/banner.png";
        info.AndroidPackage = "io.studio." + id;
        info.AppUrlScheme = id;
        return info;
    }
    // Call this before Setup. An app that is left out has addresses but no answers, which is how
    // the tests produce a failed download.
    void ServeApp(const CrossPromoInfo& info) {
        if (info.IconUrl) Serve(*info.IconUrl, TestPng(8, 8));
        if (info.PortraitBannerUrl) Serve(*info.PortraitBannerUrl, TestPng(9, 16));
    }
    // A failed ASSERT here leaves only this helper, not the test that called it, so the test would
    // carry on with an unfinished setup.
    void Setup(CrossPromoConfig config) {
        auto task = controller_->SetupAsync(std::move(config));
        ASSERT_TRUE(FramesUntil([&] { return task.IsCompleted(); }));
        ASSERT_FALSE(task.IsFaulted());
    }
    static CrossPromoConfig Config(std::vector<CrossPromoInfo> apps, std::vector<std::string> main) {
        CrossPromoConfig config;
        config.AppInfos = std::move(apps);
        config.MainAppIds = std::move(main);
        return config;
    }

    // The widget object of an element, by element name, and taps on it as a finger would.
    engine::GameObject* Shown(const std::string& name) {
        // One frame runs first so that elements changed by the previous step have their widgets.
        // Inactive objects are skipped, which is why a closed panel yields null. Of several
        // elements with the same name, the first one found is returned.
        Frame();
        for (auto* t : panelGo_->GetComponentsInChildren<engine::Transform>(false))
            if (t->gameObject().name() == name) return &t->gameObject();
        return nullptr;
    }
    bool Tap(const std::string& name) {
        auto* go = Shown(name);
        return go && engine::ui::UiDriver::Click(engine::ui::UiDriver::PathOf(*go));
    }
    void Escape() {
        engine::ui::UiDriver::BackKey();
        Frames(3);
    }
    int CellCount() {
        Frame();
        return controller_->AppListRoot()
                   ? static_cast<int>(controller_->AppListRoot()->QueryAll({}, "app-cell").size())
                   : 0;
    }
    // Events with or without parameters, as the logger heard them.
    int EventCount(const std::string& name) const {
        // The name must be followed by a space or end the line. Without that, counting "cp_main"
        // would also count "cp_main_impr".
        int n = 0;
        for (const auto& call : analyticsCalls_)
            n +=
                call.find("LogEvent " + name + " ") != std::string::npos || call.ends_with("LogEvent " + name)
                    ? 1
                    : 0;
        return n;
    }

    engine::GameObject* panelGo_ = nullptr;
    doc::UIDocument* document_ = nullptr;
    CrossPromoController* controller_ = nullptr;
    std::vector<std::string> signals_;
};

TEST_F(CrossPromoPanelTest, WithoutConfigurationThePanelStaysNotReady) {
    // With neither a stored configuration nor apps in the one passed in, setup still completes,
    // but "ready" is not signalled and OpenPanel only logs.
    controller_->crossPromoConfig.reset();
    auto task = controller_->SetupAsync(CrossPromoConfig{});
    ASSERT_TRUE(FramesUntil([&] { return task.IsCompleted(); }));
    controller_->OpenPanel();
    EXPECT_EQ(signals_, (std::vector<std::string>{"not ready", "no badge"}));
    EXPECT_FALSE(controller_->IsOpened());
    EXPECT_TRUE(Logged("[CrossPromoController] Trying to open Cross-Promo panel before setup finished"));
}

TEST_F(CrossPromoPanelTest, SetupFetchesEachImageOnceAndNotAgainAtTheNextLaunch) {
    const auto a = App("a", true), b = App("b");
    ServeApp(a);
    ServeApp(b);
    Setup(Config({a, b}, {"a"}));
    EXPECT_TRUE(controller_->IsReadyToOpen());
    EXPECT_TRUE(controller_->HaveBannerTexture());
    // The order matters as well as the number: the featured app's banner comes first, then the
    // icons in the order of the records.
    EXPECT_EQ(Fetched(), (std::vector<std::string>{*a.PortraitBannerUrl, *a.IconUrl, *b.IconUrl}));
    EXPECT_EQ(signals_, (std::vector<std::string>{"not ready", "no badge", "ready", "badge"}));

    NewPanel();
    Setup(Config({a, b}, {"a"}));
    EXPECT_TRUE(controller_->IsReadyToOpen());
    // The list of fetches runs on across launches, so a total still at 3 means the second setup
    // took its images from the cache on disk.
    EXPECT_EQ(Fetched().size(), 3u);
}

TEST_F(CrossPromoPanelTest, MainScreenFeaturesTheAppOpensItAndHidesTheBadge) {
    const auto a = App("a", true), b = App("b");
    ServeApp(a);
    ServeApp(b);
    Setup(Config({a, b}, {"a"}));
    controller_->OpenPanel();
    controller_->OpenPanel();  // already open: nothing
    ASSERT_TRUE(FramesUntil([&] { return controller_->MainScreenRoot() != nullptr; }));
    EXPECT_TRUE(controller_->IsOpened());
    EXPECT_EQ(EventCount("cp_main_impr"), 1);
    EXPECT_EQ(LastEvent("cp_main_impr"), Zendrel::Analytics::AnalyticsParameters({{"game", "a"}}));
    EXPECT_TRUE(controller_->MainScreenRoot()->ClassListContains("portrait"));
    auto* banner = controller_->MainScreenRoot()->Q({}, "main-promo__banner");
    ASSERT_TRUE(banner && banner->style.backgroundImage);
    EXPECT_EQ(banner->style.backgroundImage->name, "a.banner.portrait.png");
    EXPECT_EQ(std::count(signals_.begin(), signals_.end(), "opened"), 1);
    // The start's and the main screen's (which may come before or after "opened": the banner is read from
    // disk on a worker).
    EXPECT_EQ(std::count(signals_.begin(), signals_.end(), "no badge"), 2);

    // Restarting the capture drops the earlier journal entries, so the counts below cover only the
    // taps that follow.
    engine::Journal::StopCapture();
    engine::Journal::StartCapture();
    ASSERT_TRUE(Tap("button-play-now"));
    const auto opens = JournalOf("crosspromo.open");
    const auto urls = JournalOf("open_url");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0]["package"], "io.studio.a");
    ASSERT_EQ(urls.size(), 1u);  // the native opener did not handle it: the store page
    EXPECT_NE(urls[0]["url"].get<std::string>().find("id=io.studio.a"), std::string::npos);
    EXPECT_EQ(EventCount("cp_click_game_main"), 1);
    EXPECT_TRUE(controller_->IsOpened());

    // Once the native opener reports that it handled the request, the store page is not opened as
    // well. The count therefore stays at 1, left over from the first tap.
    opener_->SetAnswer(services::SimCrossPromoNative::Answer::Handled);
    ASSERT_TRUE(Tap("banner"));
    EXPECT_EQ(JournalOf("open_url").size(), 1u);

    // The save data may still be null and the write may still be running, so both are checked
    // before the file is read.
    ASSERT_TRUE(FramesUntil(
        [&] { return controller_->SaveData() && !controller_->SaveData()->IsSaveRoutineRunning(); }));
    EXPECT_EQ(ReadFile("Zendrel.CrossPromo.data"), R"({"OpenedOnce":true,"LastMainAppId":"a"})");

    ASSERT_TRUE(Tap("button-back"));
    EXPECT_FALSE(controller_->IsOpened());
    EXPECT_EQ(signals_.back(), "closed");
    // Closing must also take the widgets away, not just change the controller's state.
    EXPECT_EQ(Shown("button-play-now"), nullptr);

    NewPanel();  // the next launch: the same app is featured, so no badge
    Setup(Config({a, b}, {"a"}));
    // The badge announces a featured app the player hasn't seen. The saved LastMainAppId is "a"
    // and "a" is featured again, so "ready" is the last signal.
    EXPECT_EQ(signals_, (std::vector<std::string>{"not ready", "no badge", "ready"}));
}

TEST_F(CrossPromoPanelTest, AppListLaysOutCellsAndEscapeGoesBackToTheMainScreen) {
    const auto a = App("a"), b = App("b", true), c = App("c");
    auto broken = App("broken");
    ServeApp(a);
    ServeApp(b);
    ServeApp(c);                      // "broken" is not served: it gets no cell
    urlScheme_->SetInstalled({"a"});  // a is installed: last in the list
    // Only "b" can be featured and it has a banner, so the panel opens on the main screen and not
    // on the list. The records go in as a, b, broken, c and should come out as b, c, a.
    Setup(Config({a, b, broken, c}, {"b"}));
    controller_->OpenPanel();
    ASSERT_TRUE(FramesUntil([&] { return controller_->MainScreenRoot() != nullptr; }));
    ASSERT_TRUE(Tap("button-more-games"));
    EXPECT_EQ(EventCount("cp_all_impr"), 1);
    // The list screen appears before its cells do, so counting them earlier could give fewer than
    // three.
    ASSERT_TRUE(FramesUntil([&] { return controller_->CellsTask().IsCompleted(); }));
    ASSERT_EQ(CellCount(), 3);
    std::vector<std::string> titles;
    for (auto* cell : controller_->AppListRoot()->QueryAll({}, "app-cell")) {
        titles.push_back(cell->Q<doc::Label>({}, "app-cell__label")->text());
        // The template puts each cell under a root of its own, and it is this parent whose
        // visibility is checked.
        EXPECT_TRUE(cell->parent()->style.visible);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Title b", "Title c", "Title a"}));
    // Cells of 200 in a list 1080 wide: five columns, centred.
    auto* content = &controller_->AppListRoot()->Q<doc::ScrollView>("app-list")->contentContainer();
    // 1080 / 200 gives 5 whole columns, which take 1000. The remaining 80 is split between the two
    // sides, 40 each.
    EXPECT_FLOAT_EQ(content->style.paddingLeft, 40.0f);

    opener_->SetAnswer(services::SimCrossPromoNative::Answer::Handled);
    // All the cells share this name and the tap goes to the first, which is "b" after the sorting.
    ASSERT_TRUE(Tap("cell"));
    EXPECT_EQ(LastEvent("cp_click_game_all"), Zendrel::Analytics::AnalyticsParameters({{"game", "b"}}));

    Escape();
    ASSERT_TRUE(FramesUntil([&] { return controller_->MainScreenRoot() != nullptr; }));
    EXPECT_EQ(EventCount("cp_main_impr"), 2);
    // Leaving the list must release its icons from memory; they can be read again from the disk
    // cache.
    EXPECT_EQ(controller_->TextureCache()->IconsInMemory(), 0u);
    Escape();
    EXPECT_FALSE(controller_->IsOpened());
}

TEST_F(CrossPromoPanelTest, IconsWithoutABannerOpenTheListAndBackCloses) {
    const auto a = App("a"), b = App("b");
    ServeApp(a);
    ServeApp(b);
    urlScheme_->SetInstalled({"a", "b"});  // every app installed: no featured app, no badge
    Setup(Config({a, b}, {"a", "b"}));
    // Both candidates are installed, so no main app is left and opening goes straight to the list.
    EXPECT_FALSE(controller_->MainAppInfo().has_value());
    EXPECT_EQ(std::count(signals_.begin(), signals_.end(), "badge"), 0);
    controller_->OpenPanel();
    EXPECT_NE(controller_->AppListRoot(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return controller_->CellsTask().IsCompleted(); }));
    EXPECT_EQ(CellCount(), 2);
    // Without a main screen to return to, back closes the panel from the list. In the previous
    // test the same step led to the main screen first.
    ASSERT_TRUE(Tap("button-back"));
    EXPECT_FALSE(controller_->IsOpened());
    EXPECT_EQ(EventCount("cp_main_impr"), 0);
}

TEST_F(CrossPromoPanelTest, AutoOpenOnceOpensOnTheFirstLaunchOnly) {
    const auto a = App("a", true);
    ServeApp(a);
    NewPanel(true);
    Setup(Config({a}, {"a"}));
    // Nothing called OpenPanel: the panel opened during setup because no earlier opening was on
    // record.
    EXPECT_TRUE(controller_->IsOpened());
    // The flag must be on disk before the panel is replaced, or the next launch would read a
    // record that says it was never opened.
    ASSERT_TRUE(FramesUntil([&] {
        return ReadFile("Zendrel.CrossPromo.data").find("\"OpenedOnce\":true") != std::string::npos;
    }));
    controller_->ClosePanel();

    NewPanel(true);
    Setup(Config({a}, {"a"}));
    EXPECT_FALSE(controller_->IsOpened());
    EXPECT_FALSE(controller_->WasNeverOpened());
}

TEST_F(CrossPromoPanelTest, ABannerWithoutAnyIconIsAnUnfinishedSetup) {
    auto a = App("a", true);
    Serve(*a.PortraitBannerUrl, TestPng(9, 16));  // the icon is not served
    // A missing icon doesn't fault the setup task. The panel simply doesn't become ready, and
    // having the banner isn't enough.
    Setup(Config({a}, {"a"}));
    EXPECT_TRUE(controller_->HaveBannerTexture());
    EXPECT_FALSE(controller_->IsReadyToOpen());
    controller_->OpenPanel();
    EXPECT_FALSE(controller_->IsOpened());
    EXPECT_TRUE(Logged("before setup finished"));
}

TEST_F(CrossPromoPanelTest, AnIdThatClimbsOutWritesNothingOutsideTheCache) {
    auto bad = App("../x");
    ServeApp(bad);
    const auto ok = App("ok");
    ServeApp(ok);
    // The record is dropped before anything is fetched, so only the icon of "ok" is requested, and
    // the main app id "../x" then matches no record.
    Setup(Config({bad, ok}, {"../x"}));
    EXPECT_EQ(Fetched(), (std::vector<std::string>{*ok.IconUrl}));
    // One step up from a folder inside "cache" leads to the first path, and one step up from
    // "cache" itself leads to the second.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cache" / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
    EXPECT_TRUE(Logged("[CrossPromo] Skipping the app"));
}

TEST_F(CrossPromoPanelTest, StoreAddressesFromRemoteDataAreChecked) {
    EXPECT_TRUE(CrossPromoOpener::IsOpenableStoreUrl("https://studio.example/game"));
    EXPECT_TRUE(CrossPromoOpener::IsOpenableStoreUrl("market://details?id=io.studio.game_2"));
    // The first three fail on their scheme, the next two have no host, and the sixth has a space
    // in it. Of the market addresses, one has a semicolon in the package and the other isn't a
    // details page.
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "https://", "https:///path",
          "https://a b", "market://details?id=io.studio;rm", "market://search?q=x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(CrossPromoOpener::IsOpenableStoreUrl(url));
    }
    CrossPromoInfo info;
    info.Url = "file:///etc/passwd";
    EXPECT_FALSE(CrossPromoOpener::OpenCrossPromo(&info));
    // The package name is checked before the native opener is asked, so Opened() stays empty
    // below.
    info.AndroidPackage = "io.studio;evil";
    EXPECT_FALSE(CrossPromoOpener::OpenCrossPromoAndroid(info));
    EXPECT_TRUE(opener_->Opened().empty());
    EXPECT_TRUE(JournalOf("open_url").empty());

    // Url still holds the refused file address, yet the call now gets as far as the native opener
    // because the package is valid. An exception from there passes through to the caller, while a
    // null record just returns false.
    info.AndroidPackage = "io.studio.game";
    opener_->SetAnswer(services::SimCrossPromoNative::Answer::Throw);
    EXPECT_THROW(CrossPromoOpener::OpenCrossPromo(&info), std::runtime_error);
    EXPECT_FALSE(CrossPromoOpener::OpenCrossPromo(nullptr));
}

}  // namespace
