// The settings popup on the real sound manager: its switches, their icons and sliders, the
// version line, the consent switch, and what it reports when opened and closed.

#include "framework/SettingsPopup.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "FrameworkHooksRecorder.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"

namespace {

using Engine::GameObject;
using Hollowpine::SettingsButton;
using Hollowpine::SoundManager;
using Hollowpine::SoundType;
using Tessera::SettingsPopup;

// Builds a small scene with a real save manager, sound manager, popup manager and event system,
// then wires the popup by hand to three rows. Tests drive it with pointer taps and read the result
// from the sound manager, the popup's own controls and the recorded hooks.
class SettingsPopupTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        headless->SetFrameStep(0.1);
        GameObject& managers = GameObject::Create("managers");
        // Created before the sound manager so that saved switches can be read as soon as that
        // component is added.
        GameObject::Create("SaveManager", &managers).AddComponent<Hollowpine::SaveManager>();
        sound = &GameObject::Create("SoundManager", &managers).AddComponent<SoundManager>();
        sound->soundInfos = {
            {"music", Engine::AudioClip::Silent("loop", 4.0), SoundType::Music, true, 0.5f}};
        popups = &managers.AddComponent<Hollowpine::PopupManager>();
        GameObject::Create("events").AddComponent<Engine::EventSystem>();

        GameObject& canvas = GameObject::Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        GameObject& root = GameObject::Create("settings", &canvas);
        root.rectTransform().StretchToParent();
        popup = &root.AddComponent<SettingsPopup>();
        // Equal to the 0.1 s frame step, so the animation spans one frame and the three frames
        // after an open or a hide leave room to spare.
        popup->animDuration = 0.1f;
        // Makes one tappable row and stores its button, and its slider when one is asked for, in
        // the popup's fields. Rows are 150 high with centres 200 apart, which leaves a gap of 50,
        // so a tap on the centre of one row cannot land on another.
        auto row = [&](const char* name, float y, Engine::WeakRef<SettingsButton>& button,
                       Engine::WeakRef<Hollowpine::ToggleSlider>* slider) -> GameObject& {
            GameObject& o = GameObject::Create(name, &root);
            o.rectTransform().sizeDelta = {800, 150};
            o.rectTransform().anchoredPosition = {0, y};
            o.AddComponent<Engine::Image>();
            button = &o.AddComponent<SettingsButton>();
            if (slider) {
                GameObject& track = GameObject::Create("switch", &o);
                auto& s = track.AddComponent<Hollowpine::ToggleSlider>();
                GameObject& area = GameObject::Create("area", &track);
                area.rectTransform().sizeDelta = {80, 60};
                s.handleSlideArea = &area;
                s.handle = &GameObject::Create("handle", &area);
                *slider = &s;
            }
            return o;
        };
        music = &row("Music", 300, popup->MusicBtn, &popup->musicSwitch);
        effects = &row("Sound", 100, popup->SoundBtn, &popup->soundSwitch);
        consentRow = &row("Consent", -100, popup->AdConsentBtn, &popup->adConsentSwitch);
        popup->adConsentRow = consentRow;
        popup->musicImg = &GameObject::Create("icon", music).AddComponent<Engine::Image>();
        popup->soundImg = &GameObject::Create("icon", effects).AddComponent<Engine::Image>();
        popup->_versionText = &GameObject::Create("version", &root).AddComponent<Engine::Text>();
        // The id must match the one passed to Show() in Open().
        popups->AddPopup("settings", *popup);
        // The play-on-start loop begins on the first frame, so the music is already running when a
        // test body starts.
        Frames(1);
    }

    // Press and release fall in separate frames, so the event system gets to process each of them.
    // The row must be active and laid out, because the point comes from its current world
    // rectangle.
    void Tap(GameObject& o) {
        Engine::Vector2 c = o.rectTransform().WorldRect().center();
        headless->PointerDown(c.x, c.y);
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }
    // Counts every looping source. "music" is the only sound configured here, so the result is 0
    // or 1 unless the loop was started twice.
    int MusicLoops() const { return static_cast<int>(sound->loopingAudioSources().size()); }
    void Open() {
        popups->Show("settings");
        Frames(3);
    }

    // Lives as long as the fixture, so its counts add up over all openings within one test.
    LinkwellTest::HooksRecorder hooks;
    SoundManager* sound = nullptr;
    Hollowpine::PopupManager* popups = nullptr;
    SettingsPopup* popup = nullptr;
    GameObject* music = nullptr;
    GameObject* effects = nullptr;
    GameObject* consentRow = nullptr;
};

// Bringing the controls in line with the sound manager on opening must not act like a press; if it
// did, the music would be switched back on and a loop would start.
TEST_F(SettingsPopupTest, OpeningWithMusicOffShowsItOffAndStartsNothing) {
    sound->SetSoundTypeOnOff(SoundType::Music, false);
    ASSERT_EQ(MusicLoops(), 0);
    Open();
    EXPECT_EQ(popup->musicImg->sprite, "icon/music-off");
    EXPECT_EQ(popup->soundImg->sprite, "icon/sound-on");
    EXPECT_FALSE(popup->musicSwitch->IsOn);
    EXPECT_TRUE(popup->soundSwitch->IsOn);
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_EQ(MusicLoops(), 0);
    EXPECT_EQ(hooks.settingsOpened, 1);
}

TEST_F(SettingsPopupTest, TappingMusicTwiceStopsAndRestartsItAndClosingReportsTheSwitches) {
    Open();
    ASSERT_EQ(MusicLoops(), 1);
    Tap(*music);
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_EQ(MusicLoops(), 0);
    EXPECT_EQ(popup->musicImg->sprite, "icon/music-off");
    EXPECT_FALSE(popup->musicSwitch->IsOn);
    Tap(*music);
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_EQ(MusicLoops(), 1);
    Tap(*effects);
    EXPECT_FALSE(sound->IsSoundEffectsOn());

    // The report carries the state at closing, not each change: music was tapped twice and is on
    // again, effects once and is off.
    popups->CloseActivePopup();
    ASSERT_EQ(hooks.settingsApplied.size(), 1u);
    EXPECT_TRUE(hooks.settingsApplied[0].music);
    EXPECT_FALSE(hooks.settingsApplied[0].sounds);
}

TEST_F(SettingsPopupTest, ReopenedItShowsTheSoundAsItIsNow) {
    Open();
    // Hidden while the switch changes, so the right icon later can only come from a refresh on
    // opening.
    popup->Hide(true);
    Frames(3);
    sound->SetSoundTypeOnOff(SoundType::SoundEffect, false);  // switched elsewhere
    Open();
    EXPECT_EQ(popup->soundImg->sprite, "icon/sound-off");
    EXPECT_FALSE(popup->soundSwitch->IsOn);
    EXPECT_EQ(hooks.settingsOpened, 2);
}

TEST_F(SettingsPopupTest, VersionLine) {
    Open();
    EXPECT_EQ(popup->_versionText->text, "Version: " + Engine::Application::version() + " (22)");
    // Called directly because the running popup only shows the form with brackets.
    EXPECT_EQ(SettingsPopup::VersionLine("1.4.0", ""), "Version: 1.4.0");
}

// The row's visibility is decided when the popup opens, which is why the popup is hidden and shown
// again after the hook's answer changes.
TEST_F(SettingsPopupTest, ConsentSwitchShowsOnlyWhenThereAreAdsToConsentTo) {
    Open();
    EXPECT_FALSE(consentRow->activeSelf());
    popup->Hide(true);
    Frames(3);

    // A stored "no" is different from no answer at all: it makes the row appear, with its button
    // off.
    hooks.consent = false;
    Open();
    EXPECT_TRUE(consentRow->activeSelf());
    EXPECT_FALSE(popup->AdConsentBtn->IsOn);
    // A tap has to reach both the hook and the slider, and a second tap has to take the consent
    // back.
    Tap(*consentRow);
    EXPECT_EQ(hooks.consent, true);
    EXPECT_TRUE(popup->adConsentSwitch->IsOn);
    Tap(*consentRow);
    EXPECT_EQ(hooks.consent, false);
}

}  // namespace
