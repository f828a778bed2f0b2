#pragma once
// A recordset on a table, a saved query (view) or an SQL text. Its rows are read when it opens
// (a keyset in memory); rows added through it join its end, edits keep their place, and a
// reopen reads the file again. Fields are addressed by name or, in hot loops, by the index
// that FieldIndex resolves once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/value.h"

namespace zorv {

// A row's place in the recordset's order (valid until rows are put in order again or read again).
using Bookmark = std::size_t;
// A row as the recordset keeps it, whatever its place.
using RowId = std::uint32_t;

class Recordset {
  public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Navigation. Moving past either end sets Eof()/Bof(); moving further is an error. After a
    // Delete the position stays on the deleted row: MoveNext goes on to the next live row or to
    // the end, MovePrevious to the previous one or to the start, even when no live row is left.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool Bof() const;
    bool Eof() const;
    bool IsEmpty() const { return Bof() && Eof(); }
    std::size_t RecordCount() const { return liveCount_; }

    // Finds the first row from the start whose field equals `value` exactly (the value is
    // converted like a write to that field). Without a match the position stays and NoMatch().
    void FindFirst(std::string_view field, const Value& value);
    bool NoMatch() const { return noMatch_; }
    // The places of every row whose field holds the text `text` exactly, in order: the rows of a
    // voucher, found in one pass that compares each row's stored code.
    std::vector<Bookmark> PlacesWhere(std::string_view field, std::string_view text) const;

    Bookmark GetBookmark() const;
    void SetBookmark(Bookmark bookmark);
    std::optional<Bookmark> LastModified() const { return lastModified_; }

    // Writes: AddNew or Edit, SetField…, Update (or CancelUpdate); Delete removes the current row.
    void AddNew();
    void Edit();
    void SetField(std::string_view field, const Value& value);
    void Update();
    void CancelUpdate();
    void Delete();

    void Close();
    void Reopen();  // reads the same source again, positioned on its first row

    // Rows written through the recordset (added, edited, deleted) keep their places until they
    // are put where the source's order puts them. A caller that shows one line per row follows in
    // steps: the written rows are taken out (the places they left tell the lines to remove), then
    // each live one is put back at its place among the rest (the line to insert). Only a
    // recordset on a table or view whose order is plain fields of its own knows that order.
    bool KnowsSourceOrder() const { return !orderFields_.empty(); }
    struct TakenRows {
        std::vector<Bookmark> leftPlaces;  // ascending, in the order as it stood
        std::vector<RowId> rows;           // the live ones, sorted as the source orders them
    };
    TakenRows TakeOutWrittenRows();
    // Where `row` belongs among the rows in the order now.
    Bookmark PlaceFor(RowId row) const;
    void PutRowAt(RowId row, Bookmark place);
    bool IsOpen() const { return open_; }

    // Fields of the current row (or of the pending AddNew/Edit).
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const std::string& FieldName(int index) const { return columns_.at(index).name; }
    int FieldIndex(std::string_view name) const;  // throws NoSuchField
    bool HasField(std::string_view name) const;
    Value Field(int index) const;
    Value Field(std::string_view name) const { return Field(FieldIndex(name)); }
    std::string Text(int index) const;  // "" for Null
    // The same text in place, valid until the recordset moves, writes or reads again; a field
    // that holds no read text (a number, a pending edit) is converted into `spare`.
    std::string_view TextView(int index, std::string& spare) const;
    std::string Text(std::string_view name) const { return Text(FieldIndex(name)); }
    std::int32_t Int(int index) const;  // 0 for Null
    std::int32_t Int(std::string_view name) const { return Int(FieldIndex(name)); }
    std::int64_t Int64(int index) const;
    std::int64_t Int64(std::string_view name) const { return Int64(FieldIndex(name)); }
    bool Bool(int index) const { return Int64(index) != 0; }
    bool Bool(std::string_view name) const { return Bool(FieldIndex(name)); }
    Date DateField(int index) const;
    Date DateField(std::string_view name) const { return DateField(FieldIndex(name)); }
    bool IsNull(int index) const { return Field(index).IsNull(); }
    bool IsNull(std::string_view name) const { return IsNull(FieldIndex(name)); }

    RecordsetType type() const { return type_; }
    const std::string& source() const { return source_; }
    Database& database() const { return *db_; }

    enum class ColumnKind { Text, Integer, Bool, Real, Date, DateTime, Computed };

  private:
    friend class Database;
    Recordset(std::shared_ptr<Database> db, std::string source, std::vector<Value> params, RecordsetType type);

    // One field of a read row as a 32-bit code; the low two bits say what it holds:
    //   0 Null (all bits zero);
    //   1 a whole number in the upper 30 bits (nearly every number a period file holds);
    //   2 a text: its number in its column's text table in the upper 30 bits;
    //   3 a real number (bit 2 clear) or a wider whole number (bit 2 set), its number in the
    //     table of eight-byte values in the upper 29 bits.
    // Rows live in blocks of kBlockRows, column by column, each column of a block in the
    // fewest bytes (1, 2 or 4) that hold its codes: a journal's flags, amounts of a few digits
    // and the few dates, codes and names it repeats take a byte or two. Keeping a row this
    // small matters: the journal is read whole, 100,000 rows and more.
    using Cell = std::uint32_t;
    struct Column {
        std::string name;
        ColumnKind kind;
    };
    enum class EditMode { None, Adding, Editing };

    void Load();
    void ReadRow(void* stmt, Cell* cells);
    // The current row's code of field `index`; a read with no current row or an unknown
    // field fails as RequireCurrent and FieldIndex do.
    Cell CellAt(int index) const {
        if (!open_ || position_ < 0 || position_ >= static_cast<long long>(placeCount_) || index < 0 ||
            index >= FieldCount() || deleted_[RowAt(position_)]) [[unlikely]] {
            NoCellAt(index);
        }
        return CellOf(RowAt(position_), index);
    }
    // The row at a place of the order.
    std::size_t RowAt(long long place) const {
        return ordered_ ? order_[static_cast<std::size_t>(place)] : static_cast<std::size_t>(place);
    }
    int CompareRows(std::size_t a, std::size_t b) const;  // by the source's order
    void ResolveSourceOrder(const std::string& orderBy);
    [[noreturn]] void NoCellAt(int index) const;
    Value CellValue(int column, Cell cell) const;
    Cell MakeCell(int column, const Value& value);
    void RequireOpen() const;
    void RequireCurrent() const;
    void RequireWritable() const;
    Value Convert(int column, const Value& value) const;
    bool RereadRow(std::int64_t rid, Cell* cells);
    std::int64_t NewRid();
    long long NextLive(long long from, int step) const;
    bool OnDeletedRow() const;
    void ClearRows();

    std::shared_ptr<Database> db_;
    std::string source_;
    RecordsetType type_;
    std::string selectSql_;
    std::vector<Value> params_;  // bound to selectSql_
    std::string target_;    // table or view that writes go to; empty when not writable
    std::string ridTable_;  // where new rids are allocated
    bool open_ = false;

    std::vector<Column> columns_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
    int ridColumn_ = -1;

    static constexpr std::size_t kBlockRows = 4096;
    struct ColumnChunk {  // one column of a block
        unsigned width = 1;
        std::unique_ptr<std::uint8_t[]> bytes;
    };
    Cell CellOf(std::size_t row, int column) const {
        const ColumnChunk& chunk = blocks_[row / kBlockRows][column];
        const std::uint8_t* at = chunk.bytes.get() + (row % kBlockRows) * chunk.width;
        if (chunk.width == 1) return *at;
        if (chunk.width == 2) {
            std::uint16_t code;
            std::memcpy(&code, at, 2);
            return code;
        }
        Cell code;
        std::memcpy(&code, at, 4);
        return code;
    }
    void ReadCells(std::size_t row, Cell* cells) const;
    void WriteCells(std::size_t row, const Cell* cells);  // widens the columns that need it
    void PackBlock(const Cell* rows, std::size_t count);  // a new block from row-major codes
    void AppendRow(const Cell* cells);
    std::vector<std::vector<ColumnChunk>> blocks_;

    // Texts (and long ones) in a store of chunks addressed by a 32-bit place, kChunkBits of it
    // within the chunk; growing never copies what was read.
    static constexpr unsigned kChunkBits = 20;
    static constexpr std::size_t kChunkBytes = std::size_t{1} << kChunkBits;
    std::uint32_t Store(const char* bytes, std::size_t length);
    const char* StoredAt(std::uint32_t place) const {
        return arena_[place >> kChunkBits].get() + (place & (kChunkBytes - 1));
    }
    std::vector<std::unique_ptr<char[]>> arena_;
    std::size_t arenaUsed_ = 0;      // bytes used of the last chunk
    std::size_t arenaCapacity_ = 0;  // its size
    // Each column numbers its texts. Short texts are stored and numbered once per distinct
    // value (a journal repeats its dates, codes and joined names in every row), found again
    // through an open-addressed table of their numbers plus one (zero marks a free slot); a
    // longer text gets a number of its own. Number 0 is the empty text. A slot keeps the upper
    // half of its text's hash beside the number, so a probe reads a stored text only when the
    // hashes agree. The store is append-only, so a number once given stays valid until the
    // recordset is read again or closed.
    static constexpr std::size_t kSharedTextLength = 64;
    struct StoredText {
        std::uint32_t place;
        std::uint32_t length;
    };
    struct ColumnTexts {
        std::vector<StoredText> texts{StoredText{0, 0}};
        std::vector<std::uint64_t> shared;  // hash << 32 | number + 1
        std::size_t sharedCount = 0;
        std::uint32_t last = 0;  // the short text read last: rows in order often repeat it
    };
    Cell TextCell(int column, std::string_view text);
    // The code a short text has in its column, without storing it; nothing when no row holds it.
    std::optional<Cell> StoredTextCell(int column, std::string_view text) const;
    Cell WideCell(const void* eightBytes, bool isInteger);
    void GrowSharedTexts(ColumnTexts& table);
    std::string_view TextOf(std::uint32_t number, const ColumnTexts& table) const {
        const StoredText& t = table.texts[number];
        return t.length == 0 ? std::string_view() : std::string_view(StoredAt(t.place), t.length);
    }
    std::string_view CellText(int column, Cell cell) const { return TextOf(cell >> 2, texts_[column]); }
    std::vector<ColumnTexts> texts_;
    std::vector<std::uint64_t> wides_;  // eight-byte values, as their bits
    std::vector<bool> deleted_;  // by row
    std::size_t rowCount_ = 0;    // rows kept
    std::size_t liveCount_ = 0;
    // The order: once rows were taken out of it, the row at each place (before that, the rows as
    // read and added, place and row alike); placeCount_ places in all.
    bool ordered_ = false;
    std::vector<RowId> order_;
    std::size_t placeCount_ = 0;
    std::vector<RowId> written_;    // rows written since the read or the last TakeOutWrittenRows
    std::vector<int> orderFields_;  // the source's order, when it is plain fields of the recordset
    std::string orderBy_;           // the view's ORDER BY, resolved against the fields at each read
    long long position_ = -1;       // a place: -1 before the first, placeCount_ after the last

    bool noMatch_ = false;
    std::optional<Bookmark> lastModified_;
    EditMode mode_ = EditMode::None;
    std::vector<std::optional<Value>> pending_;
};

}  // namespace zorv
