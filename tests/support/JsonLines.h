#pragma once
// Reading the analytics services' JSON-lines files in tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonNode.h"

namespace LinkwellTest {

/// The raw lines of a text file (none when it does not exist).
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// Every line parsed; a line that is not a JSON object fails the test.
inline std::vector<Platform::JsonNode> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<Platform::JsonNode> nodes;
    for (const std::string& line : ReadLines(file)) {
        std::optional<Platform::JsonNode> node = Platform::JsonNode::Parse(line);
        EXPECT_TRUE(node && node->IsObject()) << file << ": not a JSON object: " << line;
        if (node) nodes.push_back(*node);
    }
    return nodes;
}

/// The lines whose "type" is `type` (and, when given, whose "name" is `name`).
inline std::vector<Platform::JsonNode> LinesOf(const std::vector<Platform::JsonNode>& lines,
                                               const std::string& type,
                                               const std::string& name = {}) {
    std::vector<Platform::JsonNode> found;
    for (const Platform::JsonNode& line : lines)
        if (line["type"].AsString() == type && (name.empty() || line["name"].AsString() == name))
            found.push_back(line);
    return found;
}

/// The whole text of a file ("" when it cannot be read).
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace LinkwellTest
