#pragma once
// The salary and bonus journals ("役員報酬、給与仕訳自動登録", "賞与仕訳自動登録"): the payslips
// of the payroll program's database (its path is the first line of jvDBPath.txt in the program
// folder) are summed per payday and employment group, and each payday is posted through the
// payroll templates of Q_仕訳定型台帳: one voucher per group (net pay and three deductions) and
// one for the employer's child-and-childcare contribution on 法定福利費.
#include <optional>
#include <string>

#include "journal/journal_context.h"

namespace zorv {

enum class PayrollKind { Salary, Bonus };

// The name of the file in the program folder that names the payroll database.
inline constexpr const char* kPayrollPathFile = "jvDBPath.txt";

// The first line of jvDBPath.txt (code page 932) in `programFolder`; nothing when the file
// cannot be read or its first line is empty.
std::optional<std::string> ReadPayrollDbPath(const std::string& programFolder);

// The button: asks, finds the three templates, reads the payroll database (read-only, closed
// again before posting), posts every payday of the fiscal period that is not posted yet in one
// transaction, then reopens the journal. Returns the journal rows written.
int RunPayrollJournal(const JournalWindowContext& context, PayrollKind kind);
inline int RunSalaryJournal(const JournalWindowContext& context) {
    return RunPayrollJournal(context, PayrollKind::Salary);
}
inline int RunBonusJournal(const JournalWindowContext& context) {
    return RunPayrollJournal(context, PayrollKind::Bonus);
}

}  // namespace zorv
