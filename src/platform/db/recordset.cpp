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
    return !source.empty() && source.find_first_of(" \t\r\n(),;") == std::string::npos;
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Recordset::ColumnKind KindOf(const char* declared) {
    using Kind = Recordset::ColumnKind;
    if (!declared) return Kind::Computed;
    std::string type = AsciiLower(declared);
    if (type == "datetext") return Kind::Date;
    if (type == "datetimetext") return Kind::DateTime;
    if (type == "boolint") return Kind::Bool;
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
    if (end != digits.c_str() + digits.size() || errno != 0 || !std::isfinite(number)) return std::nullopt;
    if (digits.find_first_of("eExXpPnNiI") != std::string::npos) return std::nullopt;
    if (std::fabs(number) > 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::nearbyint(number));
}

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

Recordset::Recordset(std::shared_ptr<Database> db, std::string source, RecordsetType type)
    : db_(std::move(db)), source_(std::move(source)), type_(type) {
    if (IsPlainName(source_)) {
        std::string name = source_;
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (!db_->HasObject(name))
            throw DbError(DbErrorKind::NoSuchObject, "テーブルまたはクエリが見つかりません。\n" + name, name);
        selectSql_ = "SELECT * FROM " + QuoteName(name);
        if (const ViewInfo* view = db_->FindView(name)) {
            selectSql_ += " ORDER BY " + view->orderBy;
            ridTable_ = view->baseTable;
        } else {
            ridTable_ = name;
        }
        target_ = name;
    } else {
        // "SELECT * FROM name [WHERE …] [ORDER BY …]": the view's order is added when the text
        // has none, and the recordset writes through the view.
        std::string flat = source_;
        std::replace_if(
            flat.begin(), flat.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
        static const std::regex kSelectAll(
            R"re(^\s*select\s+\*\s+from\s+("([^"]+)"|([^\s;",()]+))(\s+where\s.*)?\s*;?\s*$)re",
            std::regex::icase);
        std::smatch match;
        selectSql_ = source_;
        if (std::regex_match(flat, match, kSelectAll)) {
            std::string name = match[2].matched ? match[2].str() : match[3].str();
            std::string tail = AsciiLower(match[4].str());
            const ViewInfo* view = db_->FindView(name);
            if (view && tail.find("order by") == std::string::npos &&
                tail.find(" limit ") == std::string::npos) {
                while (!selectSql_.empty() && (selectSql_.back() == ';' ||
                                               std::isspace(static_cast<unsigned char>(selectSql_.back()))))
                    selectSql_.pop_back();
                selectSql_ += " ORDER BY " + view->orderBy;
            }
            target_ = name;
            ridTable_ = view ? view->baseTable : name;
        }
    }
    if (type_ == RecordsetType::Snapshot) target_.clear();
    Load();
}

Recordset::~Recordset() = default;

void Recordset::Load() {
    Statement statement(*db_, selectSql_);
    auto* stmt = statement.handle();
    int count = sqlite3_column_count(stmt);
    columns_.clear();
    index_.clear();
    ridColumn_ = -1;
    for (int i = 0; i < count; ++i) {
        Column column{sqlite3_column_name(stmt, i), KindOf(sqlite3_column_decltype(stmt, i))};
        // Only the fields of the table behind a view are written; looked-up ones are read-only.
        const char* origin = sqlite3_column_table_name(stmt, i);
        if (!ridTable_.empty() && (!origin || ridTable_ != origin)) column.kind = ColumnKind::Computed;
        if (column.name == "rid") {
            ridColumn_ = i;
            column.kind = ColumnKind::Computed;  // the key is the layer's, never written by a window
        }
        index_.emplace(column.name, i);
        columns_.push_back(std::move(column));
    }
    if (ridColumn_ < 0) target_.clear();
    blocks_.clear();
    arena_.clear();
    arenaUsed_ = arenaCapacity_ = 0;
    ClearSharedTexts();
    rowCount_ = 0;
    while (statement.Step()) ReadRow(stmt, AppendRow());
    deleted_.assign(rowCount_, false);
    liveCount_ = rowCount_;
    position_ = rowCount_ == 0 ? -1 : 0;
    noMatch_ = false;
    lastModified_.reset();
    mode_ = EditMode::None;
    open_ = true;
}

namespace {

constexpr std::uint64_t kNullTag = 0;
constexpr std::uint64_t kIntegerTag = 1;
constexpr std::uint64_t kTextTag = 2;
constexpr std::uint64_t kWideTag = 3;
constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 61;  // whole numbers held in the cell itself

}  // namespace

Recordset::Cell* Recordset::AppendRow() {
    if (rowCount_ % kBlockRows == 0)
        blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(kBlockRows * columns_.size()));
    return RowCells(rowCount_++);
}

std::uint32_t Recordset::Store(const char* bytes, std::size_t length) {
    if (arena_.empty() || arenaUsed_ + length > arenaCapacity_) {
        constexpr std::size_t kMaxChunks = std::size_t{1} << (32 - kChunkBits);
        if (arena_.size() >= kMaxChunks)
            throw DbError(DbErrorKind::Failed, "データが大きすぎて読み込めません。", source_);
        // A text longer than a chunk gets a chunk of its own.
        arenaCapacity_ = std::max(kChunkBytes, length);
        arena_.push_back(std::make_unique_for_overwrite<char[]>(arenaCapacity_));
        arenaUsed_ = 0;
    }
    std::memcpy(arena_.back().get() + arenaUsed_, bytes, length);
    auto place = static_cast<std::uint32_t>(((arena_.size() - 1) << kChunkBits) + arenaUsed_);
    arenaUsed_ += length;
    return place;
}

Recordset::Cell Recordset::TextCell(std::string_view text) {
    if (text.size() > 0x3fffffff)
        throw DbError(DbErrorKind::Failed, "データが大きすぎて読み込めません。", source_);
    const Cell cell = kTextTag | (static_cast<Cell>(text.size()) << 2);
    if (text.empty()) return cell;
    if (text.size() > kSharedTextLength) return cell | static_cast<Cell>(Store(text.data(), text.size())) << 32;
    if (sharedTextCount_ * 2 >= sharedTexts_.size()) GrowSharedTexts();
    const std::size_t mask = sharedTexts_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(text) & mask;; slot = (slot + 1) & mask) {
        Cell& entry = sharedTexts_[slot];
        if (entry == 0) {
            entry = cell | static_cast<Cell>(Store(text.data(), text.size())) << 32;
            ++sharedTextCount_;
            return entry;
        }
        if (CellText(entry) == text) return entry;
    }
}

void Recordset::GrowSharedTexts() {
    std::vector<Cell> old = std::move(sharedTexts_);
    sharedTexts_.assign(std::max<std::size_t>(1024, old.size() * 2), 0);
    const std::size_t mask = sharedTexts_.size() - 1;
    for (Cell entry : old) {
        if (entry == 0) continue;
        std::size_t slot = std::hash<std::string_view>{}(CellText(entry)) & mask;
        while (sharedTexts_[slot] != 0) slot = (slot + 1) & mask;
        sharedTexts_[slot] = entry;
    }
}

void Recordset::ClearSharedTexts() {
    sharedTexts_.clear();
    sharedTexts_.shrink_to_fit();
    sharedTextCount_ = 0;
}

Recordset::Cell Recordset::WideCell(const void* eightBytes, bool isInteger) {
    std::uint32_t place = Store(static_cast<const char*>(eightBytes), 8);
    return kWideTag | (isInteger ? 4u : 0u) | (static_cast<Cell>(place) << 32);
}

Recordset::Cell Recordset::MakeCell(const Value& value) {
    if (auto* i = value.IfInteger()) {
        if (*i >= -kNarrowLimit && *i < kNarrowLimit) return kIntegerTag | (static_cast<Cell>(*i) << 2);
        return WideCell(i, true);
    }
    if (auto* r = value.IfReal()) return WideCell(r, false);
    if (auto* t = value.IfText()) return TextCell(*t);
    return kNullTag;
}

void Recordset::ReadRow(void* handle, Cell* cells) {
    auto* stmt = static_cast<sqlite3_stmt*>(handle);
    const int count = static_cast<int>(columns_.size());
    for (int column = 0; column < count; ++column) {
        switch (sqlite3_column_type(stmt, column)) {
            case SQLITE_INTEGER: {
                std::int64_t number = sqlite3_column_int64(stmt, column);
                cells[column] = number >= -kNarrowLimit && number < kNarrowLimit
                                    ? kIntegerTag | (static_cast<Cell>(number) << 2)
                                    : WideCell(&number, true);
                break;
            }
            case SQLITE_FLOAT: {
                double number = sqlite3_column_double(stmt, column);
                cells[column] = WideCell(&number, false);
                break;
            }
            case SQLITE_NULL:
                cells[column] = kNullTag;
                break;
            default: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
                auto length = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
                cells[column] = TextCell(std::string_view(text, length));
            }
        }
    }
}

void Recordset::RequireOpen() const {
    if (!open_) throw DbError(DbErrorKind::Failed, "レコードセットが閉じられています。", source_);
}

void Recordset::RequireCurrent() const {
    RequireOpen();
    if (position_ < 0 || position_ >= static_cast<long long>(rowCount_) || deleted_[position_])
        throw DbError(DbErrorKind::NoCurrentRow, "カレントレコードがありません。", source_);
}

void Recordset::RequireWritable() const {
    RequireOpen();
    if (target_.empty())
        throw DbError(DbErrorKind::ReadOnly, "このレコードセットは更新できません。", source_);
}

long long Recordset::NextLive(long long from, int step) const {
    long long i = from;
    while (i >= 0 && i < static_cast<long long>(rowCount_) && deleted_[i]) i += step;
    return i;
}

void Recordset::MoveFirst() {
    RequireOpen();
    position_ = liveCount_ == 0 ? -1 : NextLive(0, 1);
}

void Recordset::MoveLast() {
    RequireOpen();
    position_ = liveCount_ == 0 ? -1 : NextLive(static_cast<long long>(rowCount_) - 1, -1);
}

void Recordset::MoveNext() {
    RequireOpen();
    if (Eof()) throw DbError(DbErrorKind::NoCurrentRow, "カレントレコードがありません。", source_);
    position_ = NextLive(position_ + 1, 1);
    if (position_ > static_cast<long long>(rowCount_)) position_ = rowCount_;
}

void Recordset::MovePrevious() {
    RequireOpen();
    if (Bof()) throw DbError(DbErrorKind::NoCurrentRow, "カレントレコードがありません。", source_);
    position_ = NextLive(std::min(position_, static_cast<long long>(rowCount_)) - 1, -1);
}

// A Delete leaves the position on the deleted row, so that MoveNext goes on from there (to
// the next live row, or to the end) even when no live row is left.
bool Recordset::OnDeletedRow() const {
    return position_ >= 0 && position_ < static_cast<long long>(rowCount_) && deleted_[position_];
}
bool Recordset::Bof() const {
    return liveCount_ == 0 ? !OnDeletedRow() : position_ < 0;
}
bool Recordset::Eof() const {
    return liveCount_ == 0 ? !OnDeletedRow() : position_ >= static_cast<long long>(rowCount_);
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

Recordset::Cell Recordset::CellAt(int index) const {
    RequireCurrent();
    if (index < 0 || index >= FieldCount())
        throw DbError(DbErrorKind::NoSuchField, "フィールドが見つかりません。", source_);
    return RowCells(position_)[index];
}

Value Recordset::CellValue(Cell cell) const {
    switch (cell & 3) {
        case kIntegerTag:
            return Value(static_cast<long long>(static_cast<std::int64_t>(cell) >> 2));
        case kTextTag:
            return Value(CellText(cell));
        case kWideTag:
            if (cell & 4) {
                std::int64_t number;
                std::memcpy(&number, StoredAt(cell), 8);
                return Value(static_cast<long long>(number));
            } else {
                double number;
                std::memcpy(&number, StoredAt(cell), 8);
                return Value(number);
            }
    }
    return {};
}

Value Recordset::Field(int index) const {
    if (mode_ != EditMode::None && index >= 0 && index < FieldCount() && pending_[index])
        return *pending_[index];
    if (mode_ == EditMode::Adding) return {};
    return CellValue(CellAt(index));
}

std::string Recordset::Text(int index) const {
    if (mode_ == EditMode::None) {
        Cell cell = CellAt(index);
        if ((cell & 3) == kTextTag) return std::string(CellText(cell));
    }
    return Field(index).Text();
}

std::int64_t Recordset::Int64(int index) const {
    if (mode_ == EditMode::None) {
        Cell cell = CellAt(index);
        if ((cell & 3) == kIntegerTag) return static_cast<std::int64_t>(cell) >> 2;
        if (cell == kNullTag) return 0;
    }
    return Field(index).Int64();
}

std::int32_t Recordset::Int(int index) const {
    return static_cast<std::int32_t>(Int64(index));
}

Value Recordset::Convert(int column, const Value& value) const {
    const Column& info = columns_[column];
    auto invalid = [&](const char* what) -> DbError {
        return DbError(DbErrorKind::InvalidValue, std::string(what) + "\n" + info.name,
                       info.name + " = " + value.Text());
    };
    if (value.IsNull()) return value;
    switch (info.kind) {
        case ColumnKind::Computed:
            throw DbError(DbErrorKind::ReadOnly, "このフィールドは更新できません。\n" + info.name, info.name);
        case ColumnKind::Text:
            return Value(value.Text());
        case ColumnKind::Real: {
            if (!value.IfText()) return Value(value.Real());
            std::string text = TrimBlanks(*value.IfText());
            if (text.empty()) return {};
            std::erase(text, ',');
            char* end = nullptr;
            double number = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size()) throw invalid("数値が正しくありません。");
            return Value(number);
        }
        case ColumnKind::Integer:
        case ColumnKind::Bool: {
            if (auto* i = value.IfInteger()) {
                if (info.kind == ColumnKind::Bool) return Value(*i != 0);
                return value;
            }
            if (auto* r = value.IfReal()) {
                if (info.kind == ColumnKind::Bool) return Value(*r != 0);
                if (!std::isfinite(*r) || std::fabs(*r) > 9.2e18) throw invalid("数値が正しくありません。");
                return Value(static_cast<long long>(std::nearbyint(*r)));
            }
            std::string text = TrimBlanks(*value.IfText());
            if (text.empty()) return {};
            if (info.kind == ColumnKind::Bool) {
                std::string lower = AsciiLower(text);
                if (lower == "true") return Value(true);
                if (lower == "false") return Value(false);
            }
            auto number = ParseWholeNumber(text);
            if (!number) throw invalid("数値が正しくありません。");
            if (info.kind == ColumnKind::Bool) return Value(*number != 0);
            return Value(static_cast<long long>(*number));
        }
        case ColumnKind::Date:
        case ColumnKind::DateTime: {
            if (!value.IfText()) throw invalid("日付が正しくありません。");
            std::string text = TrimBlanks(*value.IfText());
            if (text.empty()) return {};
            auto parsed = ParseDateTimeText(text);
            if (!parsed) throw invalid("日付が正しくありません。");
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
    if (columns_[column].kind != ColumnKind::Computed) {
        try {
            wanted = Convert(column, value);
        } catch (const DbError&) {
            noMatch_ = true;  // a value the field cannot hold matches no row
            return;
        }
    }
    const std::string* wantedText = wanted.IfText();
    for (std::size_t row = 0; row < rowCount_; ++row) {
        if (deleted_[row]) continue;
        Cell stored = RowCells(row)[column];
        bool equal = false;
        if ((stored & 3) == kTextTag) {
            equal = wantedText && CellText(stored) == *wantedText;
        } else {
            Value cell = CellValue(stored);
            equal = cell == wanted;
            // A whole number equals a real of the same value; two whole numbers compare exactly.
            if (!equal && (cell.IfReal() || wanted.IfReal()) && !cell.IsNull() && !wanted.IsNull() &&
                !wantedText)
                equal = cell.Real() == wanted.Real();
        }
        if (equal) {
            position_ = static_cast<long long>(row);
            noMatch_ = false;
            return;
        }
    }
    noMatch_ = true;
}

Bookmark Recordset::GetBookmark() const {
    RequireCurrent();
    return static_cast<Bookmark>(position_);
}

void Recordset::SetBookmark(Bookmark bookmark) {
    RequireOpen();
    if (bookmark >= rowCount_ || deleted_[bookmark])
        throw DbError(DbErrorKind::NoCurrentRow, "ブックマークが正しくありません。", source_);
    position_ = static_cast<long long>(bookmark);
}

void Recordset::AddNew() {
    RequireWritable();
    mode_ = EditMode::Adding;
    pending_.assign(columns_.size(), std::nullopt);
}

void Recordset::Edit() {
    RequireWritable();
    RequireCurrent();
    mode_ = EditMode::Editing;
    pending_.assign(columns_.size(), std::nullopt);
}

void Recordset::SetField(std::string_view field, const Value& value) {
    RequireOpen();
    if (mode_ == EditMode::None)
        throw DbError(DbErrorKind::Failed, "AddNew または Edit をしていません。", source_);
    int column = FieldIndex(field);
    pending_[column] = Convert(column, value);
}

void Recordset::CancelUpdate() {
    mode_ = EditMode::None;
    pending_.clear();
}

std::int64_t Recordset::NewRid() {
    return db_->QueryValue("SELECT coalesce(max(rid), 0) + 1 FROM " + QuoteName(ridTable_)).Int64();
}

bool Recordset::RereadRow(std::int64_t rid, Cell* cells) {
    Statement statement(*db_, "SELECT * FROM " + QuoteName(target_) + " WHERE rid = ?",
                        {Value(static_cast<long long>(rid))});
    if (!statement.Step() || sqlite3_column_count(statement.handle()) != FieldCount()) return false;
    ReadRow(statement.handle(), cells);
    return true;
}

void Recordset::Update() {
    RequireWritable();
    if (mode_ == EditMode::None)
        throw DbError(DbErrorKind::Failed, "AddNew または Edit をしていません。", source_);
    std::vector<int> changed;
    for (int i = 0; i < FieldCount(); ++i)
        if (pending_[i]) changed.push_back(i);
    std::vector<Value> params;
    std::int64_t rid = 0;
    {
        Transaction transaction(*db_);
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
            rid = CellValue(RowCells(position_)[ridColumn_]).Int64();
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
        transaction.Commit();
    }
    // Read the row back with its looked-up fields; a row that the view no longer shows keeps
    // the values written.
    std::vector<Cell> row(columns_.size(), kNullTag);
    if (mode_ == EditMode::Editing) std::copy_n(RowCells(position_), columns_.size(), row.begin());
    if (!RereadRow(rid, row.data())) {
        for (int i : changed) row[i] = MakeCell(*pending_[i]);
        row[ridColumn_] = MakeCell(Value(static_cast<long long>(rid)));
    }
    if (mode_ == EditMode::Adding) {
        std::copy(row.begin(), row.end(), AppendRow());
        deleted_.push_back(false);
        lastModified_ = rowCount_ - 1;
        ++liveCount_;
        if (position_ >= static_cast<long long>(rowCount_) - 1) position_ = rowCount_;  // stays at the end
    } else {
        std::copy(row.begin(), row.end(), RowCells(position_));
        lastModified_ = static_cast<Bookmark>(position_);
    }
    mode_ = EditMode::None;
    pending_.clear();
}

void Recordset::Delete() {
    RequireWritable();
    RequireCurrent();
    std::int64_t rid = CellValue(RowCells(position_)[ridColumn_]).Int64();
    db_->Execute("DELETE FROM " + QuoteName(target_) + " WHERE rid = ?",
                 {Value(static_cast<long long>(rid))});
    deleted_[position_] = true;
    --liveCount_;
}

void Recordset::Close() {
    open_ = false;
    blocks_.clear();
    arena_.clear();
    arenaUsed_ = arenaCapacity_ = 0;
    ClearSharedTexts();
    deleted_.clear();
    rowCount_ = liveCount_ = 0;
    position_ = -1;
    mode_ = EditMode::None;
}

void Recordset::Reopen() {
    Close();
    Load();
}

}  // namespace zorv
