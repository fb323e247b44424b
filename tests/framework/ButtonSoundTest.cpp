/*
 * Checks that clicking a UI button makes the sound component on the same object play its clip
 * through the sound manager. Each test builds an event system, a canvas and a button, runs a frame
 * so the components can start, and then drives the pointer through the headless platform. A played
 * sound is seen as a child object under the sound manager, so the tests count children and inspect
 * no audio.
 */
#include "framework/ButtonSound.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/SoundManager.h"

namespace {

using Engine::GameObject;
using Hollowpine::ButtonSound;
using Hollowpine::SoundManager;
using Hollowpine::SoundType;
using LinkwellTest::LogCapture;

class ButtonSoundTest : public LinkwellTest::EngineTest {
protected:
    // A 200 x 200 button in the middle of the screen that plays "button-click".
    void CreateButton(bool soundFirst = false) {
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        buttonObject = &GameObject::Create("PlayButton", &canvas);
        buttonObject->rectTransform().sizeDelta = {200.0f, 200.0f};
        buttonObject->AddComponent<Engine::Image>();
        // On this path the button component does not exist yet when the sound component is added,
        // so the sound must look for it later.
        if (soundFirst) buttonObject->AddComponent<ButtonSound>().soundId = "button-click";
        buttonObject->AddComponent<Engine::Button>();
        if (!soundFirst) buttonObject->AddComponent<ButtonSound>().soundId = "button-click";
    }
    SoundManager& CreateSoundManager() {
        soundObject = &GameObject::Create("SoundManager");
        auto& sound = soundObject->AddComponent<SoundManager>();
        sound.soundInfos = {{"button-click", Engine::AudioClip::Silent("click", 0.05),
                             SoundType::SoundEffect, false, 1.0f}};
        return sound;
    }
    void Click() {
        // (540, 960) is the centre of the 1080 x 1920 display, so it hits the button, which spans
        // 440 to 640 by 860 to 1060. Press and release each get a frame of their own.
        headless->PointerDown(540.0f, 960.0f);
        Frames(1);
        headless->PointerUp(540.0f, 960.0f);
        Frames(1);
    }
    // Gives 0 when no sound manager was created, instead of reading through a null pointer.
    int Clicks() const { return soundObject ? soundObject->childCount() : 0; }

    GameObject* buttonObject = nullptr;
    GameObject* soundObject = nullptr;
};

TEST_F(ButtonSoundTest, ClickPlaysTheSound) {
    CreateSoundManager();
    LogCapture log;
    CreateButton();
    Frames(1);
    Click();
    ASSERT_EQ(Clicks(), 1);
    EXPECT_EQ(soundObject->GetChild(0).name(), "sound_button-click");
    // A press that leaves the button is no click.
    headless->PointerDown(540.0f, 960.0f);
    Frames(1);
    // (20, 20) is far outside the button, so the count stays at the 1 left by the first click.
    headless->PointerUp(20.0f, 20.0f);
    Frames(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ButtonSoundTest, ButtonAddedAfterTheSoundIsFoundAtTheFirstFrame) {
    CreateSoundManager();
    CreateButton(/*soundFirst=*/true);
    Frames(1);
    Click();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonSoundTest, SilentWithoutASoundManager) {
    CreateButton();
    Frames(1);
    LogCapture log;
    Click();
    // Calling the method directly covers the missing manager without relying on the pointer path.
    buttonObject->GetComponent<ButtonSound>()->PlaySound();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ButtonSoundTest, RemovedSoundNoLongerListens) {
    CreateSoundManager();
    CreateButton();
    Frames(1);
    Engine::Destroy(*buttonObject->GetComponent<ButtonSound>());
    Frames(1);
    Click();
    EXPECT_EQ(Clicks(), 0);
    // A count of 0 shows that the component took its listener off the button, not merely that it
    // stayed quiet.
    EXPECT_EQ(buttonObject->GetComponent<Engine::Button>()->onClick.listenerCount(), 0);
}

TEST_F(ButtonSoundTest, UnknownIdLogsTheSoundManagersError) {
    CreateSoundManager();
    CreateButton();
    // The id is changed after the component was added, and the click must use the new one.
    buttonObject->GetComponent<ButtonSound>()->soundId = "missing";
    Frames(1);
    LogCapture log;
    Click();
    EXPECT_EQ(log.Count("[SoundManager] There is no Sound Info with the given id: missing"), 1);
    EXPECT_EQ(Clicks(), 0);
}

}  // namespace
