/*
 * Reads the list of promoted games from a JSON text resource, and opens or closes the panel that
 * belongs to them. Loading is separate from the controller: it parses the text, drops entries that
 * lack a title or web address, and returns the rest in file order. The controller registers itself
 * in Awake, so Instance() finds nothing before that.
 */
#include "framework/CrossPromoContentController.h"

#include "engine/Application.h"
#include "engine/Resources.h"
#include "framework/Logger.h"
#include "platform/JsonNode.h"

namespace Vavuzozode::CrossPromo {

namespace {

Engine::WeakRef<CrossPromoContentController>& Slot() {
    static Engine::WeakRef<CrossPromoContentController> slot;
    return slot;
}

bool IsWebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

// "#RRGGBB" or "#RRGGBBAA"; white for anything else.
Engine::Color ParseTint(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return Engine::Color::White();
    if (text[0] != '#') return Engine::Color::White();
    unsigned long value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return Engine::Color::White();
        // Eight hex digits fill 32 bits, which unsigned long holds on every platform. "#FF800080"
        // gives 0xFF800080: the shift below leaves the colour FF8000, and the mask leaves alpha
        // 0x80, or 128.
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    if (text.size() == 7) return Engine::Color::FromRgb(static_cast<std::uint32_t>(value));
    return Engine::Color::FromRgb(static_cast<std::uint32_t>(value >> 8),
                                  static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

std::optional<std::vector<CrossPromoGame>> ParseCrossPromoGames(std::string_view json) {
    auto root = Platform::JsonNode::Parse(json);
    // No value means the text is not an object with a "games" array; an empty array is valid and
    // gives an empty list.
    if (!root || !root->IsObject() || !(*root)["games"].IsArray()) return std::nullopt;
    std::vector<CrossPromoGame> games;
    int index = 0;
    for (const Platform::JsonNode& entry : (*root)["games"]) {
        CrossPromoGame game;
        game.title = entry["title"].AsString();
        game.picture = entry["picture"].AsString();
        game.tint = ParseTint(entry["tint"].AsString());
        game.address = entry["address"].AsString();
        if (game.title.empty() || !IsWebAddress(game.address)) {
            Hollowpine::Logger::LogWarning("CrossPromo",
                                           "Game " + std::to_string(index) +
                                               " has no title or no web address and is left out");
        } else {
            games.push_back(std::move(game));
        }
        // Skipped entries count too, so the number in the warning is the zero-based position in
        // the JSON array.
        ++index;
    }
    return games;
}

std::vector<CrossPromoGame> LoadCrossPromoGames() {
    auto asset = Engine::Resources::LoadText("crosspromo.json");
    // A missing resource gives an empty list without a log entry here, while a malformed one is
    // logged as an error.
    if (!asset) return {};
    auto games = ParseCrossPromoGames(asset->text);
    if (!games) {
        Hollowpine::Logger::LogError("CrossPromo", asset->path + " is not a list of games");
        return {};
    }
    return *games;
}

CrossPromoContentController* CrossPromoContentController::Instance() {
    return Slot().Get();
}

void CrossPromoContentController::Awake() {
    // If several controllers wake, the latest one becomes Instance().
    Slot() = this;
}

void CrossPromoContentController::OpenPanel() {
    isActive = true;
    if (Engine::GameObject* content = Content.Get()) content->SetActive(true);
}

void CrossPromoContentController::Close() {
    isActive = false;
    if (Engine::GameObject* content = Content.Get()) content->SetActive(false);
}

void CrossPromoContentController::OpenLinkAndroid(const std::string& _Url) {
    Engine::Application::OpenURL(_Url);
}

void CrossPromoContentController::OpenLinkIOS(const std::string& /*_Url*/) {}

}  // namespace Vavuzozode::CrossPromo
