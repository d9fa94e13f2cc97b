#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/text/Hash.h"
#include "sdk/ads/AdsTest.h"
#include "sdk/crosspromo/CrossPromoSaveData.h"
#include "services/AdServices.h"
#include "services/SimCrossPromoNative.h"
#include "services/SimUrlSchemeNative.h"

// The SDK of AdsTest (recorded analytics, remote defaults, a temporary data and cache folder) with the
// URL-scheme helper and the cross-promotion opener simulated, and HTTP answered from a script the test fills.
class CrossPromoTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        urlScheme_ = services::SimUrlSchemeNative::Create();
        services::AdServices::SetUrlScheme(urlScheme_);
        opener_ = services::SimCrossPromoNative::Create();
        services::AdServices::SetCrossPromoNative(opener_);
        UseAnswers();
        engine::Http::OnExchange = [this](const engine::HttpRequest& request, const engine::HttpResponse&) {
            fetched_.push_back(request.url);
        };
    }
    void TearDown() override {
        engine::Http::OnExchange = nullptr;
        Zendrel::CrossPromo::CrossPromoSaveData::SetWriteListenerForTests({});
        engine::Http::SetTransport(nullptr);
        AdsTest::TearDown();
    }

    // A file the storage server has, with its digest in "x-goog-hash".
    void Serve(const std::string& url, const std::string& body, int status = 200) {
        answers_.push_back({{"url", url},
                            {"status", status},
                            {"headers",
                             {{"x-goog-hash", "crc32c=AAAAAA==,md5=" +
                                                  engine::Hash::Base64Encode(engine::Hash::Md5(body))}}},
                            {"body_file", WriteBody(body)}});
        UseAnswers();
    }
    void UseAnswers() {
        engine::Http::SetTransport(
            std::make_shared<engine::ScriptedTransport>(nlohmann::ordered_json{{"answers", answers_}}, dir_));
    }
    // The GETs made so far, by address.
    const std::vector<std::string>& Fetched() const { return fetched_; }

    std::shared_ptr<services::SimUrlSchemeNative> urlScheme_;
    std::shared_ptr<services::SimCrossPromoNative> opener_;
    std::vector<std::string> fetched_;

  private:
    std::string WriteBody(const std::string& body) {
        const std::string name = "served-" + std::to_string(served_++);
        WriteFile(name, body);
        return name;
    }
    nlohmann::ordered_json answers_ = nlohmann::ordered_json::array();
    int served_ = 0;
};
