#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localization/TextResource.h"

namespace Hollowpine {

// The per-language tables of key → text read from translation sheets.
//
// Sheet format: the text is split into lines at line feeds and empty lines are dropped. The
// first line is the header: the key column's label, then one language name per column. Every
// further line is an entry: its key, then its text for each language of the header. Cells are
// separated by commas and trimmed of surrounding white space. A stretch from a double quote,
// over at least one character, to the next double quote keeps its commas and line breaks
// (the quotes themselves are dropped; there is no escaped quote). In a cell, "[Newline]" and
// "[newline]" stand for a line break and "[comma]" for a comma.
class TranslationSheet {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // Adds the entries of one sheet. A key already present for a language (from this or an
    // earlier sheet), or an entry line with fewer cells than the header, stops the reading
    // with a TranslationSheetError; the entries before that line stay.
    void Read(const TextResource& resource);

    bool Empty() const { return languages.empty(); }
    bool HasLanguage(const std::string& language) const;
    // The text, or nullptr when the language or the key is missing.
    const std::string* Find(const std::string& language, const std::string& key) const;
    // The language's table, or nullptr.
    const Table* Language(const std::string& language) const;
    std::vector<std::string> Languages() const;

private:
    std::map<std::string, Table, std::less<>> languages;
};

}  // namespace Hollowpine
