#pragma once
// The one error type of the database layer. what() is a Japanese message a window can show
// as it stands; detail() keeps the engine's own text for logs and tests.
#include <stdexcept>
#include <string>

namespace zorv {

enum class DbErrorKind {
    FileMissing,   // no file at the path
    NotADatabase,  // the file is not a database
    Locked,        // another connection holds the file
    NoSuchObject,  // a table or saved query that does not exist
    NoSuchField,   // a field name the recordset does not have
    InvalidValue,  // a value the field cannot take (impossible date, non-numeric text, range)
    ReadOnly,      // a write to a snapshot or a computed field
    DiskFull,      // the disk (or the file-size limit) leaves no room for the write
    NoCurrentRow,  // a read or write without a current row
    Failed,        // any other failure of the engine
};

class DbError : public std::runtime_error {
  public:
    DbError(DbErrorKind kind, const std::string& message, std::string detail = {})
        : std::runtime_error(message), kind_(kind), detail_(std::move(detail)) {}

    DbErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }

  private:
    DbErrorKind kind_;
    std::string detail_;
};

}  // namespace zorv
