/*
 * Runs the save manager against a real file in the fixture's data folder and checks the exact text
 * it leaves there. Saveables register with the manager and at once ask for their section; on
 * pause, on shutdown or on a direct Save the manager gathers the sections and writes one JSON
 * object, keyed by save id. Much of the file is about what must survive: the old file when a save
 * fails, the section of a saveable that is already gone, and an unreadable file, which is kept
 * aside. Order matters throughout, since the file is read at most once per run and sections are
 * written in order of registration.
 */
#include "framework/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "FileSizeLimit.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/SoundManager.h"

namespace {

using Engine::GameObject;
using Hollowpine::JsonObject;
using Hollowpine::SaveManager;
using Hollowpine::SoundManager;
using LinkwellTest::LogCapture;
namespace fs = std::filesystem;

// A saveable with a settable id and section; it registers and loads as every saveable does.
class Section : public Engine::Component, public Hollowpine::ISaveable {
public:
    std::string id = "section";
    JsonObject state;
    // Makes Save throw, to see what the manager does with a saveable that cannot give its state.
    bool failOnSave = false;
    // When false, the object vanishes without telling the manager, which then has to notice by
    // itself.
    bool unregisterOnDestroy = true;
    Platform::JsonNode loaded;

    std::string SaveId() const override { return id; }
    JsonObject Save() override {
        if (failOnSave) throw std::runtime_error("no state");
        return state;
    }
    // Registers first and then loads. What was found is kept in loaded and not copied into state,
    // so tests can tell the section read from the one to be written.
    void Join() {
        SaveManager::Instance()->Register(*this);
        loaded = SaveManager::Instance()->LoadSave(*this);
    }
    void OnDestroy() override {
        // On shutdown the manager may be destroyed before this object, so Instance is asked for
        // only if there still is one.
        if (unregisterOnDestroy && SaveManager::Exists())
            SaveManager::Instance()->Unregister(*this);
    }
};

class SaveManagerTest : public LinkwellTest::EngineTest {
protected:
    std::string SavePath() const { return data.str() + "/save.json"; }

    SaveManager& AddSaveManager() {
        return GameObject::Create("SaveManager").AddComponent<SaveManager>();
    }
    Section& AddSection(const std::string& id, JsonObject state = {}) {
        auto& section = GameObject::Create(id).AddComponent<Section>();
        // Id and state are filled in before Join, since registering and loading both go by SaveId;
        // until here the component has its default id "section".
        section.id = id;
        section.state = std::move(state);
        section.Join();
        return section;
    }
    SoundManager& AddSoundManager() {
        return GameObject::Create("SoundManager").AddComponent<SoundManager>();
    }

    void WriteSave(const std::string& text) const { WriteFile(SavePath(), text); }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string ReadSave() const {
        return Engine::Files::ReadAllText(SavePath()).value_or("<none>");
    }

    // Temporaries of writes in the data folder.
    std::vector<std::string> Temporaries() const {
        // Looks for ".tmp" anywhere in the name, because more follows it, as in
        // "save.json.tmp-99999-0".
        std::vector<std::string> found;
        for (auto& entry : fs::directory_iterator(data.path()))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(entry.path().filename().string());
        return found;
    }

    // Files of the data folder whose name starts with "save.json.unreadable-".
    std::vector<fs::path> AsideCopies() const {
        std::vector<fs::path> found;
        // rfind with position 0 can match only at the start of the name, so the result is 0
        // exactly when the prefix is there.
        for (auto& entry : fs::directory_iterator(data.path()))
            if (entry.path().filename().string().rfind("save.json.unreadable-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(SaveManagerTest, FirstStartWithoutFileLogsThePathOnceAndStartsFromDefaults) {
    LogCapture log;
    AddSaveManager();
    auto& sound = AddSoundManager();
    // Several frames, so that a path logged anew on each frame would show up as a count above 1.
    Frames(3);

    EXPECT_EQ(log.Count("Save file path: " + SavePath()), 1);
    EXPECT_EQ(log.CountContaining("[SaveManager]"), 0);
    // A section that does not exist comes back as a "nothing" node, which is how the sound manager
    // knows to keep its defaults.
    EXPECT_TRUE(SaveManager::Instance()->LoadSave("sound_manager").IsNothing());
    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_TRUE(sound.IsSoundEffectsOn());
    // Nothing is written before the first pause.
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveManagerTest, WritesTheSoundSectionAsOneCompactLine) {
    AddSaveManager();
    auto& sound = AddSoundManager();
    Frames(1);
    sound.SetSoundTypeOnOff(Hollowpine::SoundType::SoundEffect, false);
    // Pausing is what causes the write; the test does not call Save itself.
    headless->Pause();
    Frames(1);
    EXPECT_EQ(ReadSave(), R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})");
}

TEST_F(SaveManagerTest, SectionsFollowRegistrationOrder) {
    // The order game, sound, analytics is neither alphabetical nor the reverse, so a sorted map in
    // the manager would fail the comparison.
    AddSaveManager();
    AddSection("game", JsonObject{{"star_amount", 3},
                                  {"ads_unlocked_packs", Hollowpine::JsonArray{"a b", "c"}}});
    AddSoundManager();
    AddSection("analytics_manager", JsonObject{{"is_first_launch", false}});
    Frames(1);
    ASSERT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"star_amount":3,"ads_unlocked_packs":["a b","c"]},)"
                          R"("sound_manager":{"is_music_on":true,"is_sound_effects_on":true},)"
                          R"("analytics_manager":{"is_first_launch":false}})");
}

TEST_F(SaveManagerTest, PauseWritesResumeDoesNot) {
    AddSaveManager();
    auto& game = AddSection("game", JsonObject{{"moves", 1}});
    Frames(1);

    headless->Pause();
    Frames(1);
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":1}})");

    // Changed before the resume, so a write on resume would put 2 into the file; 1 must still be
    // there until the next pause.
    game.state = JsonObject{{"moves", 2}};
    headless->Resume();
    Frames(1);
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":1}})");

    headless->Pause();
    Frames(1);
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":2}})");
}

TEST_F(SaveManagerTest, WritesWhenTheGameCloses) {
    AddSaveManager();
    auto& game = AddSection("game", JsonObject{{"moves", 1}});
    Frames(1);
    game.state = JsonObject{{"moves", 7}};
    // No pause comes first, so the new value can reach the file only through the shutdown itself.
    runtime->Shutdown();
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":7}})");
}

TEST_F(SaveManagerTest, ReadsTheFileOnceAndHandsEachSaveableItsSection) {
    auto& manager = AddSaveManager();
    // No file: nothing is remembered, so a file that appears later is still found.
    EXPECT_TRUE(manager.LoadSave("game").IsNothing());
    // Written after the first LoadSave found no file. Had the manager remembered that miss, the
    // sections below would come back empty.
    WriteSave(R"({"game":{"moves":4},"sound_manager":{"is_music_on":false}})");

    auto& game = AddSection("game");
    EXPECT_EQ(game.loaded["moves"].AsInt(), 4);
    auto& sound = AddSoundManager();
    // Off because the file says so; the default would be on.
    EXPECT_FALSE(sound.IsMusicOn());
    // The section exists, its missing key reads as off.
    EXPECT_FALSE(sound.IsSoundEffectsOn());
    EXPECT_TRUE(manager.LoadSave("analytics_manager").IsNothing());

    // Read at most once per run: a save, or a change on disk, does not refresh it.
    game.state = JsonObject{{"moves", 9}};
    ASSERT_TRUE(manager.Save());
    // Three values keep the sources apart: 4 was read at first, 9 was just saved and 5 now lies on
    // disk. LoadSave must still answer 4.
    WriteSave(R"({"game":{"moves":5}})");
    EXPECT_EQ(manager.LoadSave("game")["moves"].AsInt(), 4);
}

TEST_F(SaveManagerTest, DuplicateSaveIdLeavesTheOldFileIntact) {
    auto& manager = AddSaveManager();
    AddSection("game", JsonObject{{"moves", 1}});
    ASSERT_TRUE(manager.Save());
    // Compared as a whole later, so even a partial rewrite of the file would be noticed.
    const std::string before = ReadSave();

    // A second live saveable under the same id. The manager cannot tell which section should
    // count, so Save refuses as a whole and writes neither.
    AddSection("game", JsonObject{{"moves", 2}});
    LogCapture log;
    EXPECT_FALSE(manager.Save());
    EXPECT_EQ(ReadSave(), before);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
    // The message has to name the id, or nobody could find the two saveables from the log.
    EXPECT_NE(log.entries[0].message.find("\"game\""), std::string::npos);
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(SaveManagerTest, SaveableThatFailsLeavesTheOldFileIntact) {
    auto& manager = AddSaveManager();
    auto& game = AddSection("game", JsonObject{{"moves", 1}});
    ASSERT_TRUE(manager.Save());
    // The same saveable worked a moment ago. Its exception must not leave Save; it becomes a false
    // result and a log entry that carries the exception's text.
    game.failOnSave = true;
    LogCapture log;
    EXPECT_FALSE(manager.Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":1}})");
    EXPECT_EQ(log.CountContaining("[SaveManager] Saving \"game\" failed (no state)"), 1);
}

TEST_F(SaveManagerTest, NothingRegisteredWritesNothing) {
    WriteSave(R"({"game":{"moves":3}})");
    auto& manager = AddSaveManager();
    // Writing here would replace the player's file with an empty object, so Save reports false.
    // The pause and the shutdown below must hold back in the same way.
    EXPECT_FALSE(manager.Save());
    headless->Pause();
    Frames(1);
    runtime->Shutdown();
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":3}})");
}

TEST_F(SaveManagerTest, FailedWriteKeepsTheOldFileAndNamesThePath) {
    WriteSave(R"({"game":{"moves":3}})");
    auto& manager = AddSaveManager();
    AddSection("game", JsonObject{{"moves", 4}});
    LogCapture log;
    {
        // The limit lasts for this block, so reading the file back and the other checks run
        // without it.
        LinkwellTest::FileSizeLimit fullDisk(8);
        EXPECT_FALSE(manager.Save());
    }
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":3}})");
    // The write that failed must also clear away the temporary it had begun.
    EXPECT_TRUE(Temporaries().empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
    // Compares the start of the message only; what follows the colon is the reason for the
    // failure, which is not pinned down here.
    EXPECT_EQ(log.entries[0].message.rfind(
                  "[SaveManager] Could not write the save file " + SavePath() + ": ", 0),
              0u)
        << log.entries[0].message;
}

TEST_F(SaveManagerTest, CreatesAMissingDataFolder) {
    // The folder goes away before the manager is added, so the save has to create it again before
    // it can write.
    fs::remove_all(data.path());
    auto& manager = AddSaveManager();
    AddSection("game", JsonObject{{"moves", 1}});
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":1}})");
}

TEST_F(SaveManagerTest, SaveablesDestroyedBeforeTheManagerKeepTheirSections) {
    WriteSave(R"({"game":{"moves":4},"sound_manager":{"is_music_on":false}})");
    auto& manager = AddSaveManager();
    auto& game = AddSection("game");
    auto& sound = AddSoundManager();
    Frames(1);
    // Changed after the last save, then gone before the manager writes again.
    game.state = JsonObject{{"moves", 5}};
    // Neither this change nor the one to game has been written yet. The manager must therefore
    // collect each section when its saveable unregisters, as there is nobody left to ask at
    // shutdown.
    sound.SetSoundTypeOnOff(Hollowpine::SoundType::SoundEffect, false);
    Engine::Destroy(game.gameObject());
    Engine::Destroy(sound.gameObject());
    Frames(1);

    // No saveable is left in the list, yet the shutdown still writes both sections. An empty list
    // alone must not be taken for "nothing to save".
    EXPECT_TRUE(manager.Saveables().empty());
    runtime->Shutdown();
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":5},)"
                          R"("sound_manager":{"is_music_on":false,"is_sound_effects_on":false}})");
}

TEST_F(SaveManagerTest, SaveableGoneUnannouncedKeepsTheSectionLastWrittenForIt) {
    auto& manager = AddSaveManager();
    auto& game = AddSection("game", JsonObject{{"moves", 1}});
    AddSection("other", JsonObject{{"x", 1}});
    ASSERT_TRUE(manager.Save());
    // Changed after that save, and destroyed without unregistering: the change is lost, the
    // section is not.
    game.unregisterOnDestroy = false;
    game.state = JsonObject{{"moves", 2}};
    Engine::Destroy(game.gameObject());
    Frames(1);
    // The new value 2 went with the object. The section keeps 1 and its place before "other"
    // instead of disappearing from the file.
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"moves":1},"other":{"x":1}})");
}

TEST_F(SaveManagerTest, SaveableGoneUnannouncedBeforeAnySaveKeepsWhatTheFileHeld) {
    // Holds nested lists and objects, a boolean, an empty list and a negative number, as the
    // section has to pass from the parsed file back into text unchanged.
    WriteSave(R"({"game":{"from":"file","list":[1,true,"x",{"deep":[]}],"n":-3}})");
    auto& manager = AddSaveManager();
    auto& game = AddSection("game", JsonObject{{"from", "memory"}});
    AddSoundManager();
    // The saveable's own state, "memory", was never written, so the section as read from the file
    // is the best the manager has.
    game.unregisterOnDestroy = false;
    Engine::Destroy(game.gameObject());
    Frames(1);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"from":"file","list":[1,true,"x",{"deep":[]}],"n":-3},)"
                          R"("sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})");
}

TEST_F(SaveManagerTest, NewSaveableUnderAGoneOnesIdTakesItsSectionOver) {
    auto& manager = AddSaveManager();
    auto& first = AddSection("game", JsonObject{{"moves", 1}});
    AddSection("other", JsonObject{{"x", 1}});
    Engine::Destroy(first.gameObject());
    Frames(1);
    // Registered after "other", so the section moves behind it: the place in the file follows the
    // new registration, and the section left by the first saveable must not appear beside it.
    auto& second = AddSection("game", JsonObject{{"moves", 2}});
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(ReadSave(), R"({"other":{"x":1},"game":{"moves":2}})");

    // Gone too: it leaves its own section, not its predecessor's.
    second.state = JsonObject{{"moves", 3}};
    Engine::Destroy(second.gameObject());
    Frames(1);
    ASSERT_TRUE(manager.Save());
    // 3 is the value the second saveable left behind; a 1 here would mean that the first one's
    // section had come back.
    EXPECT_EQ(ReadSave(), R"({"other":{"x":1},"game":{"moves":3}})");
    // "other" is the one saveable still registered; the kept section does not count as one.
    EXPECT_EQ(manager.Saveables().size(), 1u);
}

TEST_F(SaveManagerTest, BrokenTextInOneSectionCostsNoSectionItsSave) {
    // A pack id that is not UTF-8 (cut mid-character, or Latin-1) must not make the whole file
    // unreadable at the next start.
    AddSaveManager();
    // Broken bytes stand both in values and in a key, since either would spoil the file.
    AddSection("game",
               JsonObject{{"ads_unlocked_packs", Hollowpine::JsonArray{"caf\xE9", "\xE6\x97"}},
                          {"pack\xFF", 1}});
    auto& sound = AddSoundManager();
    Frames(1);
    sound.SetSoundTypeOnOff(Hollowpine::SoundType::Music, false);
    runtime->Shutdown();

    // Starts a second run over the same data folder, so what follows is read from the file and not
    // from memory.
    Boot();
    LogCapture log;
    AddSaveManager();
    auto& game = AddSection("game");
    auto& reloaded = AddSoundManager();
    EXPECT_EQ(log.CountContaining("could not be read"), 0);
    EXPECT_FALSE(reloaded.IsMusicOn());
    // The replacement character U+FFFD in UTF-8, which takes the place of bytes that do not form a
    // character.
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(game.loaded["ads_unlocked_packs"][0].AsString(), "caf" + fffd);
    // The two bytes of the cut character become one replacement character together, not one each.
    EXPECT_EQ(game.loaded["ads_unlocked_packs"][1].AsString(), fffd);
    EXPECT_EQ(game.loaded["pack" + fffd].AsInt(), 1);
    EXPECT_TRUE(AsideCopies().empty());
}

TEST_F(SaveManagerTest, StaleTemporaryFileFromACrashIsIgnored) {
    // The game was killed after writing its temporary and before renaming it.
    WriteSave(R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})");
    // The leftover is itself cut off in the middle, so reading it in place of save.json would lose
    // the settings.
    WriteFile(SavePath() + ".tmp-99999-0", R"({"sound_manager":{"is_mus)");
    LogCapture log;
    AddSaveManager();
    auto& sound = AddSoundManager();
    EXPECT_FALSE(sound.IsMusicOn());
    EXPECT_TRUE(sound.IsSoundEffectsOn());
    EXPECT_EQ(log.CountContaining("[SaveManager]"), 0);

    sound.SetSoundTypeOnOff(Hollowpine::SoundType::SoundEffect, false);
    headless->Pause();
    Frames(1);
    EXPECT_EQ(ReadSave(), R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false}})");
    // The stale file is left where it was, and it is the only one: the temporary of the save just
    // made is gone.
    EXPECT_EQ(Temporaries(), std::vector<std::string>{"save.json.tmp-99999-0"});
    EXPECT_TRUE(AsideCopies().empty());
}

// One kind of file content that cannot be used as a save; the name labels the test.
struct UnreadableCase {
    const char* name;
    const char* text;
};
// gtest finds this overload through the parameter's type and prints the case by name in its
// messages; otherwise it would fall back on dumping the struct's bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the save manager fixture, so the cases below can use the same helpers.
class UnreadableSaveTest : public SaveManagerTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, StartsFromDefaultsAndKeepsTheFileAside) {
    const std::string original = GetParam().text;
    WriteSave(original);
    LogCapture log;
    auto& manager = AddSaveManager();
    auto& sound = AddSoundManager();
    // A second saveable asks for its section after the file was already found unreadable. It must
    // get nothing as well, without a second copy or a second warning.
    auto& game = AddSection("game", JsonObject{{"moves", 1}});

    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_TRUE(sound.IsSoundEffectsOn());
    EXPECT_TRUE(game.loaded.IsNothing());

    const std::vector<fs::path> copies = AsideCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Engine::Files::ReadAllText(copies[0].string()), original);
    // One warning naming both paths, even though two saveables asked.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
    // The copy's path begins with the save path, so the space after it makes sure that the save
    // path itself is named too.
    EXPECT_NE(log.entries[0].message.find(SavePath() + " "), std::string::npos);
    EXPECT_NE(log.entries[0].message.find(copies[0].string()), std::string::npos);

    // The next save writes a fresh file; the copy stays as it was.
    ASSERT_TRUE(manager.Save());
    // The sound manager registered first and so comes first in the fresh file.
    EXPECT_EQ(ReadSave(), R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true},)"
                          R"("game":{"moves":1}})");
    EXPECT_EQ(AsideCopies().size(), 1u);
    EXPECT_EQ(Engine::Files::ReadAllText(copies[0].string()), original);
}

// Covers text that stops midway, no text at all, valid JSON that is not an object (a list, a
// string and null) and a complete object with a brace too many. The last function turns the case
// names into test names, so they must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(UnreadableCase{"Truncated", R"({"sound_manager":{"is_music_on":fal)"},
                      UnreadableCase{"Empty", ""},
                      UnreadableCase{"ArrayNotObject", R"([{"sound_manager":{}}])"},
                      UnreadableCase{"TextNotObject", R"("sound_manager")"},
                      UnreadableCase{"Null", "null"},
                      UnreadableCase{"TrailingGarbage", R"({"game":{}}}})"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

}  // namespace
