#pragma once

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "csv/CsvCommon.h"
#include "csv/EmptyLineBehavior.h"

namespace Tarnwick::Csv {

// Reads comma-separated rows one at a time from a file or a stream.
//
// The input is UTF-8; a leading byte-order mark is honoured (UTF-8 is skipped, UTF-16 in either
// byte order is decoded to UTF-8). Lines end at a line feed, a carriage return, or both.
// Input errors are thrown as std::ios_base::failure after the reader has closed its input.
class CsvReader : public CsvCommon {
public:
    // Reads from a stream the caller owns and keeps alive while the reader is in use.
    explicit CsvReader(std::istream& stream,
                       EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NoColumns);
    // Opens the file; throws std::filesystem::filesystem_error when it cannot be opened.
    explicit CsvReader(const std::filesystem::path& path,
                       EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NoColumns);
    ~CsvReader();

    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Reads the next row into the caller's list, reusing its entries; false at the end of the
    // input, and from then on.
    bool ReadRow(std::vector<std::string>& columns);

    // The two column scanners ReadRow uses, at the current position of the current line.
    std::string ReadQuotedColumn();
    std::string ReadUnquotedColumn();

    // Closes the input; the reader then stays at the end.
    void Dispose();

private:
    enum class Encoding { Unknown, Utf8, Utf16LittleEndian, Utf16BigEndian };

    bool ReadNextLine();
    bool ReadPhysicalLine(std::string& line);
    void DetectEncoding();
    [[noreturn]] void FailReading();

    std::unique_ptr<std::ifstream> _file;
    std::unique_ptr<std::istringstream> _decoded;
    std::istream* _reader = nullptr;
    EmptyLineBehavior _emptyLineBehavior;
    Encoding _encoding = Encoding::Unknown;
    std::string _prefix;                // bytes read while looking for a byte-order mark
    std::vector<std::string> _pending;  // lines split off at lone carriage returns
    std::size_t _pendingNext = 0;
    bool _atEnd = false;

    std::optional<std::string> _currLine;
    std::size_t _currPos = 0;
};

}  // namespace Tarnwick::Csv
