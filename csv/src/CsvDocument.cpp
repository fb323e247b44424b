/*
 * Holds a CSV table in memory as rows of cells and moves it between memory and files. Reading goes
 * through a CsvReader that turns an empty line into a row without cells, and writing through a
 * CsvWriter that is disposed explicitly. Cell access and row deletion share one range check that
 * throws std::out_of_range.
 */
#include "csv/CsvDocument.h"

#include <sstream>
#include <stdexcept>

#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"

namespace Tarnwick::Csv {
namespace {

void ReadAll(CsvReader& reader, std::vector<Row>& rows) {
    // One vector serves every row: ReadRow overwrites its elements and sets its size, so nothing
    // of a longer earlier row is left over.
    std::vector<std::string> columns;
    while (reader.ReadRow(columns))
        rows.emplace_back(columns);
}

void WriteAll(CsvWriter& writer, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        writer.WriteRow(row.Cells());
    // Closes here, where a failure can still throw; the writer's destructor swallows errors.
    writer.Dispose();
}

}  // namespace

CsvDocument::CsvDocument(const std::filesystem::path& filePath) {
    Read(filePath);
}

CsvDocument::CsvDocument(std::span<const std::byte> bytes) {
    // The stream works on its own copy of the bytes.
    std::istringstream stream(
        std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    CsvReader reader(stream, EmptyLineBehavior::NoColumns);
    ReadAll(reader, Rows);
}

std::size_t CsvDocument::CheckedIndex(int index, std::size_t size, const char* what) {
    // With 3 rows the accepted indexes are 0, 1 and 2; an empty document refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(size) + " (exclusive)");
    }
    return static_cast<std::size_t>(index);
}

Row& CsvDocument::operator[](int i) {
    return Rows[CheckedIndex(i, Rows.size(), "row")];
}

const Row& CsvDocument::operator[](int i) const {
    return Rows[CheckedIndex(i, Rows.size(), "row")];
}

Cell& CsvDocument::operator()(int i, int j) {
    Row& row = (*this)[i];
    return row[CheckedIndex(j, row.size(), "cell")];
}

const Cell& CsvDocument::operator()(int i, int j) const {
    const Row& row = (*this)[i];
    return row[CheckedIndex(j, row.size(), "cell")];
}

void CsvDocument::AddRow(Row row) {
    Rows.push_back(std::move(row));
}

void CsvDocument::Read(const std::filesystem::path& filePath) {
    // The old rows go before the file is opened, so the document is empty if opening throws.
    Rows = {};
    CsvReader reader(filePath, EmptyLineBehavior::NoColumns);
    ReadAll(reader, Rows);
}

void CsvDocument::Write(const std::filesystem::path& filePath) const {
    Overwrite(filePath, Rows);
}

void CsvDocument::AppendRow(const std::filesystem::path& filePath,
                            const std::vector<Row>& rows) const {
    CsvWriter writer(filePath, true);
    WriteAll(writer, rows);
}

void CsvDocument::Overwrite(const std::filesystem::path& filePath,
                            const std::vector<Row>& rows) const {
    CsvWriter writer(filePath, false);
    WriteAll(writer, rows);
}

void CsvDocument::DeleteRowByKey(const std::filesystem::path& filePath, int rowNumber,
                                 const std::string& /*key*/) {
    // A bad row number throws here, before the rows or the file change.
    const std::size_t index = CheckedIndex(rowNumber, Rows.size(), "row");
    Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(index));
    Overwrite(filePath, Rows);
}

}  // namespace Tarnwick::Csv
