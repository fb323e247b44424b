/*
 * Turns CSV text into one table of key to text per language and answers lookups in those tables.
 * Read cuts a resource into lines and then cells: quoted commas and line breaks travel as markers
 * through the splitting and become characters again only once the cells are separate. The first
 * line that is kept names the languages, and each later one supplies a key and its texts.
 * Resources read one after another add to the same tables, so a key may occur only once per
 * language across all of them.
 */
#include "localization/TranslationSheet.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <set>

#include "localization/LocalizationError.h"

namespace Hollowpine {
namespace {

struct SheetLine {
    int number;  // 1-based line of the resource where the entry starts
    std::string text;
};

// Splits at line feeds outside quoted stretches. Inside a stretch, commas and line breaks are
// kept as markers, so that the cell split below leaves them in the text.
std::vector<SheetLine> SplitLines(const std::string& text) {
    std::vector<SheetLine> lines;
    std::string current;
    int lineNumber = 1;
    int startLine = 1;
    auto endLine = [&] {
        // An empty line, or the carriage return left of an empty line of a CRLF file, is dropped.
        if (!current.empty() && current != "\r") lines.push_back({startLine, current});
        current.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // A stretch holds at least one character, so its closing quote is 2 or more on.
            const std::size_t close = text.find('"', i + 2);
            // Without a closing quote, the quote falls through and is kept as an ordinary
            // character.
            if (close != std::string::npos) {
                for (std::size_t k = i + 1; k < close; ++k) {
                    const char d = text[k];
                    if (d == '"') continue;
                    if (d == ',') {
                        current += "[comma]";
                    } else if (d == '\n') {
                        current += "[newline]";
                        ++lineNumber;
                    } else if (d == '\r' && k + 1 < close && text[k + 1] == '\n') {
                        continue;  // a CRLF line break inside the text is one line break
                    } else {
                        current += d;
                    }
                }
                i = close + 1;
                continue;
            }
        }
        if (c == '\n') {
            endLine();
            ++lineNumber;
            startLine = lineNumber;
        } else {
            current += c;
        }
        ++i;
    }
    // The last line may end without a line feed.
    endLine();
    return lines;
}

// Works on whole code points from both ends, so multi-byte blanks such as U+3000 go too, as does
// the carriage return a CRLF file leaves in the last cell. A malformed byte decodes as negative
// and stops the trimming there.
std::string_view TrimWhiteSpace(std::string_view cell) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(cell.data());
    const auto length = static_cast<int32_t>(cell.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    int32_t end = length;
    // Stops at begin, so a cell of nothing but blanks becomes empty.
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, begin, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return cell.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// Markers typed directly into a sheet are converted as well, but only in the exact spellings
// below; "[Comma]" stays as text.
std::string ReplaceMarkers(std::string_view cell) {
    static constexpr std::string_view kNewline = "[Newline]";
    static constexpr std::string_view kNewlineLower = "[newline]";
    static constexpr std::string_view kComma = "[comma]";
    std::string out;
    out.reserve(cell.size());
    std::size_t i = 0;
    while (i < cell.size()) {
        const std::string_view rest = cell.substr(i);
        if (cell[i] == '[') {
            if (rest.starts_with(kNewline) || rest.starts_with(kNewlineLower)) {
                out += '\n';
                // Both newline spellings have the same length, so one size serves for either.
                i += kNewline.size();
                continue;
            }
            if (rest.starts_with(kComma)) {
                out += ',';
                i += kComma.size();
                continue;
            }
        }
        out += cell[i];
        ++i;
    }
    return out;
}

// Gives at least one cell, and a trailing comma adds an empty one: "a,b," has three.
std::vector<std::string> SplitCells(const std::string& line, bool replaceMarkers) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view raw = std::string_view(line).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        // Trimming comes before marker replacement, so a quoted line break at the edge of a cell
        // survives: "[newline]Hi" is left alone here and then becomes a line break followed by
        // "Hi".
        const std::string_view trimmed = TrimWhiteSpace(raw);
        cells.push_back(replaceMarkers ? ReplaceMarkers(trimmed) : std::string(trimmed));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return cells;
}

}  // namespace

void TranslationSheet::Read(const TextResource& resource) {
    const std::vector<SheetLine> lines = SplitLines(resource.text);
    if (lines.empty()) return;

    const std::vector<std::string> header = SplitCells(lines[0].text, false);
    std::set<std::string> seen;
    // Starts at 1 because cell 0 heads the key column. The whole header is checked before any
    // table is created, so a duplicate language leaves the sheet unchanged.
    for (std::size_t j = 1; j < header.size(); ++j) {
        if (!seen.insert(header[j]).second) {
            throw TranslationSheetError(
                resource.name, lines[0].number,
                "language \"" + header[j] + "\" appears twice in the header");
        }
    }
    // tables[j] belongs to header[j + 1]: for "key,en,fr", tables[0] is en. Indexing creates a
    // missing table, so a language counts as present even when no entries follow. The pointers are
    // kept for the rest of the call, so languages must not move its elements when it grows.
    std::vector<Table*> tables;
    for (std::size_t j = 1; j < header.size(); ++j)
        tables.push_back(&languages[header[j]]);

    for (std::size_t n = 1; n < lines.size(); ++n) {
        const SheetLine& line = lines[n];
        std::vector<std::string> cells = SplitCells(line.text, true);
        // Missing cells are an error, while cells beyond the header are ignored.
        if (cells.size() < header.size()) {
            throw TranslationSheetError(resource.name, line.number,
                                        "entry has " + std::to_string(cells.size()) +
                                            " cells, the header has " +
                                            std::to_string(header.size()));
        }
        const std::string& key = cells[0];
        // Every language is checked before the first insertion, so a repeated key never leaves an
        // entry in only some of the tables. Entries from earlier lines stay in place when this
        // throws.
        for (std::size_t j = 0; j < tables.size(); ++j) {
            if (tables[j]->count(key) != 0) {
                throw TranslationSheetError(resource.name, line.number,
                                            "repeated key \"" + key + "\" for " + header[j + 1]);
            }
        }
        for (std::size_t j = 0; j < tables.size(); ++j) {
            // Only cells from 1 on are moved from, so key, which refers to cells[0], stays intact
            // through the loop.
            tables[j]->emplace(key, std::move(cells[j + 1]));
        }
    }
}

bool TranslationSheet::HasLanguage(const std::string& language) const {
    return languages.find(language) != languages.end();
}

// Null means either an unknown language or an absent key. An empty cell was stored as a text, so
// it gives a pointer to an empty string instead. The pointer refers to the string inside the table
// and is not a copy.
const std::string* TranslationSheet::Find(const std::string& language,
                                          const std::string& key) const {
    const Table* table = Language(language);
    if (table == nullptr) return nullptr;
    const auto text = table->find(key);
    return text == table->end() ? nullptr : &text->second;
}

const TranslationSheet::Table* TranslationSheet::Language(const std::string& language) const {
    const auto table = languages.find(language);
    return table == languages.end() ? nullptr : &table->second;
}

std::vector<std::string> TranslationSheet::Languages() const {
    std::vector<std::string> names;
    names.reserve(languages.size());
    for (const auto& [name, table] : languages)
        names.push_back(name);
    return names;
}

}  // namespace Hollowpine
