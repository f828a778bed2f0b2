/*
 * Holds the rows of a table, view or SELECT in memory so a window can move through them, read
 * fields, and add, edit or delete rows. Each write goes straight to the file, keyed by rid. Every
 * value becomes a 32-bit code whose two low bits tag Null, small integer, text or wide number;
 * texts sit in per-column tables over a chunked arena, and wide numbers in wides_. Rows are kept
 * in blocks in which each column takes 1, 2 or 4 bytes per row. TakeOutWrittenRows, PlaceFor and
 * PutRowAt move written rows to where the source's order puts them.
 */
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>

#include "platform/text/datetime.h"

namespace zorv {

namespace {

bool IsPlainName(const std::string& source) {
    // Anything containing a blank, bracket, comma or semicolon is taken as SQL text rather than as
    // a table or query name.
    return !source.empty() && source.find_first_of(" \t\r\n(),;") == std::string::npos;
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Recordset::ColumnKind KindOf(const char* declared) {
    using Kind = Recordset::ColumnKind;
    // A column with no declared type, such as an expression, cannot be written.
    if (!declared) return Kind::Computed;
    // The declared type is matched without regard to case, so "DateText" and "BOOLINT" are
    // recognised.
    std::string type = AsciiLower(declared);
    if (type == "datetext") return Kind::Date;
    if (type == "datetimetext") return Kind::DateTime;
    // boolint is tested before the "int" search below, which would otherwise make it Integer.
    if (type == "boolint") return Kind::Bool;
    // Any other type containing "int" (INTEGER, BIGINT) holds whole numbers. Types containing
    // "real", "floa" or "doub" hold reals, and the rest hold text.
    if (type.find("int") != std::string::npos) return Kind::Integer;
    if (type.find("real") != std::string::npos || type.find("floa") != std::string::npos ||
        type.find("doub") != std::string::npos)
        return Kind::Real;
    return Kind::Text;
}

// Whole numbers from what the windows write: "1,234", " -5 ", "12.5" (rounded half to even).
std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != ',' && c != ' ') digits += c;
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double number = std::strtod(digits.c_str(), &end);
    // The whole text must be consumed and the result must be finite.
    if (end != digits.c_str() + digits.size() || errno != 0 || !std::isfinite(number)) return std::nullopt;
    // Exponents, hex and the words strtod accepts for infinity and NaN are refused, which leaves
    // plain decimals only.
    if (digits.find_first_of("eExXpPnNiI") != std::string::npos) return std::nullopt;
    // Keeps the value inside the int64 range, so the cast below cannot overflow.
    if (std::fabs(number) > 9.2e18) return std::nullopt;
    // nearbyint follows the current rounding mode. Under the default mode 12.5 rounds to 12 and
    // 13.5 to 14.
    return static_cast<std::int64_t>(std::nearbyint(number));
}

std::string TrimBlanks(std::string_view text) {
    // Only spaces are trimmed. A text of nothing but spaces gives "".
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

Recordset::Recordset(std::shared_ptr<Database> db, std::string source, std::vector<Value> params,
                     RecordsetType type)
    : db_(std::move(db)), source_(std::move(source)), type_(type), params_(std::move(params)) {
    if (IsPlainName(source_)) {
        std::string name = source_;
        // A quoted name such as "T" is unquoted before it is looked up.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        // Checked here so that a missing object gives NoSuchObject with its name, instead of an
        // engine error.
        if (!db_->HasObject(name))
            throw DbError(DbErrorKind::NoSuchObject, "テーブルまたはクエリが見つかりません。\n" + name, name);
        selectSql_ = "SELECT * FROM " + QuoteName(name);
        // A view listed in zorv_views gives its rows in the view's order, and they are written
        // through its base table.
        if (const ViewInfo* view = db_->FindView(name)) {
            selectSql_ += " ORDER BY " + view->orderBy;
            orderBy_ = view->orderBy;
            ridTable_ = view->baseTable;
        } else {
            ridTable_ = name;
        }
        // The plain name is both where rows are written and where RereadRow reads them back from.
        target_ = name;
    } else {
        // "SELECT * FROM name [WHERE …] [ORDER BY …]": the view's order is added when the text
        // has none, and the recordset writes through the view.
        std::string flat = source_;
        // Line breaks and tabs become spaces so that the regex's ".*" in the WHERE part spans the
        // whole text.
        std::replace_if(
            flat.begin(), flat.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
        static const std::regex kSelectAll(
            R"re(^\s*select\s+\*\s+from\s+("([^"]+)"|([^\s;",()]+))(\s+where\s.*)?\s*;?\s*$)re",
            std::regex::icase);
        std::smatch match;
        selectSql_ = source_;
        // Group 2 is a quoted name, group 3 a bare one and group 4 the WHERE tail. A text that
        // does not match keeps its SQL as given and sets no target here.
        if (std::regex_match(flat, match, kSelectAll)) {
            std::string name = match[2].matched ? match[2].str() : match[3].str();
            std::string tail = AsciiLower(match[4].str());
            const ViewInfo* view = db_->FindView(name);
            // The view's order is only added when the text has no ORDER BY or LIMIT of its own.
            if (view && tail.find("order by") == std::string::npos &&
                tail.find(" limit ") == std::string::npos) {
                // Trailing semicolons and blanks are cut so the ORDER BY follows the statement
                // rather than a ';'. Example: "select * from v where x=1;\n" becomes "select *
                // from v where x=1 ORDER BY …".
                while (!selectSql_.empty() && (selectSql_.back() == ';' ||
                                               std::isspace(static_cast<unsigned char>(selectSql_.back()))))
                    selectSql_.pop_back();
                selectSql_ += " ORDER BY " + view->orderBy;
            }
            target_ = name;
            ridTable_ = view ? view->baseTable : name;
        }
    }
    // A snapshot never writes: an empty target makes RequireWritable refuse.
    if (type_ == RecordsetType::Snapshot) target_.clear();
    Load();
}

Recordset::~Recordset() = default;

void Recordset::Load() {
    // The parameters are bound again on every load, so Reopen reruns the same query with the same
    // values.
    Statement statement(*db_, selectSql_, params_);
    auto* stmt = statement.handle();
    int count = sqlite3_column_count(stmt);
    columns_.clear();
    index_.clear();
    ridColumn_ = -1;
    for (int i = 0; i < count; ++i) {
        Column column{sqlite3_column_name(stmt, i), KindOf(sqlite3_column_decltype(stmt, i))};
        // Only the fields of the table behind a view are written; looked-up ones are read-only.
        const char* origin = sqlite3_column_table_name(stmt, i);
        // When a write table is known, a column from any other table (a looked-up field) or from
        // no table is made read-only.
        if (!ridTable_.empty() && (!origin || ridTable_ != origin)) column.kind = ColumnKind::Computed;
        if (column.name == "rid") {
            ridColumn_ = i;
            column.kind = ColumnKind::Computed;  // the key is the layer's, never written by a window
        }
        index_.emplace(column.name, i);
        columns_.push_back(std::move(column));
    }
    // Without a rid column, rows cannot be found in the file again, so the recordset becomes
    // read-only.
    if (ridColumn_ < 0) target_.clear();
    ClearRows();
    // Each column gets its own text table, since short texts are only shared within their column.
    texts_.assign(columns_.size(), ColumnTexts{});
    // Rows are read into a block's worth of codes, row by row, and packed column by column.
    std::vector<Cell> staging(kBlockRows * columns_.size());
    std::size_t staged = 0;
    // staging holds up to kBlockRows rows of codes, and PackBlock turns each full group into one
    // block.
    while (statement.Step()) {
        ReadRow(stmt, staging.data() + staged * columns_.size());
        if (++staged == kBlockRows) {
            PackBlock(staging.data(), staged);
            staged = 0;
        }
    }
    // The last, partial block is packed as well.
    if (staged > 0) PackBlock(staging.data(), staged);
    deleted_.assign(rowCount_, false);
    liveCount_ = rowCount_;
    ordered_ = false;
    order_.clear();
    order_.shrink_to_fit();
    placeCount_ = rowCount_;
    written_.clear();
    // Resolved only after index_ is filled, since the order's field names are looked up in it.
    ResolveSourceOrder(orderBy_);
    // Place 0 is the first row, and -1 means there are no rows.
    position_ = rowCount_ == 0 ? -1 : 0;
    noMatch_ = false;
    lastModified_.reset();
    mode_ = EditMode::None;
    open_ = true;
}

namespace {

constexpr std::uint32_t kNullTag = 0;
constexpr std::uint32_t kIntegerTag = 1;
constexpr std::uint32_t kTextTag = 2;
constexpr std::uint32_t kWideTag = 3;
// Whole numbers from -2^29 up to 2^29 - 1 are held in the code itself.
constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 29;  // whole numbers held in the code itself
constexpr std::size_t kMaxTexts = std::size_t{1} << 30;
constexpr std::size_t kMaxWides = std::size_t{1} << 29;

std::uint32_t IntegerCell(std::int64_t number) {
    // The number sits above the two tag bits. Example: -3 shifted left by 2 gives 0xFFFFFFF4, and
    // with the tag 0xFFFFFFF5; NarrowInteger shifts it back to -3.
    return kIntegerTag | static_cast<std::uint32_t>(static_cast<std::uint64_t>(number) << 2);
}

unsigned WidthOf(std::uint32_t code) {
    // The bytes a code needs: one up to 0xff, two up to 0xffff, otherwise four.
    return code <= 0xff ? 1 : code <= 0xffff ? 2 : 4;
}

void PutCode(std::uint8_t* at, unsigned width, std::uint32_t code) {
    // memcpy stores the code at any alignment, in the machine's byte order.
    if (width == 1) {
        *at = static_cast<std::uint8_t>(code);
    } else if (width == 2) {
        auto narrow = static_cast<std::uint16_t>(code);
        std::memcpy(at, &narrow, 2);
    } else {
        std::memcpy(at, &code, 4);
    }
}

}  // namespace

void Recordset::ClearRows() {
    // Drops the blocks, the texts and the wide numbers, leaving no rows.
    blocks_.clear();
    arena_.clear();
    arenaUsed_ = arenaCapacity_ = 0;
    texts_.clear();
    wides_.clear();
    wides_.shrink_to_fit();
    rowCount_ = 0;
}

void Recordset::PackBlock(const Cell* rows, std::size_t count) {
    const std::size_t columnCount = columns_.size();
    std::vector<ColumnChunk>& block = blocks_.emplace_back(columnCount);
    for (std::size_t column = 0; column < columnCount; ++column) {
        Cell all = 0;
        // The OR of all a column's codes needs as many bytes as its widest code: codes 0x05 and
        // 0x102 give 0x107, so two bytes per row.
        for (std::size_t row = 0; row < count; ++row) all |= rows[row * columnCount + column];
        ColumnChunk& chunk = block[column];
        chunk.width = WidthOf(all);
        // Space is made for a full block even when fewer rows are packed, so AppendRow can fill
        // the rest later.
        chunk.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockRows * chunk.width);
        std::uint8_t* at = chunk.bytes.get();
        for (std::size_t row = 0; row < count; ++row, at += chunk.width)
            PutCode(at, chunk.width, rows[row * columnCount + column]);
    }
    // rowCount_ counts stored rows, deleted ones included.
    rowCount_ += count;
}

void Recordset::ReadCells(std::size_t row, Cell* cells) const {
    // Reads the codes of every field of a stored row, so Update can start from the row's current
    // values.
    for (int column = 0; column < FieldCount(); ++column) cells[column] = CellOf(row, column);
}

void Recordset::WriteCells(std::size_t row, const Cell* cells) {
    std::vector<ColumnChunk>& block = blocks_[row / kBlockRows];
    const std::size_t inBlock = row % kBlockRows;
    for (std::size_t column = 0; column < block.size(); ++column) {
        ColumnChunk& chunk = block[column];
        const unsigned width = WidthOf(cells[column]);
        // A column only ever widens; it never narrows again.
        if (width > chunk.width) {
            // The code does not fit the column's bytes in this block: widen the whole column.
            auto wider = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockRows * width);
            // filled is the number of rows this block holds, which includes the row being written.
            const std::size_t filled = std::min(kBlockRows, rowCount_ - row / kBlockRows * kBlockRows);
            const std::size_t first = row / kBlockRows * kBlockRows;
            // Old codes are read with CellOf from the old bytes, which stay in place until the
            // move below. The written row gets 0 as a placeholder, since AppendRow has only just
            // counted it, and its code is put in after the loop.
            for (std::size_t i = 0; i < filled; ++i)
                PutCode(wider.get() + i * width, width, i == inBlock ? 0 : CellOf(first + i, static_cast<int>(column)));
            chunk.bytes = std::move(wider);
            chunk.width = width;
        }
        PutCode(chunk.bytes.get() + inBlock * chunk.width, chunk.width, cells[column]);
    }
}

void Recordset::AppendRow(const Cell* cells) {
    // A new block is started when the last one is full or there are none. Each column starts with
    // one byte per row, and WriteCells widens it as needed.
    if (rowCount_ % kBlockRows == 0) {
        std::vector<ColumnChunk>& block = blocks_.emplace_back(columns_.size());
        for (ColumnChunk& chunk : block) chunk.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockRows);
    }
    // rowCount_ rises first, so the new row lies inside the block that WriteCells fills.
    ++rowCount_;
    WriteCells(rowCount_ - 1, cells);
}

std::uint32_t Recordset::Store(const char* bytes, std::size_t length) {
    // A new chunk is started when there is none yet or the text does not fit in the current
    // chunk's remaining space.
    if (arena_.empty() || arenaUsed_ + length > arenaCapacity_) {
        constexpr std::size_t kMaxChunks = std::size_t{1} << (32 - kChunkBits);
        // A place holds the chunk number above kChunkBits bits of offset within 32 bits, which
        // bounds how many chunks there can be.
        if (arena_.size() >= kMaxChunks)
            throw DbError(DbErrorKind::Failed, "データが大きすぎて読み込めません。", source_);
        // A text longer than a chunk gets a chunk of its own.
        arenaCapacity_ = std::max(kChunkBytes, length);
        arena_.push_back(std::make_unique_for_overwrite<char[]>(arenaCapacity_));
        arenaUsed_ = 0;
    }
    std::memcpy(arena_.back().get() + arenaUsed_, bytes, length);
    // Example: the third chunk (index 2) at offset 100 gives (2 << kChunkBits) + 100.
    auto place = static_cast<std::uint32_t>(((arena_.size() - 1) << kChunkBits) + arenaUsed_);
    arenaUsed_ += length;
    return place;
}

namespace {

// Eight bytes of a text from `at`, or its last `length` (1 to 7) bytes spread over a word.
std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}
// For 4 to 7 bytes the first and last four bytes overlap and together cover every byte. For 1 to 3
// bytes the first, middle and last bytes do ("ab" reads a, b, b). So two texts of the same length
// compare equal exactly when their tails do.
std::uint64_t ShortTail(const char* at, std::size_t length) {
    if (length >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, at, 4);
        std::memcpy(&high, at + length - 4, 4);
        return std::uint64_t{low} | std::uint64_t{high} << 32;
    }
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(at[i])}; };
    return byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0xbf58476d1ce4e5b9ull;
    return hash ^ hash >> 29;
}

// The hash of a short text (at most kSharedTextLength bytes), eight bytes at a time: both
// halves of it are used, the lower to place the text, the upper kept beside it.
std::uint64_t ShortTextHash(std::string_view text) {
    const char* at = text.data();
    std::size_t left = text.size();
    // The length seeds the hash, so texts of different lengths start from different values.
    std::uint64_t hash = text.size() * 0x9e3779b97f4a7c15ull;
    for (; left > 8; left -= 8, at += 8) hash = Mix(hash, Word(at));
    if (left == 8) hash = Mix(hash, Word(at));
    else if (left > 0) hash = Mix(hash, ShortTail(at, left));
    hash *= 0x94d049bb133111ebull;
    // Folding the upper half into the lower makes the slot depend on all 64 bits.
    return hash ^ hash >> 32;
}

// a == b for the short texts of a column, a word at a time.
bool SameShortText(std::string_view a, std::string_view b) {
    // Sizes are compared first, which is what makes ShortTail's partial reads an exact comparison.
    if (a.size() != b.size()) return false;
    std::size_t left = a.size();
    const char* x = a.data();
    const char* y = b.data();
    for (; left >= 8; left -= 8, x += 8, y += 8)
        if (Word(x) != Word(y)) return false;
    return left == 0 || ShortTail(x, left) == ShortTail(y, left);
}

}  // namespace

Recordset::Cell Recordset::TextCell(int column, std::string_view text) {
    // An empty text is stored as the bare tag, with no table entry.
    if (text.empty()) return kTextTag;
    ColumnTexts& table = texts_[column];
    // A text's length and the number of texts must fit their fields in StoredText and in the code.
    if (text.size() > 0xffffffffu || table.texts.size() >= kMaxTexts)
        throw DbError(DbErrorKind::Failed, "データが大きすぎて読み込めません。", source_);
    auto add = [&] {
        table.texts.push_back(StoredText{Store(text.data(), text.size()), static_cast<std::uint32_t>(text.size())});
        return static_cast<std::uint32_t>(table.texts.size() - 1);
    };
    // A long text is stored every time it occurs, without sharing, and its code names its own
    // entry.
    if (text.size() > kSharedTextLength) return kTextTag | add() << 2;
    // Consecutive rows often repeat a value, so the text last found or added is tried before
    // hashing.
    if (SameShortText(TextOf(table.last, table), text)) return kTextTag | table.last << 2;
    // The table is kept at most half full, so a probe always reaches an empty slot.
    if (table.sharedCount * 2 >= table.shared.size()) GrowSharedTexts(table);
    const std::uint64_t hash = ShortTextHash(text);
    // An entry keeps the hash's upper 32 bits as a tag, which skips most text comparisons. Its
    // lower bits hold the text's number plus one, so 0 marks an empty slot.
    const std::uint64_t tag = hash >> 32 << 32;
    const std::size_t mask = table.shared.size() - 1;
    // Linear probing. The table size is a power of two, so the mask wraps the slot around.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint64_t& entry = table.shared[slot];
        if (entry == 0) {
            table.last = add();
            entry = tag | (table.last + 1);
            ++table.sharedCount;
            return kTextTag | table.last << 2;
        }
        const auto number = static_cast<std::uint32_t>(entry) - 1;
        if ((entry >> 32 << 32) == tag && SameShortText(TextOf(number, table), text)) {
            table.last = number;
            return kTextTag | number << 2;
        }
    }
}

std::optional<Recordset::Cell> Recordset::StoredTextCell(int column, std::string_view text) const {
    const ColumnTexts& table = texts_[column];
    // No table means no shared text was ever stored in this column, so no row can hold this one.
    if (table.shared.empty()) return std::nullopt;
    const std::uint64_t hash = ShortTextHash(text);
    const std::uint64_t tag = hash >> 32 << 32;
    const std::size_t mask = table.shared.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = table.shared[slot];
        // An empty slot ends the search: the text was never stored in this column.
        if (entry == 0) return std::nullopt;
        const auto number = static_cast<std::uint32_t>(entry) - 1;
        if ((entry >> 32 << 32) == tag && SameShortText(TextOf(number, table), text)) return kTextTag | number << 2;
    }
}

std::vector<Bookmark> Recordset::PlacesWhere(std::string_view field, std::string_view text) const {
    RequireOpen();
    const int column = FieldIndex(field);
    std::vector<Bookmark> places;
    // A short text is stored once per column (TextCell): its rows hold one code. Others are compared.
    const bool shared = !text.empty() && text.size() <= kSharedTextLength;
    std::optional<Cell> code;
    // A short text missing from the column's table is in no row, so nothing is returned without a
    // scan.
    if (shared && !(code = StoredTextCell(column, text))) return places;
    for (std::size_t place = 0; place < placeCount_; ++place) {
        const std::size_t row = RowAt(static_cast<long long>(place));
        if (deleted_[row]) continue;
        const Cell cell = CellOf(row, column);
        // For a shared text there is one code per text, so equal codes mean equal texts.
        const bool equal = shared ? cell == *code : (cell & 3) == kTextTag && CellText(column, cell) == text;
        // The results are places (bookmarks) in the current order.
        if (equal) places.push_back(place);
    }
    return places;
}

void Recordset::GrowSharedTexts(ColumnTexts& table) {
    std::vector<std::uint64_t> old = std::move(table.shared);
    // Starts at 64 slots and doubles from there, keeping the size a power of two.
    table.shared.assign(std::max<std::size_t>(64, old.size() * 2), 0);
    const std::size_t mask = table.shared.size() - 1;
    for (std::uint64_t entry : old) {
        if (entry == 0) continue;
        // Each entry is placed again by rehashing its text, since the slot depends on the mask.
        std::size_t slot = ShortTextHash(TextOf(static_cast<std::uint32_t>(entry) - 1, table)) & mask;
        while (table.shared[slot] != 0) slot = (slot + 1) & mask;
        table.shared[slot] = entry;
    }
}

Recordset::Cell Recordset::WideCell(const void* eightBytes, bool isInteger) {
    if (wides_.size() >= kMaxWides)
        throw DbError(DbErrorKind::Failed, "データが大きすぎて読み込めません。", source_);
    std::uint64_t bits;
    std::memcpy(&bits, eightBytes, 8);
    wides_.push_back(bits);
    // Bit 2 marks an integer and bits 3 and up hold the index into wides_. The raw eight bytes are
    // stored for either kind.
    return kWideTag | (isInteger ? 4u : 0u) | static_cast<Cell>(wides_.size() - 1) << 3;
}

Recordset::Cell Recordset::MakeCell(int column, const Value& value) {
    if (auto* i = value.IfInteger()) {
        // Only integers outside the narrow range go to wides_. Reals always do.
        if (*i >= -kNarrowLimit && *i < kNarrowLimit) return IntegerCell(*i);
        return WideCell(i, true);
    }
    if (auto* r = value.IfReal()) return WideCell(r, false);
    if (auto* t = value.IfText()) return TextCell(column, *t);
    return kNullTag;
}

void Recordset::ReadRow(void* handle, Cell* cells) {
    auto* stmt = static_cast<sqlite3_stmt*>(handle);
    const int count = static_cast<int>(columns_.size());
    for (int column = 0; column < count; ++column) {
        // One call into the statement per column; the value's own readers are cheaper than the
        // statement's, which each look the column up again.
        sqlite3_value* value = sqlite3_column_value(stmt, column);
        // The engine's storage class decides the code, not the column's declared kind. Text and
        // blobs both become texts.
        switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER: {
                std::int64_t number = sqlite3_value_int64(value);
                cells[column] = number >= -kNarrowLimit && number < kNarrowLimit ? IntegerCell(number)
                                                                                 : WideCell(&number, true);
                break;
            }
            case SQLITE_FLOAT: {
                double number = sqlite3_value_double(value);
                cells[column] = WideCell(&number, false);
                break;
            }
            case SQLITE_NULL:
                cells[column] = kNullTag;
                break;
            default: {
                // The text is fetched before its byte count, the order the engine needs for the
                // count to match the text.
                auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                auto length = static_cast<std::size_t>(sqlite3_value_bytes(value));
                cells[column] = TextCell(column, std::string_view(text, length));
            }
        }
    }
}

void Recordset::RequireOpen() const {
    if (!open_) throw DbError(DbErrorKind::Failed, "レコードセットが閉じられています。", source_);
}

void Recordset::RequireCurrent() const {
    RequireOpen();
    // A current row is a place within the order whose row is not deleted.
    if (position_ < 0 || position_ >= static_cast<long long>(placeCount_) || deleted_[RowAt(position_)])
        throw DbError(DbErrorKind::NoCurrentRow, "カレントレコードがありません。", source_);
}

void Recordset::RequireWritable() const {
    RequireOpen();
    // target_ is empty for snapshots, for results without rid, and for texts that are not SELECT *
    // FROM a name.
    if (target_.empty())
        throw DbError(DbErrorKind::ReadOnly, "このレコードセットは更新できません。", source_);
}

long long Recordset::NextLive(long long from, int step) const {
    // Steps by `step` over deleted rows, and may stop at -1 or at placeCount_ when no live row
    // lies that way.
    long long i = from;
    while (i >= 0 && i < static_cast<long long>(placeCount_) && deleted_[RowAt(i)]) i += step;
    return i;
}

void Recordset::MoveFirst() {
    RequireOpen();
    // With every row deleted there is no first row, and position -1 reads as Bof.
    position_ = liveCount_ == 0 ? -1 : NextLive(0, 1);
}

void Recordset::MoveLast() {
    RequireOpen();
    position_ = liveCount_ == 0 ? -1 : NextLive(static_cast<long long>(placeCount_) - 1, -1);
}

void Recordset::MoveNext() {
    RequireOpen();
    if (Eof()) throw DbError(DbErrorKind::NoCurrentRow, "カレントレコードがありません。", source_);
    position_ = NextLive(position_ + 1, 1);
    // Keeps the position at placeCount_, which reads as Eof.
    if (position_ > static_cast<long long>(placeCount_)) position_ = placeCount_;
}

void Recordset::MovePrevious() {
    RequireOpen();
    if (Bof()) throw DbError(DbErrorKind::NoCurrentRow, "カレントレコードがありません。", source_);
    // From Eof (placeCount_) the search starts at the last place.
    position_ = NextLive(std::min(position_, static_cast<long long>(placeCount_)) - 1, -1);
}

// A Delete leaves the position on the deleted row, so that MoveNext goes on from there (to
// the next live row, or to the end) even when no live row is left.
bool Recordset::OnDeletedRow() const {
    return position_ >= 0 && position_ < static_cast<long long>(placeCount_) && deleted_[RowAt(position_)];
}
bool Recordset::Bof() const {
    // With no live row left, the recordset is at both ends, except while it sits on the row just
    // deleted. Example: with the only row deleted at place 0, Bof and Eof are false; MoveNext goes
    // to place 1, which is placeCount_, and Eof becomes true.
    return liveCount_ == 0 ? !OnDeletedRow() : position_ < 0;
}
bool Recordset::Eof() const {
    return liveCount_ == 0 ? !OnDeletedRow() : position_ >= static_cast<long long>(placeCount_);
}

int Recordset::FieldIndex(std::string_view name) const {
    auto it = index_.find(name);
    if (it == index_.end())
        throw DbError(DbErrorKind::NoSuchField, "フィールドが見つかりません。\n" + std::string(name),
                      source_ + ": " + std::string(name));
    return it->second;
}

bool Recordset::HasField(std::string_view name) const {
    return index_.find(name) != index_.end();
}

void Recordset::NoCellAt(int /*index*/) const {
    // Throws NoCurrentRow first when there is no current row, so a bad field index is only
    // reported when a row exists.
    RequireCurrent();  // with a current row, the field is the fault
    throw DbError(DbErrorKind::NoSuchField, "フィールドが見つかりません。", source_);
}

namespace {

std::int64_t NarrowInteger(std::uint32_t cell) {
    // An arithmetic right shift of the signed code drops the tag and keeps the sign.
    return static_cast<std::int32_t>(cell) >> 2;
}

}  // namespace

Value Recordset::CellValue(int column, Cell cell) const {
    // The Null tag falls out of the switch and gives Null.
    switch (cell & 3) {
        case kIntegerTag:
            return Value(static_cast<long long>(NarrowInteger(cell)));
        case kTextTag:
            return Value(CellText(column, cell));
        case kWideTag: {
            const std::uint64_t bits = wides_[cell >> 3];
            // Bit 2 tells an integer's bits from a double's.
            if (cell & 4) {
                std::int64_t number;
                std::memcpy(&number, &bits, 8);
                return Value(static_cast<long long>(number));
            }
            double number;
            std::memcpy(&number, &bits, 8);
            return Value(number);
        }
    }
    return {};
}

Value Recordset::Field(int index) const {
    // While adding or editing, a field set with SetField reads back its pending, converted value.
    if (mode_ != EditMode::None && index >= 0 && index < FieldCount() && pending_[index])
        return *pending_[index];
    // A new row's unset fields read as Null, not as the current row's values.
    if (mode_ == EditMode::Adding) return {};
    return CellValue(index, CellAt(index));
}

std::string Recordset::Text(int index) const {
    std::string spare;
    const std::string_view text = TextView(index, spare);
    // spare is returned when the view refers to it. Otherwise the view points into stored text and
    // is copied.
    if (text.data() == spare.data()) return spare;
    return std::string(text);
}

std::string_view Recordset::TextView(int index, std::string& spare) const {
    if (mode_ == EditMode::None) {
        Cell cell = CellAt(index);
        // Outside edit mode a text cell is viewed in place, without a copy, and Null gives an
        // empty view.
        if ((cell & 3) == kTextTag) return CellText(index, cell);
        if (cell == kNullTag) return {};
    }
    // Numbers and pending values go through Value's own text form.
    spare = Field(index).Text();
    return spare;
}

Date Recordset::DateField(int index) const {
    if (mode_ == EditMode::None) {
        Cell cell = CellAt(index);
        if ((cell & 3) == kTextTag) {  // read in place, as Value::AsDate reads a text
            // A stored text that cannot be read as a date gives an empty Date rather than an
            // error.
            auto parsed = ParseDateTimeText(CellText(index, cell));
            return parsed ? parsed->date : Date{};
        }
    }
    return Field(index).AsDate();
}

std::int64_t Recordset::Int64(int index) const {
    if (mode_ == EditMode::None) {
        Cell cell = CellAt(index);
        // A narrow integer is decoded directly and Null reads as 0. Wide numbers and texts go
        // through Value.
        if ((cell & 3) == kIntegerTag) return NarrowInteger(cell);
        if (cell == kNullTag) return 0;
    }
    return Field(index).Int64();
}

std::int32_t Recordset::Int(int index) const {
    // Truncates the value to 32 bits.
    return static_cast<std::int32_t>(Int64(index));
}

Value Recordset::Convert(int column, const Value& value) const {
    // Turns what a window writes into what the column stores, by the column's kind.
    const Column& info = columns_[column];
    auto invalid = [&](const char* what) -> DbError {
        return DbError(DbErrorKind::InvalidValue, std::string(what) + "\n" + info.name,
                       info.name + " = " + value.Text());
    };
    // Null is accepted for every kind, computed columns included.
    if (value.IsNull()) return value;
    switch (info.kind) {
        case ColumnKind::Computed:
            throw DbError(DbErrorKind::ReadOnly, "このフィールドは更新できません。\n" + info.name, info.name);
        case ColumnKind::Text:
            return Value(value.Text());
        case ColumnKind::Real: {
            // A number is kept as a real. A text is trimmed and its commas are dropped, and a
            // blank text becomes Null.
            if (!value.IfText()) return Value(value.Real());
            std::string text = TrimBlanks(*value.IfText());
            if (text.empty()) return {};
            std::erase(text, ',');
            char* end = nullptr;
            double number = std::strtod(text.c_str(), &end);
            // The whole text must be a number: "12a" is refused, while "1,234.5" gives 1234.5.
            if (end != text.c_str() + text.size()) throw invalid("数値が正しくありません。");
            return Value(number);
        }
        case ColumnKind::Integer:
        case ColumnKind::Bool: {
            if (auto* i = value.IfInteger()) {
                // For a bool column, any nonzero number is true.
                if (info.kind == ColumnKind::Bool) return Value(*i != 0);
                return value;
            }
            if (auto* r = value.IfReal()) {
                if (info.kind == ColumnKind::Bool) return Value(*r != 0);
                // Reals are rounded to whole numbers. Non-finite ones and those outside the int64
                // range are refused.
                if (!std::isfinite(*r) || std::fabs(*r) > 9.2e18) throw invalid("数値が正しくありません。");
                return Value(static_cast<long long>(std::nearbyint(*r)));
            }
            // Only texts reach this point, since Null, integers and reals have already returned.
            std::string text = TrimBlanks(*value.IfText());
            if (text.empty()) return {};
            if (info.kind == ColumnKind::Bool) {
                std::string lower = AsciiLower(text);
                // Bool columns also take "true" and "false" in any ASCII case.
                if (lower == "true") return Value(true);
                if (lower == "false") return Value(false);
            }
            auto number = ParseWholeNumber(text);
            if (!number) throw invalid("数値が正しくありません。");
            // Other texts in a bool column are read as numbers, so "0" is false and "2" is true.
            if (info.kind == ColumnKind::Bool) return Value(*number != 0);
            return Value(static_cast<long long>(*number));
        }
        case ColumnKind::Date:
        case ColumnKind::DateTime: {
            // Dates only come as text, as the windows write them.
            if (!value.IfText()) throw invalid("日付が正しくありません。");
            std::string text = TrimBlanks(*value.IfText());
            if (text.empty()) return {};
            auto parsed = ParseDateTimeText(text);
            if (!parsed) throw invalid("日付が正しくありません。");
            // A date column keeps only the date part, even when a time was typed.
            if (info.kind == ColumnKind::Date) return Value(ToIsoText(parsed->date));
            return Value(ToIsoText(*parsed));
        }
    }
    return value;
}

void Recordset::FindFirst(std::string_view field, const Value& value) {
    RequireOpen();
    int column = FieldIndex(field);
    Value wanted = value;
    // The wanted value is converted as SetField would convert it, so "1,234" finds 1234 and a
    // typed date finds its stored form. Computed columns compare the value as given.
    if (columns_[column].kind != ColumnKind::Computed) {
        try {
            wanted = Convert(column, value);
        } catch (const DbError&) {
            noMatch_ = true;  // a value the field cannot hold matches no row
            return;
        }
    }
    const std::string* wantedText = wanted.IfText();
    for (std::size_t place = 0; place < placeCount_; ++place) {
        const std::size_t row = RowAt(static_cast<long long>(place));
        if (deleted_[row]) continue;
        Cell stored = CellOf(row, column);
        bool equal = false;
        if ((stored & 3) == kTextTag) {
            // A stored text only matches a text, byte for byte.
            equal = wantedText && CellText(column, stored) == *wantedText;
        } else {
            Value cell = CellValue(column, stored);
            equal = cell == wanted;
            // A whole number equals a real of the same value; two whole numbers compare exactly.
            if (!equal && (cell.IfReal() || wanted.IfReal()) && !cell.IsNull() && !wanted.IsNull() &&
                !wantedText)
                equal = cell.Real() == wanted.Real();
        }
        if (equal) {
            // Finds the first match in current place order. The position only moves when there is
            // a match.
            position_ = static_cast<long long>(place);
            noMatch_ = false;
            return;
        }
    }
    // When nothing matches, the position stays where it was and noMatch_ records the miss.
    noMatch_ = true;
}

Bookmark Recordset::GetBookmark() const {
    RequireCurrent();
    // A bookmark is the place number. It stays valid until the order changes (TakeOutWrittenRows,
    // PutRowAt) or the rows are loaded again.
    return static_cast<Bookmark>(position_);
}

void Recordset::SetBookmark(Bookmark bookmark) {
    RequireOpen();
    // A place past the end, or one on a deleted row, is refused.
    if (bookmark >= placeCount_ || deleted_[RowAt(static_cast<long long>(bookmark))])
        throw DbError(DbErrorKind::NoCurrentRow, "ブックマークが正しくありません。", source_);
    position_ = static_cast<long long>(bookmark);
}

void Recordset::AddNew() {
    RequireWritable();
    mode_ = EditMode::Adding;
    // One slot per column. Slots left empty are not written.
    pending_.assign(columns_.size(), std::nullopt);
}

void Recordset::Edit() {
    RequireWritable();
    // Editing needs a current row; adding does not.
    RequireCurrent();
    mode_ = EditMode::Editing;
    pending_.assign(columns_.size(), std::nullopt);
}

void Recordset::SetField(std::string_view field, const Value& value) {
    RequireOpen();
    if (mode_ == EditMode::None)
        throw DbError(DbErrorKind::Failed, "AddNew または Edit をしていません。", source_);
    int column = FieldIndex(field);
    // The value is converted now, so a bad value is refused at SetField rather than at Update.
    pending_[column] = Convert(column, value);
}

void Recordset::CancelUpdate() {
    // Drops the pending values; nothing has been written yet.
    mode_ = EditMode::None;
    pending_.clear();
}

std::int64_t Recordset::NewRid() {
    // The next rid after the largest in the write table, or 1 for an empty table. Update calls
    // this inside a Transaction, which when outermost is BEGIN IMMEDIATE, so its write lock holds
    // until the insert.
    return db_->QueryValue("SELECT coalesce(max(rid), 0) + 1 FROM " + QuoteName(ridTable_)).Int64();
}

bool Recordset::RereadRow(std::int64_t rid, Cell* cells) {
    Statement statement(*db_, "SELECT * FROM " + QuoteName(target_) + " WHERE rid = ?",
                        {Value(static_cast<long long>(rid))});
    // False when the row is gone from target_ (for example a view whose filter no longer shows it)
    // or when its column count no longer matches.
    if (!statement.Step() || sqlite3_column_count(statement.handle()) != FieldCount()) return false;
    ReadRow(statement.handle(), cells);
    return true;
}

void Recordset::Update() {
    RequireWritable();
    if (mode_ == EditMode::None)
        throw DbError(DbErrorKind::Failed, "AddNew または Edit をしていません。", source_);
    // Only fields given with SetField are written.
    std::vector<int> changed;
    for (int i = 0; i < FieldCount(); ++i)
        if (pending_[i]) changed.push_back(i);
    std::vector<Value> params;
    std::int64_t rid = 0;
    {
        Transaction transaction(*db_);
        // A new row gets its rid from NewRid and inserts only rid and the fields that were set;
        // the file supplies its defaults for the rest.
        if (mode_ == EditMode::Adding) {
            rid = NewRid();
            std::string names = "rid";
            std::string marks = "?";
            params.push_back(Value(static_cast<long long>(rid)));
            for (int i : changed) {
                names += ", " + QuoteName(columns_[i].name);
                marks += ", ?";
                params.push_back(*pending_[i]);
            }
            db_->Execute("INSERT INTO " + QuoteName(target_) + " (" + names + ") VALUES (" + marks + ")",
                         params);
        } else {
            // The current row's rid picks the row to update. With nothing changed no UPDATE runs,
            // but the row is still read back.
            rid = CellValue(ridColumn_, CellOf(RowAt(position_), ridColumn_)).Int64();
            if (!changed.empty()) {
                std::string sets;
                for (int i : changed) {
                    sets += (sets.empty() ? "" : ", ") + QuoteName(columns_[i].name) + " = ?";
                    params.push_back(*pending_[i]);
                }
                params.push_back(Value(static_cast<long long>(rid)));
                db_->Execute("UPDATE " + QuoteName(target_) + " SET " + sets + " WHERE rid = ?", params);
            }
        }
        // Committed inside the block. If a statement throws, the guard's destructor rolls back,
        // and the recordset stays in edit mode with its pending values.
        transaction.Commit();
    }
    // Read the row back with its looked-up fields; a row that the view no longer shows keeps
    // the values written.
    std::vector<Cell> row(columns_.size(), kNullTag);
    // An edited row starts from its stored codes, so fields that are not read back keep their
    // values.
    if (mode_ == EditMode::Editing) ReadCells(RowAt(position_), row.data());
    if (!RereadRow(rid, row.data())) {
        // When the row cannot be read back, the written values and the rid are stored as they were
        // written, and the unset fields of a new row stay Null.
        for (int i : changed) row[i] = MakeCell(i, *pending_[i]);
        row[ridColumn_] = MakeCell(ridColumn_, Value(static_cast<long long>(rid)));
    }
    if (mode_ == EditMode::Adding) {
        // The new row is appended after every stored row. When an order is kept it is also
        // appended there, and written_ marks it for TakeOutWrittenRows.
        AppendRow(row.data());
        deleted_.push_back(false);
        const auto added = static_cast<RowId>(rowCount_ - 1);
        if (ordered_) order_.push_back(added);
        written_.push_back(added);
        // The new row's place is its bookmark, kept in lastModified_.
        lastModified_ = placeCount_++;
        ++liveCount_;
        // A recordset at Eof stays at Eof, past the new row.
        if (position_ >= static_cast<long long>(placeCount_) - 1) position_ = placeCount_;  // stays at the end
    } else {
        // The edited row is overwritten in place and keeps its position.
        WriteCells(RowAt(position_), row.data());
        written_.push_back(static_cast<RowId>(RowAt(position_)));
        lastModified_ = static_cast<Bookmark>(position_);
    }
    mode_ = EditMode::None;
    pending_.clear();
}

void Recordset::Delete() {
    RequireWritable();
    RequireCurrent();
    const std::size_t row = RowAt(position_);
    std::int64_t rid = CellValue(ridColumn_, CellOf(row, ridColumn_)).Int64();
    // The row is deleted in the file by rid. The local row stays stored but is marked deleted, and
    // the position stays on it (see OnDeletedRow).
    db_->Execute("DELETE FROM " + QuoteName(target_) + " WHERE rid = ?",
                 {Value(static_cast<long long>(rid))});
    deleted_[row] = true;
    written_.push_back(static_cast<RowId>(row));
    --liveCount_;
}

void Recordset::Close() {
    open_ = false;
    // After Close, every method that calls RequireOpen throws.
    ClearRows();
    deleted_.clear();
    ordered_ = false;
    order_.clear();
    written_.clear();
    placeCount_ = 0;
    liveCount_ = 0;
    position_ = -1;
    mode_ = EditMode::None;
}

void Recordset::Reopen() {
    Close();
    // Reloads with the same SQL and parameters. Bookmarks taken before the reload no longer mean
    // anything.
    Load();
}

// --- Rows put where the source's order puts them ---

void Recordset::ResolveSourceOrder(const std::string& orderBy) {
    // Plain field names only ("日付", "伝票番号", "追番", rid): an expression is the file's to sort by.
    orderFields_.clear();
    if (orderBy.empty()) return;
    std::vector<int> fields;
    std::size_t start = 0;
    while (start <= orderBy.size()) {
        std::size_t end = orderBy.find(',', start);
        if (end == std::string::npos) end = orderBy.size();
        std::string name = TrimBlanks(std::string_view(orderBy).substr(start, end - start));
        // A quoted field name is unquoted. Anything that still holds a quote, blank or bracket
        // (DESC, an expression) leaves the order unresolved.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        const auto found = index_.find(name);
        if (name.empty() || name.find_first_of("\" ()") != std::string::npos || found == index_.end()) return;
        fields.push_back(found->second);
        start = end + 1;
    }
    // Only an order that includes rid gives every row a place of its own, so an order without rid
    // is left unresolved.
    if (std::find(fields.begin(), fields.end(), ridColumn_) == fields.end()) return;  // ties left to the file
    orderFields_ = std::move(fields);
}

namespace {

// The file's ordering of two stored values: Null first, then numbers, then texts byte by byte.
int RankOf(std::uint32_t cell) {
    // Integer and wide codes rank together, as numbers.
    switch (cell & 3) {
        case kNullTag:
            return 0;
        case kTextTag:
            return 2;
        default:
            return 1;
    }
}

template <class T>
int Compare3(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

int Recordset::CompareRows(std::size_t a, std::size_t b) const {
    for (int field : orderFields_) {
        const Cell x = CellOf(a, field), y = CellOf(b, field);
        // Equal codes are equal values, since short texts and narrow integers have one code per
        // value.
        if (x == y) continue;
        const int rank = Compare3(RankOf(x), RankOf(y));
        if (rank != 0) return rank;
        int order = 0;
        if ((x & 3) == kTextTag) {
            // Texts are compared as bytes.
            order = CellText(field, x).compare(CellText(field, y));
        } else {
            const Value u = CellValue(field, x), v = CellValue(field, y);
            const bool whole = u.IfInteger() && v.IfInteger();
            // Two integers compare exactly. A real against anything compares as doubles.
            order = whole ? Compare3(u.Int64(), v.Int64()) : Compare3(u.Real(), v.Real());
        }
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

Recordset::TakenRows Recordset::TakeOutWrittenRows() {
    RequireOpen();
    // Needs the order's fields to have been resolved.
    if (!KnowsSourceOrder())
        throw DbError(DbErrorKind::Failed, "このレコードセットの並び順はわかりません。", source_);
    TakenRows taken;
    if (!ordered_) {
        // On the first call the order becomes explicit, with place i holding row i. The extra
        // capacity leaves room for rows that are put back.
        order_.reserve(placeCount_ + placeCount_ / 32 + 64);  // rows put back go in without moving it
        order_.resize(placeCount_);
        for (std::size_t i = 0; i < placeCount_; ++i) order_[i] = static_cast<RowId>(i);
        ordered_ = true;
    }
    // written_ may list a row more than once; these flags count it once.
    std::vector<bool> written(rowCount_, false);
    for (RowId row : written_) written[row] = true;
    written_.clear();
    std::size_t kept = 0;
    for (std::size_t place = 0; place < order_.size(); ++place) {
        const RowId row = order_[place];
        // Written and deleted rows both leave their places. Only the written live ones are
        // returned for putting back, sorted by the source order.
        if (written[row] || deleted_[row]) {
            taken.leftPlaces.push_back(place);
            if (!deleted_[row]) taken.rows.push_back(row);
        } else {
            order_[kept++] = row;
        }
    }
    // The remaining rows keep their relative order, which stays sorted, so PlaceFor can search it.
    order_.resize(kept);
    placeCount_ = kept;
    std::sort(taken.rows.begin(), taken.rows.end(),
              [this](RowId a, RowId b) { return CompareRows(a, b) < 0; });
    lastModified_.reset();
    // The position and lastModified_ no longer match the shortened order, so both are reset.
    position_ = placeCount_ == 0 ? -1 : 0;
    return taken;
}

Bookmark Recordset::PlaceFor(RowId row) const {
    // A binary search over order_, which relies on order_ being sorted by CompareRows. It returns
    // the first place whose row does not sort before `row`.
    const auto at = std::lower_bound(order_.begin(), order_.end(), row,
                                     [this](RowId placed, RowId wanted) { return CompareRows(placed, wanted) < 0; });
    return static_cast<Bookmark>(at - order_.begin());
}

void Recordset::PutRowAt(RowId row, Bookmark place) {
    // The row must exist and be live, and place may equal order_.size() to append at the end.
    if (row >= rowCount_ || deleted_[row] || place > order_.size())
        throw DbError(DbErrorKind::NoCurrentRow, "ブックマークが正しくありません。", source_);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(place), row);
    placeCount_ = order_.size();
    // The position goes back to the first place, since every place after the insert has shifted.
    position_ = 0;
}

}  // namespace zorv
