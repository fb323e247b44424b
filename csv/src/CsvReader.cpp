/*
 * Reads CSV rows as UTF-8 text from a file or from a caller's stream. Each ReadRow call takes one
 * physical line and cuts it into columns, moving a shared position along it, and a quoted column
 * may pull in further lines before it ends. The first read looks for a byte-order mark; UTF-16
 * input is then decoded whole into memory and read from there. Once the end is reached or reading
 * has failed, later calls return false.
 */
#include "csv/CsvReader.h"

#include <cerrno>
#include <iterator>
#include <system_error>

namespace Tarnwick::Csv {
namespace {

// Writes one code point as one to four bytes. U+20AC, for example, takes the three-byte branch and
// gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 bytes to UTF-8; unpaired surrogates and a stray last byte become U+FFFD.
std::string DecodeUtf16(const std::string& bytes, bool littleEndian) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    // Only a starting size: a two-byte unit can need three bytes in UTF-8, so the string may still
    // grow.
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? static_cast<char32_t>(b0 | (b1 << 8))
                            : static_cast<char32_t>((b0 << 8) | b1);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        char32_t u = unit(i);
        i += 2;
        // A high surrogate needs the low one after it. D83D followed by DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const char32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // The unit that followed has not been consumed, so the next pass decodes it in its own
            // right.
            u = kReplacement;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            u = kReplacement;
        }
        AppendUtf8(out, u);
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

}  // namespace

// The stream stays the caller's: the reader keeps just a pointer, so the stream must outlive its
// use here.
CsvReader::CsvReader(std::istream& stream, EmptyLineBehavior emptyLineBehavior)
    : _reader(&stream), _emptyLineBehavior(emptyLineBehavior) {}

CsvReader::CsvReader(const std::filesystem::path& path, EmptyLineBehavior emptyLineBehavior)
    : _emptyLineBehavior(emptyLineBehavior) {
    // Cleared so that a value left by an earlier call is not reported as the reason for this
    // failure. If opening sets none, a general I/O error stands in.
    errno = 0;
    // Binary mode keeps the platform from translating line ends, which would also damage UTF-16
    // bytes.
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!file->is_open()) {
        const int error = errno != 0 ? errno : static_cast<int>(std::errc::io_error);
        throw std::filesystem::filesystem_error("cannot open CSV file for reading", path,
                                                std::error_code(error, std::generic_category()));
    }
    _file = std::move(file);
    _reader = _file.get();
}

CsvReader::~CsvReader() {
    Dispose();
}

// Lets go of owned streams and buffered lines and marks the end, so that later reads return false.
// A caller's stream is merely forgotten, not closed.
void CsvReader::Dispose() {
    _reader = nullptr;
    _file.reset();
    _decoded.reset();
    _pending.clear();
    _pendingNext = 0;
    _prefix.clear();
    _currLine.reset();
    _currPos = 0;
    _atEnd = true;
}

void CsvReader::FailReading() {
    Dispose();
    throw std::ios_base::failure("CSV input could not be read",
                                 std::make_error_code(std::io_errc::stream));
}

// Does its work once, before the first line. Bytes taken from the stream that turn out not to be a
// mark are kept in _prefix, which ReadPhysicalLine puts back in front of the first line: for the
// input EF 41, EF is held back and 41 is still in the stream.
void CsvReader::DetectEncoding() {
    if (_encoding != Encoding::Unknown) return;
    _encoding = Encoding::Utf8;
    std::istream& in = *_reader;
    const int first = in.peek();
    if (first == 0xEF) {
        in.get();
        if (in.peek() != 0xBB) {
            _prefix = "\xEF";
            return;
        }
        in.get();
        if (in.peek() != 0xBF) {
            _prefix = "\xEF\xBB";
            return;
        }
        in.get();
        return;
    }
    if (first == 0xFF || first == 0xFE) {
        in.get();
        const int second = in.peek();
        const bool little = first == 0xFF && second == 0xFE;
        const bool big = first == 0xFE && second == 0xFF;
        if (!little && !big) {
            _prefix = std::string(1, static_cast<char>(first));
            return;
        }
        in.get();
        _encoding = little ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
        // UTF-16 cannot be split by bytes: 0x0A may be half of another character, as in U+0A05. So
        // the rest is read and decoded before any line is looked for.
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) FailReading();
        // From here on the decoded text is the input; `in` may be the file, closed right here.
        _decoded = std::make_unique<std::istringstream>(DecodeUtf16(bytes, little));
        _reader = _decoded.get();
        _file.reset();
        return;
    }
    if (in.bad()) FailReading();
}

bool CsvReader::ReadPhysicalLine(std::string& line) {
    if (_atEnd || _reader == nullptr) return false;
    // Lines cut from an earlier chunk are handed out before the stream is touched again.
    if (_pendingNext < _pending.size()) {
        line = std::move(_pending[_pendingNext++]);
        return true;
    }
    _pending.clear();
    _pendingNext = 0;

    std::string chunk;
    bool got = false;
    try {
        DetectEncoding();
        got = static_cast<bool>(std::getline(*_reader, chunk));
    } catch (const std::ios_base::failure&) {
        // A caller's stream may throw at its end; only a real read error is passed on.
        if (_reader == nullptr || _reader->bad()) {
            Dispose();
            throw;
        }
        got = false;
    }
    if (!got) {
        if (_reader->bad()) FailReading();
        // The input may hold nothing but the bytes kept back, such as a lone EF; they still make a
        // line.
        if (_prefix.empty()) return false;
        chunk.clear();
    }
    if (!_prefix.empty()) {
        chunk.insert(0, _prefix);
        _prefix.clear();
    }

    // getline split at line feeds; a carriage return also ends a line, and one right before
    // the line feed is part of that line end.
    std::size_t cr = chunk.find('\r');
    if (cr == std::string::npos) {
        line = std::move(chunk);
        return true;
    }
    std::size_t start = 0;
    while (cr != std::string::npos) {
        _pending.push_back(chunk.substr(start, cr - start));
        start = cr + 1;
        cr = chunk.find('\r', start);
    }
    // An empty tail means that the last carriage return already closed the last line. "a\rb\r\n"
    // arrives as "a\rb\r" and gives "a" and "b", with no empty third line.
    if (start < chunk.size()) _pending.push_back(chunk.substr(start));
    line = std::move(_pending[0]);
    _pendingNext = 1;
    return true;
}

// At the end of the input _currLine is emptied, which the column readers and ReadRow test to see
// that no text is left.
bool CsvReader::ReadNextLine() {
    std::string line;
    if (!ReadPhysicalLine(line)) {
        _currLine.reset();
        _currPos = 0;
        _atEnd = true;
        return false;
    }
    _currLine = std::move(line);
    _currPos = 0;
    return true;
}

// Fills `columns` with the next row and returns false when there is none. The line a,"b,c", gives
// three columns: a, then b,c and an empty one, because the position after the last delimiter is
// still read as a column.
bool CsvReader::ReadRow(std::vector<std::string>& columns) {
    for (;;) {
        if (!ReadNextLine()) return false;
        if (!_currLine->empty()) break;
        switch (_emptyLineBehavior) {
            case EmptyLineBehavior::NoColumns:
                columns.clear();
                return true;
            case EmptyLineBehavior::Ignore:
                continue;
            // The first empty line ends the input for good, even if more lines follow it.
            case EmptyLineBehavior::EndOfFile:
                _currLine.reset();
                _atEnd = true;
                return false;
            // With any other setting an empty line goes on to the column loop and gives one empty
            // column.
            default:
                break;
        }
        break;
    }

    for (std::size_t k = 0;; ++k) {
        const bool quoted = _currPos < _currLine->size() && (*_currLine)[_currPos] == Quote();
        std::string value = quoted ? ReadQuotedColumn() : ReadUnquotedColumn();
        if (k < columns.size()) {
            columns[k] = std::move(value);
        } else {
            columns.push_back(std::move(value));
        }
        // No current line means that the input ended inside a quoted value; what was gathered is
        // still returned as a row.
        if (!_currLine || _currPos >= _currLine->size()) {
            columns.resize(k + 1);
            return true;
        }
        ++_currPos;  // over the delimiter
    }
}

// Stops on the delimiter without passing it, since ReadRow uses that position to tell whether
// another column follows. Quotes inside the text are ordinary characters here.
std::string CsvReader::ReadUnquotedColumn() {
    if (!_currLine) return {};
    const std::string& line = *_currLine;
    if (_currPos >= line.size()) {
        _currPos = line.size();
        return {};
    }
    std::size_t end = line.find(Delimiter(), _currPos);
    if (end == std::string::npos) end = line.size();
    std::string value = line.substr(_currPos, end - _currPos);
    _currPos = end;
    return value;
}

// Expects the position on the opening quote. Doubled quotes become one, and text after the closing
// quote is added as it stands up to the delimiter: "a""b"c is read as a"bc.
std::string CsvReader::ReadQuotedColumn() {
    std::string text;
    if (!_currLine) return text;
    const char quote = Quote();
    ++_currPos;  // over the opening quote
    for (;;) {
        if (_currPos >= _currLine->size()) {
            // The value goes on over the line end.
            if (!ReadNextLine()) return text;
            // Whichever line end the input had, the value gets a single line feed. Empty lines
            // inside quotes are kept too, as the empty-line setting is not consulted here.
            text += '\n';
            continue;
        }
        const std::string& line = *_currLine;
        const std::size_t q = line.find(quote, _currPos);
        if (q == std::string::npos) {
            text.append(line, _currPos, std::string::npos);
            _currPos = line.size();
            continue;
        }
        text.append(line, _currPos, q - _currPos);
        if (q + 1 < line.size() && line[q + 1] == quote) {
            text += quote;
            _currPos = q + 2;
            continue;
        }
        _currPos = q + 1;
        text += ReadUnquotedColumn();
        return text;
    }
}

}  // namespace Tarnwick::Csv
