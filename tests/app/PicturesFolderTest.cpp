// Where the shared picture goes: the pictures folder the environment or the desktop's
// user-dirs.dirs names, and only names the game made itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "PicturesFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PicturesFolder, ReadsTheDesktopsUserDirs) {
    struct Case {
        const char* text;
        std::optional<std::string> folder;
    };
    // The first two cases give a folder: "$HOME" is replaced by the home passed in, and an
    // absolute path is kept as it stands. The others must give none: a relative path, one with
    // "..", a missing closing quote, another folder's key, an empty text.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"photos\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/../../etc\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Linkwell::PicturesFolderInUserDirs(c.text, "/home/ana"), c.folder);
    }
    // The same form of line is accepted above with a home, so only the empty home can cause this
    // refusal.
    EXPECT_EQ(Linkwell::PicturesFolderInUserDirs("XDG_PICTURES_DIR=\"$HOME/P\"\n", ""),
              std::nullopt)
        << "no home folder to start from";
}

TEST(PicturesFolder, SavesIntoTheFolderTheEnvironmentNamesAndRefusesOtherNames) {
    LinkwellTest::TempDir dir;
    // Nothing here creates these two nested folders, so saving has to make both. The 1 passed to
    // setenv replaces a value already in the environment.
    const fs::path folder = dir.path() / "my pictures" / "linkwell";
    ::setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    EXPECT_EQ(Linkwell::PicturesFolder(), folder.string());

    std::string error;
    const auto where = Linkwell::SavePicture("daily-2026-12-25.png", {1, 2, 3}, error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(where) << error;
    EXPECT_EQ(*where, (folder / "daily-2026-12-25.png").string());
    EXPECT_EQ(fs::file_size(*where), 3u) << "the folder is made when missing";

    for (const char* bad : {"../escape.png", ".hidden.png", "a/b.png", "", "x y.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Linkwell::SavePicture(bad, {1}, error));
    }
    // One entry means that no refused name left a file or a subfolder "a". The iterator does not
    // look above the folder, so "../escape.png" needs its own check.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(dir.path() / "my pictures" / "escape.png"));
}

}  // namespace
