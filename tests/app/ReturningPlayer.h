#pragma once
// A data folder as a player leaves it after the first start: the question about personalised ads
// has been answered (no), so the gallery starts without it covering the screen. Tests of the
// gallery that are not about that question start from here.

#include <filesystem>
#include <string>

namespace LinkwellTest {

/// Puts the save file of a player who declined personalised ads into `dataDir` (made if needed).
inline void AnsweredAdConsent(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    std::filesystem::copy_file(
        std::filesystem::path(LINKWELL_TEST_FIXTURES_DIR) / "saves" / "ad_consent_declined.json",
        dataDir / "save.json", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace LinkwellTest
