#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "csv/CsvCommon.h"

namespace Tarnwick::Csv {

// Writes comma-separated rows to a file or a stream, as UTF-8 without a byte-order mark, each
// row ended by a line feed. A value is quoted only when it holds the delimiter, the quote or a
// line-end character, or when it is a row's first value and starts with U+FEFF (which a reader
// would otherwise take for a byte-order mark); quotes inside it are doubled.
// Output errors are thrown as std::ios_base::failure after the writer has closed its output.
class CsvWriter : public CsvCommon {
public:
    // Writes to a stream the caller owns and keeps alive while the writer is in use.
    explicit CsvWriter(std::ostream& stream);
    // Creates or replaces the file, or appends to it when append is true. Throws
    // std::filesystem::filesystem_error when the file cannot be opened.
    explicit CsvWriter(const std::filesystem::path& path, bool append = false);
    // Closes the output; errors on this last flush are not reported. Call Dispose to see them.
    ~CsvWriter();

    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void WriteRow(const std::vector<std::string>& columns);

    // Flushes and closes the output.
    void Dispose();

private:
    [[noreturn]] void FailWriting();
    void Close() noexcept;

    std::unique_ptr<std::ofstream> _file;
    std::ostream* _writer = nullptr;
    std::string _oneQuote;
    std::string _twoQuotes;
    std::string _line;
};

}  // namespace Tarnwick::Csv
