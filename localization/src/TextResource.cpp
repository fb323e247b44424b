/*
 * Loads the .csv files that lie directly in a folder, without descending into subfolders, as pairs
 * of file name and full text. Paths are collected first and read afterwards, and a file that
 * cannot be opened ends the whole load with an exception.
 */
#include "localization/TextResource.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Hollowpine {
namespace {

bool IsSheetFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Folds ASCII letters only, so ".CSV" matches whatever the process locale is.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension == ".csv";
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Cleared so that a value left by an earlier call is not reported as the cause; if the open
    // sets none, a general I/O error stands in.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        const int error = errno != 0 ? errno : static_cast<int>(std::errc::io_error);
        throw std::filesystem::filesystem_error("cannot open translation sheet", path,
                                                std::error_code(error, std::generic_category()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw std::filesystem::filesystem_error("cannot read translation sheet", path,
                                                std::make_error_code(std::errc::io_error));
    }
    return text.str();
}

}  // namespace

std::vector<TextResource> ReadSheetFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && IsSheetFile(entry.path())) sheets.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the result the same between runs
    // and platforms.
    std::sort(sheets.begin(), sheets.end());

    std::vector<TextResource> resources;
    resources.reserve(sheets.size());
    for (const auto& path : sheets) {
        resources.push_back({path.filename().string(), ReadWholeFile(path)});
    }
    return resources;
}

}  // namespace Hollowpine
