// A record cut into rows and fields with libcsv, as its bytes are read and turned into UTF-8.
#include "record_rows.h"

#include "record_encoding.h"
#include "record_stream.h"
#include "regular_file.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace station {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;
// A row (its fields and delimiters) longer than this is not a record's row.
constexpr std::size_t kMaxRowBytes = 1 << 20;

// libcsv grows a field's buffer through this function; refusing to grow beyond one byte more than
// the longest field makes csv_parse stop with CSV_ENOMEM on a longer field. libcsv first tries the
// whole block and then halves it, so every size above the bound is refused.
void* BoundedRealloc(void* buffer, std::size_t size) {
    // The rows are cut to fields of kMaxFieldBytes before libcsv sees them; this is the backstop.
    if (size > kMaxFieldBytes + 16) return nullptr;
    return std::realloc(buffer, size);
}

struct ParserFree {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The record a message names: the hourly record, or a daily one read with the same reader.
model::Message FileLabel(const std::string& path, const RecordSettings& settings) {
    if (settings.daily)
        return {kMessageContext, QT_TRANSLATE_NOOP("Station", "Файл суточных наблюдений \"%1\""),
                PathArg(path)};
    return {kMessageContext, QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\""), PathArg(path)};
}

template <typename... Args>
[[noreturn]] void RowFault(const std::string& path, const RecordSettings& settings, long long line,
                           const char* format, Args&&... args) {
    throw RecordError(model::Message(kMessageContext, format, FileLabel(path, settings),
                                     LineArg(line), std::forward<Args>(args)...),
                      line);
}

template <typename... Args>
[[noreturn]] void FileFault(const std::string& path, const RecordSettings& settings,
                            const char* format, Args&&... args) {
    throw RecordError(model::Message(kMessageContext, format, FileLabel(path, settings),
                                     std::forward<Args>(args)...),
                      0);
}

[[noreturn]] void FieldTooLong(const std::string& path, const RecordSettings& settings,
                               long long line) {
    RowFault(path, settings, line,
             QT_TRANSLATE_NOOP("Station", "%1, строка %2: поле длиннее %3 "
                                          "байт; это не запись наблюдений или в ней не "
                                          "закрыта кавычка"),
             std::to_string(kMaxFieldBytes));
}

// Splits rows into fields: libcsv for quoted and delimited text, runs of blanks by hand (libcsv
// makes an empty field of every second blank, and fixed-width files hold no quotes).
class Splitter {
public:
    Splitter(const std::string& path, const RecordSettings& settings)
        : path_(path), settings_(settings) {
        if (settings.blankRuns) return;
        parser_.reset(new csv_parser);
        if (csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
        csv_set_delim(parser_.get(), static_cast<unsigned char>(settings.delimiter));
        csv_set_realloc_func(parser_.get(), BoundedRealloc);
        csv_set_blk_size(parser_.get(), kMaxFieldBytes + 16);
    }

    // The fields of `row`, valid until the next call.
    const std::vector<std::string_view>& Split(std::string_view row, long long line) {
        fields_.clear();
        // A row whose fields are all split in place; the field bound is the row cutter's.
        if (settings_.blankRuns) {
            std::size_t at = 0;
            while (true) {
                at = row.find_first_not_of(" \t", at);
                if (at == std::string_view::npos) break;
                const std::size_t end = std::min(row.find_first_of(" \t", at), row.size());
                if (end - at > kMaxFieldBytes) FieldTooLong(path_, settings_, line);
                fields_.push_back(row.substr(at, end - at));
                at = end;
            }
            return fields_;
        }
        if (SplitPlain(row)) return fields_;
        fields_.clear();
        texts_.clear();
        const std::size_t parsed =
            csv_parse(parser_.get(), row.data(), row.size(), OnField, nullptr, this);
        if (parsed != row.size()) Failed(line);
        if (csv_fini(parser_.get(), OnField, nullptr, this) != 0) Failed(line);
        for (const std::string& text : texts_)
            fields_.emplace_back(text);
        return fields_;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    // The common rows, split in place: fields without quotes and without blanks at their ends,
    // or wholly in quotes with no quote inside, each followed at once by the delimiter or the
    // row's end. libcsv reads these to the same fields; any other row is left to it (false).
    bool SplitPlain(std::string_view row) {
        const char delimiter = settings_.delimiter;
        std::size_t at = 0;
        while (true) {
            std::string_view field;
            if (at < row.size() && row[at] == '"') {
                const std::size_t close = row.find('"', at + 1);
                if (close == std::string_view::npos) return false;
                if (close + 1 < row.size() && row[close + 1] != delimiter) return false;
                field = row.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                std::size_t end = at;
                while (end < row.size() && row[end] != delimiter) {
                    if (row[end] == '"') return false;
                    ++end;
                }
                field = row.substr(at, end - at);
                if (!field.empty() && (IsBlank(field.front()) || IsBlank(field.back())))
                    return false;
                at = end;
            }
            fields_.push_back(field);
            if (at >= row.size()) return true;
            ++at; // the delimiter
        }
    }

    static void OnField(void* text, std::size_t length, void* data) {
        auto& self = *static_cast<Splitter*>(data);
        self.texts_.emplace_back(static_cast<const char*>(text), length);
    }

    [[noreturn]] void Failed(long long line) {
        const int error = csv_error(parser_.get());
        // csv_fini leaves the parser as it was on an error; a fresh state for the next reading.
        csv_free(parser_.get());
        csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
        if (error == CSV_ENOMEM) FieldTooLong(path_, settings_, line);
        RowFault(path_, settings_, line,
                 QT_TRANSLATE_NOOP("Station",
                                   "%1, строка %2: после закрывающей кавычки "
                                   "поля идёт не разделитель \"%3\"; кавычка внутри поля в "
                                   "кавычках пишется дважды (\"\")"),
                 EscapeForMessage(std::string(1, settings_.delimiter)));
    }

    const std::string& path_;
    const RecordSettings& settings_;
    std::unique_ptr<csv_parser, ParserFree> parser_;
    std::vector<std::string> texts_;
    std::vector<std::string_view> fields_;
};

// Cuts the text into rows. A line ends at "\n", "\r", "\r\n" or "\n\r"; inside quotes a line end
// belongs to the field, and the row goes on to the line where the quote closes.
class RowCutter {
public:
    RowCutter(const std::string& path, const RecordSettings& settings, RowSink& sink)
        : path_(path), settings_(settings), sink_(sink), splitter_(path, settings),
          quotes_(!settings.blankRuns) {
        for (const char c : {'\n', '\r', settings.delimiter})
            special_[static_cast<unsigned char>(c)] = true;
        if (quotes_) special_['"'] = true;
        if (settings.blankRuns) special_['\t'] = true;
    }

    // Takes the next piece of UTF-8 text (`checkUtf8`: it came from the file as it is).
    // Returns false once the sink wants no more rows.
    bool Take(std::string_view text, bool checkUtf8) {
        checkUtf8_ = checkUtf8;
        anyText_ = anyText_ || !text.empty();
        lineFeed_ = std::string_view::npos;
        for (std::size_t i = 0; i < text.size() && !stopped_; ++i) {
            if (row_.empty() && !inQuotes_) {
                i = TakeWholeRows(text, i);
                if (i >= text.size() || stopped_) break;
            }
            if (pairOf_) {
                const char pair = pairOf_;
                pairOf_ = 0;
                if (text[i] == pair) continue; // the second half of "\r\n" or "\n\r"
            }
            // A run of characters that end neither a field nor a row is taken whole.
            std::size_t end = i;
            while (end < text.size() && !special_[static_cast<unsigned char>(text[end])])
                ++end;
            if (end > i) {
                row_.append(text.data() + i, end - i);
                CheckLengths();
                i = end - 1;
                continue;
            }
            const char c = text[i];
            if (c == '"' && quotes_) {
                inQuotes_ = !inQuotes_;
                if (inQuotes_) quoteLine_ = line_ + rowLines_;
            } else if (!inQuotes_ &&
                       (c == settings_.delimiter || (settings_.blankRuns && c == '\t'))) {
                fieldStart_ = row_.size() + 1;
            } else if (c == '\n' || c == '\r') {
                pairOf_ = c == '\n' ? '\r' : '\n';
                if (!inQuotes_) {
                    EndRow();
                    continue;
                }
                ++rowLines_;
            }
            row_ += c;
            CheckLengths();
        }
        return !stopped_;
    }

    // Takes the whole rows from `at` on that end in `text` on "\n" or "\r\n", with no other
    // "\r" and no line end in quotes, short enough that no field can be too long, straight from
    // the text (what the character loop would make of them, without copying them); returns
    // where the character loop goes on.
    std::size_t TakeWholeRows(std::string_view text, std::size_t at) {
        while (at < text.size() && !stopped_) {
            if (pairOf_) {
                if (text[at] == pairOf_) ++at; // the second half of "\n\r"
                pairOf_ = 0;
                continue;
            }
            // Each byte of the piece is searched for "\n" once, however its rows end.
            if (lineFeed_ == std::string_view::npos || lineFeed_ < at) {
                const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
                lineFeed_ =
                    found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                          : text.size();
            }
            if (lineFeed_ == text.size() || lineFeed_ - at >= kMaxFieldBytes) break;
            std::string_view row = text.substr(at, lineFeed_ - at);
            const bool crLf = row.ends_with('\r');
            if (crLf) row.remove_suffix(1);
            std::size_t quotes = 0;
            std::size_t carriageReturns = 0;
            for (const char c : row) {
                quotes += c == '"';
                carriageReturns += c == '\r';
            }
            if (carriageReturns != 0 || (quotes_ && quotes % 2 != 0)) break;
            at = lineFeed_ + 1;
            pairOf_ = crLf ? 0 : '\r';
            EndRow(row);
        }
        return at;
    }

    // A field longer than any a record holds is refused at once, before the rest of a file that
    // is no record is read. A field in quotes may have its two quotes more.
    void CheckLengths() {
        const std::size_t fieldBytes = row_.size() - fieldStart_;
        if (fieldBytes > kMaxFieldBytes &&
            fieldBytes > kMaxFieldBytes + (row_[fieldStart_] == '"' ? 2 : 0))
            FieldTooLong(path_, settings_, inQuotes_ ? quoteLine_ : line_ + rowLines_);
        if (row_.size() > kMaxRowBytes)
            RowFault(path_, settings_, line_,
                     QT_TRANSLATE_NOOP("Station", "%1, строка %2: строка "
                                                  "длиннее %3 байт; это не запись наблюдений"),
                     std::to_string(kMaxRowBytes));
    }

    void Finish() {
        if (stopped_) return;
        if (inQuotes_)
            RowFault(path_, settings_, quoteLine_,
                     QT_TRANSLATE_NOOP("Station", "%1, строка %2: не закрыта "
                                                  "кавычка: она открыта здесь и до конца файла не "
                                                  "закрывается"));
        if (!row_.empty()) EndRow();
    }

    // Nothing but a BOM was read.
    bool Empty() const { return !anyText_; }

private:
    void EndRow() {
        EndRow(row_);
        row_.clear();
        fieldStart_ = 0;
    }

    void EndRow(std::string_view row) {
        const long long line = line_;
        // A line end gets into a row only inside quotes, where each one is counted.
        const bool lineEnds = rowLines_ != 0;
        line_ += rowLines_ + 1;
        rowLines_ = 0;
        if (checkUtf8_ && !IsAscii(row)) {
            const std::size_t bad = FirstInvalidUtf8(row);
            if (bad != std::string_view::npos)
                RowFault(path_, settings_, line,
                         QT_TRANSLATE_NOOP("Station",
                                           "%1, строка %2: текст не в кодировке "
                                           "UTF-8 (байт %3 строки); задайте кодировку файла ключом "
                                           "\"encoding\", например \"windows-1251\""),
                         std::to_string(bad + 1));
        }
        const bool skip = line <= settings_.skip_lines || row.empty() ||
                          (!settings_.comment.empty() && row.starts_with(settings_.comment));
        if (!skip) Split(row, line, lineEnds);
    }

    void Split(std::string_view row, long long line, bool lineEnds) {
        const std::vector<std::string_view>& fields = splitter_.Split(row, line);
        if (fields.empty()) return; // a line of blanks in a file of blank-separated fields
        // A field in quotes may hold a line end; one that holds a delimiter after it is a quote
        // left open that has swallowed the rows after it.
        if (lineEnds)
            for (const std::string_view field : fields) {
                const std::size_t end = field.find_first_of("\r\n");
                if (end != std::string_view::npos &&
                    field.find(settings_.delimiter, end) != std::string_view::npos)
                    RowFault(path_, settings_, line,
                             QT_TRANSLATE_NOOP("Station",
                                               "%1, строка %2: кавычка, "
                                               "открытая здесь, закрывается лишь через строки: "
                                               "поле в кавычках захватило строки записи"));
            }
        std::vector<std::string_view> trimmed;
        const std::vector<std::string_view>* given = &fields;
        if (settings_.trailingDelimiter && !fields.empty() && fields.back().empty()) {
            trimmed.assign(fields.begin(), fields.end() - 1);
            given = &trimmed;
        }
        if (!sink_.Row(*given, line)) stopped_ = true;
    }

    const std::string& path_;
    const RecordSettings& settings_;
    RowSink& sink_;
    Splitter splitter_;
    const bool quotes_;
    bool special_[256] = {}; // the characters that may end a field or a row
    bool checkUtf8_ = true;
    std::string row_;
    long long line_ = 1;     // the line where row_ starts
    long long rowLines_ = 0; // line ends inside quotes in row_
    long long quoteLine_ = 0;
    std::size_t fieldStart_ = 0; // where the field being read starts in row_
    bool inQuotes_ = false;
    char pairOf_ = 0; // the line end that would be the second half of the last one
    std::size_t lineFeed_ =
        std::string_view::npos; // the next "\n" of the piece taken, its end for none
    bool stopped_ = false;
    bool anyText_ = false;
};

// The encoding the text is read in: the user's, else UTF-16 by its BOM, else UTF-8 (nothing).
std::string EncodingOf(const RecordSettings& settings, std::string_view head) {
    if (!settings.encoding.empty()) return settings.encoding;
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return "UTF-16";
    return {};
}

bool IsUtf8Name(const std::string& name) {
    std::string lower;
    for (const char c : name)
        if (c != '-' && c != '_')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "utf8";
}

} // namespace

void ReadRows(const std::string& path, const RecordSettings& settings, RowSink& sink,
              const std::function<void(double)>& progress) {
    int error = 0;
    const std::unique_ptr<RecordStream> stream = RecordStream::Open(path, error);
    if (!stream && error == EISDIR)
        FileFault(path, settings, QT_TRANSLATE_NOOP("Station", "%1: %2"), FileErrorReason(EISDIR));
    if (!stream)
        FileFault(path, settings, QT_TRANSLATE_NOOP("Station", "%1: не открывается: %2"),
                  FileErrorReason(error));
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const double totalBytes = ec ? 0.0 : static_cast<double>(size);

    RowCutter cutter(path, settings, sink);
    std::unique_ptr<ToUtf8> converter;
    std::string converted;
    std::vector<char> chunk(kChunkBytes);
    double bytesRead = 0;
    bool first = true;
    while (const std::size_t got = stream->Read(chunk.data(), chunk.size())) {
        std::string_view data(chunk.data(), got);
        if (first) {
            const std::string encoding = EncodingOf(settings, data);
            if (!encoding.empty() && !IsUtf8Name(encoding)) {
                try {
                    converter = std::make_unique<ToUtf8>(encoding);
                } catch (const std::invalid_argument&) {
                    FileFault(path, settings,
                              QT_TRANSLATE_NOOP("Station", "%1: кодировки "
                                                           "\"%2\" (\"encoding\") нет"),
                              EscapeForMessage(encoding, 100));
                }
            } else if (data.starts_with("\xEF\xBB\xBF")) {
                data.remove_prefix(3);
            }
            first = false;
        }
        bool more = true;
        if (converter) {
            converted.clear();
            converter->Convert(data, false, converted);
            // ICU keeps a UTF-8 BOM of the converted text; the first row would start with it.
            std::string_view text = converted;
            if (bytesRead == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            more = cutter.Take(text, false);
        } else {
            more = cutter.Take(data, true);
        }
        bytesRead += static_cast<double>(got);
        if (progress && totalBytes > 0) progress(std::min(1.0, stream->BytesRead() / totalBytes));
        if (!more) return;
    }
    if (stream->Error())
        FileFault(path, settings, QT_TRANSLATE_NOOP("Station", "%1: не прочитан: %2"),
                  FileErrorReason(stream->Error()));
    if (!stream->Fault().empty())
        FileFault(path, settings,
                  QT_TRANSLATE_NOOP("Station", "%1: сжатый файл (gzip) "
                                               "испорчен или оборван: %2"),
                  EscapeForMessage(stream->Fault(), 200));
    if (converter) {
        converted.clear();
        converter->Convert({}, true, converted);
        if (!cutter.Take(converted, false)) return;
    }
    if (cutter.Empty())
        FileFault(path, settings,
                  QT_TRANSLATE_NOOP("Station", "%1: файл пуст, а нужна "
                                               "строка заголовка и строки наблюдений"));
    cutter.Finish();
}

} // namespace station
