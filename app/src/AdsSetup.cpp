/*
 * Reads the ad settings once and divides them between two receivers. The SDK gets the general
 * settings together with the creatives made from the catalogue's packs, while the controller gets
 * the key and the ad unit ids.
 */
#include "AdsSetup.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdContent.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "platform/ads/AdsSdk.h"
#include "progression/Catalogue.h"
#include "services/ads/ADSController.h"

namespace Linkwell {

namespace {

using Hollowpine::Linkwell::ADSController;
using Hollowpine::Linkwell::ADSData;

Platform::AdsSettings LoadAdsSettings() {
    std::optional<Engine::TextAsset> asset = Engine::Resources::LoadText("ads.json");
    // Without the file, default settings are used and the rest of the set-up still runs.
    if (!asset) return {};
    return Platform::AdsSettings::Parse(asset->text, asset->path);
}

ADSData RecordOf(const Platform::AdUnitIds& ids) {
    return {ids.platform, ids.interstitial, ids.rewarded, ids.banner};
}

}  // namespace

ADSController& BuildAdsController(Engine::GameObject& parent) {
    Platform::AdsSettings settings = LoadAdsSettings();
    const std::string key = std::move(settings.sdkKey);
    settings.sdkKey.clear();  // the controller hands the key over when it initialises the SDK
    // Taken before Configure, because the settings are moved into it and must not be read
    // afterwards.
    std::vector<ADSData> records = {RecordOf(settings.UnitsFor("IOS")),
                                    RecordOf(settings.UnitsFor("Android"))};
    Platform::AdsSdk::Shared().Configure(
        std::move(settings), GameAdContent(PacksOf(Hollowpine::Linkwell::Catalogue::Load())));

    auto& controller =
        Engine::GameObject::Create("ADSController", &parent).AddComponent<ADSController>();
    // Filled in right after creation, ahead of the first frame, when the controller needs them.
    controller.SDK_KEY = key;
    controller.adsData = std::move(records);
    return controller;
}

}  // namespace Linkwell
