#pragma once
// The year update's work on files: the next period's file, written under a temporary name from
// one consistent state of the current one (its kept rows, the year's figures, the rolled-over
// balances, in one transaction), checked, and only then renamed to its own name, never over an
// existing file. The current file is only read.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "closing/account_totals.h"
#include "platform/db/database.h"
#include "platform/text/datetime.h"

namespace zorv {

// A refusal or a failure of the year update; what() is the message the user is shown.
class YearUpdateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Gives every account in use of a period file its period totals (from the sums of the period's
// journal rows by account code) and 期末残高.
using TotalsPass = std::function<void(Database&, const AccountSumsByCode&)>;
// The closing window's totals pass on the accounts of `db`, in one transaction (a savepoint
// inside the caller's). A total beyond its column throws YearUpdateError with its message.
void RunAccountTotalsPass(Database& db, const AccountSumsByCode& sums);

struct YearUpdatePlan {
    std::string sourcePath;  // the period file the window loaded
    std::string targetPath;  // the next period's file
    int nextPeriod = 0;
};

// The next period's file for the period file at `sourcePath`: beside it, in its own folder
// (whatever folder the menu lists meanwhile), its name up to the first "第", then "第", the
// source's 会計年度 + 1 and "期.mdb". Refuses a name without "第", a damaged source (one that
// lacks a table, column, saved query or trigger of the shipped schema) and a next period's file
// that exists already.
YearUpdatePlan PlanYearUpdate(const std::string& sourcePath);

// The temporary name the next period's file is built under (beside it; the menu lists no file
// of this name).
std::string YearUpdateTempPath(const std::string& targetPath);

// The same day a year later; the last day of February stays the last day of February.
Date SameDayNextYear(const Date& date);

// A call of the file system that gives a file a new name: 0, or -1 with errno set.
using RenameCall = std::function<int(const char* from, const char* to)>;

struct YearUpdateOptions {
    TotalsPass totalsPass = RunAccountTotalsPass;
    // Called between the steps with the step's name; the tests make one fail there.
    std::function<void(std::string_view step)> checkpoint;
    // The two ways to put the finished file under its name without replacing a file there: a
    // rename that refuses an existing name, and where the file system has none, a hard link.
    // Empty: the system's own (the tests stand in a file system without either).
    RenameCall renameWithoutReplacing = {};
    RenameCall hardLink = {};
};

// What a completed year update tells the user besides its end.
struct YearUpdateOutcome {
    // The bank accounts whose bank or branch the bank master no longer names, carried by
    // their codes: one line each, their codes and deposit kind.
    std::vector<std::string> bankAccountsByCode;
};

// Builds the next period's file of `plan`. A temporary file left by an earlier run that was
// killed is removed first. Any failure removes the temporary file and throws (YearUpdateError
// or DbError): nothing is then under the target name and the source is as it was.
YearUpdateOutcome BuildNextPeriodFile(const YearUpdatePlan& plan, const YearUpdateOptions& options = {});


}  // namespace zorv
