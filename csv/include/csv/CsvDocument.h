#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "csv/Cell.h"
#include "csv/Row.h"

namespace Tarnwick::Csv {

// Rows of cells held in memory; a row may have any number of cells. The file is touched only
// by Read, Write, AppendRow, Overwrite and DeleteRowByKey. File errors pass to the caller as
// std::filesystem::filesystem_error (cannot open) or std::ios_base::failure (read or write).
class CsvDocument {
public:
    std::vector<Row> Rows;

    CsvDocument() = default;
    // Reads the file (see Read).
    explicit CsvDocument(const std::filesystem::path& filePath);
    // Parses the bytes with the rules of Read.
    explicit CsvDocument(std::span<const std::byte> bytes);

    int RowCount() const { return static_cast<int>(Rows.size()); }

    // Row i, and cell j of row i; an index outside the list throws std::out_of_range.
    Row& operator[](int i);
    const Row& operator[](int i) const;
    Cell& operator()(int i, int j);
    const Cell& operator()(int i, int j) const;

    // Appends in memory only.
    void AddRow(Row row);

    // Replaces Rows with the rows of the file; an empty line is a row without cells. The old
    // rows are dropped first, so a file that cannot be read leaves Rows empty.
    void Read(const std::filesystem::path& filePath);
    // Writes all Rows to the file, replacing its content.
    void Write(const std::filesystem::path& filePath) const;
    // Appends the rows to the end of the file; Rows is not changed.
    void AppendRow(const std::filesystem::path& filePath, const std::vector<Row>& rows) const;
    // Replaces the file's content with the rows; Rows is not changed.
    void Overwrite(const std::filesystem::path& filePath, const std::vector<Row>& rows) const;
    // Removes Rows[rowNumber] and rewrites the file with the remaining rows. The row is chosen
    // by its number alone; key is not used. An index outside Rows throws std::out_of_range and
    // leaves the file untouched.
    void DeleteRowByKey(const std::filesystem::path& filePath, int rowNumber,
                        const std::string& key);

private:
    static std::size_t CheckedIndex(int index, std::size_t size, const char* what);
};

}  // namespace Tarnwick::Csv
