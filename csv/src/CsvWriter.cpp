/*
 * Formats rows as CSV lines and writes them to a file it owns or to a caller's stream. WriteRow
 * builds the whole line in a reused buffer, quotes values where needed and hands it over in one
 * write. Dispose throws on a late failure while the destructor stays silent, so code that must
 * know whether the output arrived calls Dispose after the last row.
 */
#include "csv/CsvWriter.h"

#include <cerrno>
#include <string_view>
#include <system_error>

namespace Tarnwick::Csv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvWriter::CsvWriter(std::ostream& stream) : _writer(&stream) {}

CsvWriter::CsvWriter(const std::filesystem::path& path, bool append) {
    errno = 0;
    // Binary mode keeps the line feed a single byte on every platform.
    const auto mode = std::ios::binary | (append ? std::ios::app : std::ios::trunc);
    auto file = std::make_unique<std::ofstream>(path, mode);
    if (!file->is_open()) {
        const int error = errno != 0 ? errno : static_cast<int>(std::errc::io_error);
        throw std::filesystem::filesystem_error("cannot open CSV file for writing", path,
                                                std::error_code(error, std::generic_category()));
    }
    _file = std::move(file);
    _writer = _file.get();
}

CsvWriter::~CsvWriter() {
    Close();
}

// Runs in the destructor and just before FailWriting throws, so no exception may leave it.
void CsvWriter::Close() noexcept {
    try {
        if (_file)
            _file->close();
        else if (_writer)
            _writer->flush();
    } catch (...) {
        // Nothing can be reported from here.
    }
    _file.reset();
    _writer = nullptr;
}

void CsvWriter::FailWriting() {
    Close();
    throw std::ios_base::failure("CSV output could not be written",
                                 std::make_error_code(std::io_errc::stream));
}

void CsvWriter::Dispose() {
    // A second call finds no writer and does nothing.
    if (_writer == nullptr) return;
    bool failed = false;
    try {
        // Buffered text may reach the file only now, so both the flush and the close are checked.
        _writer->flush();
        failed = !*_writer;
        if (_file) {
            _file->close();
            failed = failed || _file->fail();
        }
    } catch (const std::ios_base::failure&) {
        // A stream set to throw and one that only sets its state both end in the same flag, and so
        // in the same exception from FailWriting.
        failed = true;
    }
    if (failed) FailWriting();
    _file.reset();
    _writer = nullptr;
}

void CsvWriter::WriteRow(const std::vector<std::string>& columns) {
    if (_writer == nullptr) {
        throw std::ios_base::failure("CSV writer is closed",
                                     std::make_error_code(std::io_errc::stream));
    }
    const char quote = Quote();
    // The quote strings are rebuilt when the quote character has changed since the last row.
    if (_oneQuote.empty() || _oneQuote[0] != quote) {
        _oneQuote.assign(1, quote);
        _twoQuotes.assign(2, quote);
    }
    const auto& special = SpecialChars();
    const std::string_view specialSet(special.data(), special.size());

    _line.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) _line += Delimiter();
        const std::string& column = columns[i];
        // A row's first value that starts with U+FEFF is quoted: unquoted at the start of the
        // output it would read back as a byte-order mark and be dropped. The writer cannot
        // always tell where its output starts (appending, a caller's stream), so every row's
        // first value gets the same treatment.
        const bool looksLikeByteOrderMark = i == 0 && column.starts_with(kByteOrderMark);
        if (!looksLikeByteOrderMark && column.find_first_of(specialSet) == std::string::npos) {
            _line += column;
            continue;
        }
        _line += _oneQuote;
        std::size_t start = 0;
        // Each quote inside the value is doubled: a"b copies a, adds two quotes, goes on after the
        // quote with b, and ends up as "a""b".
        for (std::size_t q = column.find(quote); q != std::string::npos;
             q = column.find(quote, start)) {
            _line.append(column, start, q - start);
            _line += _twoQuotes;
            start = q + 1;
        }
        _line.append(column, start, std::string::npos);
        _line += _oneQuote;
    }
    // A row without columns becomes an empty line, which a reader set to NoColumns turns back into
    // a row without columns.
    _line += '\n';

    try {
        _writer->write(_line.data(), static_cast<std::streamsize>(_line.size()));
    } catch (const std::ios_base::failure&) {
        // The writer is closed before the exception leaves, so a further WriteRow throws at once.
        FailWriting();
    }
    if (!*_writer) FailWriting();
}

}  // namespace Tarnwick::Csv
