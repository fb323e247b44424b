/*
 * Runs LocalizedText labels and LozalizationService inside the engine fixture, on the shared
 * Localization::Instance(). Adding the service loads the sheets below the resource root and
 * chooses a language from its argument; labels take their text on their first frame and again on
 * each language change. Because the instance outlives a test, the fixture replaces it before and
 * after each one, so loaded sheets and the chosen language do not carry over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "localization/LocalizedText.h"
#include "localization/LozalizationService.h"

namespace {

using Hollowpine::Localization;
using Hollowpine::LocalizedText;
using Hollowpine::LozalizationService;

class LocalizedTextTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Log::SetEchoToStderr(false);
        Localization::Instance() = Localization();
        Localization::Instance().SetCultureLocale("en");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Localization::Instance() = Localization();
        // Undoes the root set by BadSheetIsLoggedAndTheGameGoesOn, and does so here so that it
        // happens even if that test stops early.
        Engine::Resources::SetRoot(LINKWELL_TEST_ASSETS_DIR);
        Engine::Log::SetEchoToStderr(true);
    }

    // The key and the flag are set after AddComponent() returns, which is early enough because the
    // label reads them on its first frame. The "placeholder" text lets a test tell whether the
    // label has been written to.
    Engine::Text& Label(const std::string& key, bool capitalise = false) {
        auto& object = Engine::GameObject::Create("label " + key);
        auto& text = object.AddComponent<Engine::Text>();
        text.text = "placeholder";
        auto& localized = object.AddComponent<LocalizedText>();
        localized.LocalizationKey = key;
        localized.isOnlyFirstLetterInWordUpper = capitalise;
        return text;
    }

    LinkwellTest::LogCapture log;
};

TEST_F(LocalizedTextTest, ServiceLoadsTheGameSheetsAndPicksTheLanguage) {
    Engine::GameObject::Create("localization").AddComponent<LozalizationService>("german");
    EXPECT_EQ(Localization::Instance().Language(), "German");
    EXPECT_EQ(LocalizedText::Localize("Button.Play", false), "Spielen");
    EXPECT_EQ(LocalizedText::Localize("20", false), "20");
    EXPECT_EQ(log.CountContaining("[LozalizationService]"), 0) << "the README is no sheet";
}

TEST_F(LocalizedTextTest, LabelsShowTheirTextAndFollowLanguageChanges) {
    Engine::GameObject::Create("localization").AddComponent<LozalizationService>("en_US.UTF-8");
    Engine::Text& play = Label("Button.Play");
    Engine::Text& title = Label("OUT OF HINTS", true);
    EXPECT_EQ(play.text, "placeholder") << "labels show their text on their first frame";
    Frames(1);
    EXPECT_EQ(play.text, "Play");
    EXPECT_EQ(title.text, "Out Of Hints");

    // No frame runs between this call and the checks, so labels must refresh within SetLanguage()
    // itself.
    Localization::Instance().SetLanguage("French");
    EXPECT_EQ(play.text, "Jouer");
    // Only blanks start a new word, so the letter after the apostrophe stays small.
    EXPECT_EQ(title.text, "Plus D'indices");
}

TEST_F(LocalizedTextTest, DestroyedLabelsStopListening) {
    Engine::GameObject::Create("localization").AddComponent<LozalizationService>("English");
    Engine::Text& kept = Label("Button.Back");
    Engine::Text& gone = Label("Button.Next");
    Frames(1);
    Engine::Destroy(gone.gameObject());
    // Lets the engine finish the destruction before the language changes. From here on gone refers
    // to a destroyed object and must not be read.
    Frames(1);
    Localization::Instance().SetLanguage("Spanish");
    EXPECT_EQ(kept.text, "Atrás");
}

TEST_F(LocalizedTextTest, MissingTranslationLeavesTheLabelAsItWas) {
    Engine::GameObject::Create("localization").AddComponent<LozalizationService>("English");
    Engine::Text& label = Label("No.Such.Key");
    Frames(1);
    EXPECT_EQ(label.text, "placeholder");
    // A label logs the error and keeps its text, while the static Localize() below lets the
    // exception reach its caller.
    EXPECT_EQ(log.Count("[LocalizedText] Translation not found: No.Such.Key"), 1);
    EXPECT_THROW(LocalizedText::Localize("No.Such.Key", false), Hollowpine::LocalizationError);
}

TEST_F(LocalizedTextTest, FirstLookupLoadsTheSheetsWithoutTheService) {
    // SetUp() left an unloaded instance, so this lookup has to load the sheets by itself.
    EXPECT_EQ(LocalizedText::Localize("LEVEL {0}", true), "Level {0}");
    EXPECT_TRUE(Localization::Instance().IsLoaded());
}

TEST_F(LocalizedTextTest, BadSheetIsLoggedAndTheGameGoesOn) {
    LinkwellTest::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Localization");
    std::ofstream(assets.path() / "Localization" / "Game.csv")
        << "Key,English,German\nButton.Play,Play,Spielen\nButton.Play,Again,Nochmal\n";
    Engine::Resources::SetRoot(assets.str());

    Engine::GameObject::Create("localization").AddComponent<LozalizationService>("de_DE");
    EXPECT_EQ(log.CountContaining("[LozalizationService] Localization/Game.csv:3: repeated key"),
              1);
    EXPECT_EQ(Localization::Instance().Language(), "German");
    EXPECT_EQ(LocalizedText::Localize("Button.Play", false), "Spielen");
}

}  // namespace
