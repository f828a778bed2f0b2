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

    // Navigation. Moving past either end sets Eof()/Bof(); moving further is an error.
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

    struct Cell {
        union {
            std::int64_t i;
            double d;
            struct {
                std::uint32_t offset;
                std::uint32_t length;
            } s;
        };
        std::uint8_t type;    // Value::Type
        std::uint16_t chunk;  // the text's chunk of the arena
    };
    struct Column {
        std::string name;
        ColumnKind kind;
    };
    enum class EditMode { None, Adding, Editing };

    void Load();
    void ReadRow(void* stmt, Cell* cells);
    const Cell& CellAt(int index) const;
    Value CellValue(const Cell& cell) const;
    void RequireOpen() const;
    void RequireCurrent() const;
    void RequireWritable() const;
    Value Convert(int column, const Value& value) const;
    bool RereadRow(std::int64_t rid, Cell* cells);
    std::int64_t NewRid();
    long long NextLive(long long from, int step) const;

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
    // Rows in blocks of kBlockRows, texts in chunks: growing never copies what was read.
    static constexpr std::size_t kBlockRows = 4096;
    static constexpr std::size_t kChunkBytes = 1 << 20;
    Cell* RowCells(std::size_t row) const {
        return blocks_[row / kBlockRows].get() + (row % kBlockRows) * columns_.size();
    }
    Cell* AppendRow();
    void StoreText(Cell& cell, std::string_view text);
    std::string_view CellText(const Cell& cell) const {
        return std::string_view(arena_[cell.chunk]).substr(cell.s.offset, cell.s.length);
    }
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::vector<bool> deleted_;
    std::vector<std::string> arena_;
    std::size_t rowCount_ = 0;
    std::size_t liveCount_ = 0;
    long long position_ = -1;  // -1 before the first row, rowCount_ after the last

    bool noMatch_ = false;
    std::optional<Bookmark> lastModified_;
    EditMode mode_ = EditMode::None;
    std::vector<std::optional<Value>> pending_;
};

}  // namespace zorv
