#include "journal/accounts_in_use.h"

#include <algorithm>
#include <memory>

#include "journal/code_lookup.h"

namespace zorv {

// The setup window's tab where an account is put in use, as the messages name it.
constexpr const char* kWhereToPutInUse = "導入初期設定の期首残高設定で「使用」にしてから";

bool AccountInUse(Recordset& chart, std::string_view code) {
    if (code.empty() || chart.IsEmpty()) return false;
    chart.MoveFirst();
    chart.FindFirst("勘定科目コード", Value(code));
    return !chart.NoMatch() && chart.Bool("適用");
}

std::vector<std::string> AccountsOutOfUse(Recordset& chart, const std::vector<std::string>& codes) {
    std::vector<std::string> names;
    for (const std::string& code : codes) {
        if (code.empty() || AccountInUse(chart, code)) continue;
        std::string name = LookupAccountName(chart, code);
        if (name.empty()) name = "コード" + code;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

std::string OutOfUseLineMessage(bool debit, std::string_view name) {
    return std::string(debit ? "借方" : "貸方") + "勘定科目「" + std::string(name) + "」は使用していない勘定科目です\n" +
           kWhereToPutInUse + "入力してください";
}

std::optional<std::string> AutomaticJournalOutOfUse(Database& db, Recordset& chart,
                                                    const std::vector<JournalLine>& lines) {
    std::vector<std::string> codes;
    for (const JournalLine& line : lines) {
        codes.push_back(line.debitCode);
        codes.push_back(line.creditCode);
    }
    const std::unique_ptr<Recordset> chartNow = ReadNowWithoutLockWait(db, "Q_勘定科目コード表");
    const std::vector<std::string> names = AccountsOutOfUse(chartNow ? *chartNow : chart, codes);
    if (names.empty()) return std::nullopt;
    std::string named;
    for (const std::string& name : names) named += "「" + name + "」";
    return "勘定科目" + named + "は使用していない勘定科目です\n" + kWhereToPutInUse +
           "、もう一度作成してください\n仕訳は登録していません";
}

}  // namespace zorv
