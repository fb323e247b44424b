// The hint store: its header says "Out Of Hints" at 0 and "Store" otherwise, and its texts follow
// the hint count while it is open.

#include <gtest/gtest.h>

#include <string>

#include "MenuScreensSupport.h"

namespace {

using namespace LinkwellTest;

class StorePopupTest : public MenuScreensTest {};

TEST_F(StorePopupTest, TheHeaderAndTheCountFollowTheHints) {
    Open();
    game->SetHintAmount(0);
    popups->Show("not_enough_hints");
    Seconds(0.4f);
    Engine::GameObject& store = Object("StorePopup");
    EXPECT_EQ(TextOf(store, "StoreTitle"), "Out Of Hints");
    EXPECT_EQ(TextOf(store, "StoreMessage"), "Hints left: 0. Watch a short video to get more!");
    game->GiveHints(3);
    EXPECT_EQ(TextOf(store, "StoreTitle"), "Store");
    EXPECT_EQ(TextOf(store, "StoreMessage"), "Hints left: 3. Watch a short video to get more!");
    Tap("StoreClose");
    Seconds(0.4f);
    EXPECT_TRUE(popups->ActivePopups().empty());
}

TEST_F(StorePopupTest, TheStoreSpeaksThePlayersLanguage) {
    Open(nullptr, "Japanese");
    game->SetHintAmount(0);
    popups->Show("not_enough_hints");
    Seconds(0.4f);
    EXPECT_EQ(TextOf(Object("StorePopup"), "StoreTitle"), "ヒントがありません");
}

}  // namespace
