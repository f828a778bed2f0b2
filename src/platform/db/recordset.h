#pragma once
// A recordset on a table, a saved query (view) or an SQL text. Its rows are read when it opens
// (a keyset in memory); rows added through it join its end, edits keep their place, and a
// reopen reads the file again. Fields are addressed by name or, in hot loops, by the index
// that FieldIndex resolves once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/value.h"

namespace zorv {

using Bookmark = std::size_t;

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
    bool IsOpen() const { return open_; }

    // Fields of the current row (or of the pending AddNew/Edit).
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const std::string& FieldName(int index) const { return columns_.at(index).name; }
    int FieldIndex(std::string_view name) const;  // throws NoSuchField
    bool HasField(std::string_view name) const;
    Value Field(int index) const;
    Value Field(std::string_view name) const { return Field(FieldIndex(name)); }
    std::string Text(int index) const;  // "" for Null
    std::string Text(std::string_view name) const { return Text(FieldIndex(name)); }
    std::int32_t Int(int index) const;  // 0 for Null
    std::int32_t Int(std::string_view name) const { return Int(FieldIndex(name)); }
    std::int64_t Int64(int index) const;
    std::int64_t Int64(std::string_view name) const { return Int64(FieldIndex(name)); }
    bool Bool(int index) const { return Int64(index) != 0; }
    bool Bool(std::string_view name) const { return Bool(FieldIndex(name)); }
    Date DateField(int index) const { return Field(index).AsDate(); }
    Date DateField(std::string_view name) const { return DateField(FieldIndex(name)); }
    bool IsNull(int index) const { return Field(index).IsNull(); }
    bool IsNull(std::string_view name) const { return IsNull(FieldIndex(name)); }

    RecordsetType type() const { return type_; }
    const std::string& source() const { return source_; }
    Database& database() const { return *db_; }

    enum class ColumnKind { Text, Integer, Bool, Real, Date, DateTime, Computed };

  private:
    friend class Database;
    Recordset(std::shared_ptr<Database> db, std::string source, RecordsetType type);

    // One field of a read row in eight bytes; the low two bits say what it holds:
    //   0 Null (all bits zero);
    //   1 a whole number in the upper 62 bits (nearly every number a period file holds);
    //   2 a text: its length in bits 2..31, its place in the text store in bits 32..63;
    //   3 a real number (bit 2 clear) or a whole number too wide for 62 bits (bit 2 set), its
    //     eight bytes in the text store at the place in bits 32..63.
    // Keeping a row this small matters: the journal is read whole, 100,000 rows and more.
    using Cell = std::uint64_t;
    struct Column {
        std::string name;
        ColumnKind kind;
    };
    enum class EditMode { None, Adding, Editing };

    void Load();
    void ReadRow(void* stmt, Cell* cells);
    Cell CellAt(int index) const;
    Value CellValue(Cell cell) const;
    Cell MakeCell(const Value& value);
    void RequireOpen() const;
    void RequireCurrent() const;
    void RequireWritable() const;
    Value Convert(int column, const Value& value) const;
    bool RereadRow(std::int64_t rid, Cell* cells);
    std::int64_t NewRid();
    long long NextLive(long long from, int step) const;
    bool OnDeletedRow() const;

    std::shared_ptr<Database> db_;
    std::string source_;
    RecordsetType type_;
    std::string selectSql_;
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
    // Rows in blocks of kBlockRows; texts (and wide numbers) in a store of chunks addressed by
    // a 32-bit place, kChunkBits of it within the chunk. Growing never copies what was read.
    static constexpr std::size_t kBlockRows = 4096;
    static constexpr unsigned kChunkBits = 20;
    static constexpr std::size_t kChunkBytes = std::size_t{1} << kChunkBits;
    Cell* RowCells(std::size_t row) const {
        return blocks_[row / kBlockRows].get() + (row % kBlockRows) * columns_.size();
    }
    Cell* AppendRow();
    std::uint32_t Store(const char* bytes, std::size_t length);
    Cell TextCell(std::string_view text);
    Cell WideCell(const void* eightBytes, bool isInteger);
    const char* StoredAt(Cell cell) const {
        auto place = static_cast<std::uint32_t>(cell >> 32);
        return arena_[place >> kChunkBits].get() + (place & (kChunkBytes - 1));
    }
    std::string_view CellText(Cell cell) const {
        auto length = static_cast<std::size_t>((cell >> 2) & 0x3fffffff);
        return length == 0 ? std::string_view() : std::string_view(StoredAt(cell), length);
    }
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> arena_;
    std::size_t arenaUsed_ = 0;      // bytes used of the last chunk
    std::size_t arenaCapacity_ = 0;  // its size
    // Short texts are stored once per distinct value: a journal repeats its dates, codes and
    // joined names in every row. An open-addressed table of the stored texts' cells (a text cell
    // is never zero, so zero marks a free slot); the store is append-only, so a cell once made
    // stays valid until the recordset is read again or closed.
    static constexpr std::size_t kSharedTextLength = 64;
    void ClearSharedTexts();
    void GrowSharedTexts();
    std::vector<Cell> sharedTexts_;
    std::size_t sharedTextCount_ = 0;
    std::vector<bool> deleted_;
    std::size_t rowCount_ = 0;
    std::size_t liveCount_ = 0;
    long long position_ = -1;  // -1 before the first row, rowCount_ after the last

    bool noMatch_ = false;
    std::optional<Bookmark> lastModified_;
    EditMode mode_ = EditMode::None;
    std::vector<std::optional<Value>> pending_;
};

}  // namespace zorv
