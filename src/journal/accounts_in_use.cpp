#include "journal/accounts_in_use.h"

#include <memory>

namespace zorv {

std::string OutOfUseAccountName(Recordset& chart, std::string_view code) {
    if (code.empty()) return {};
    if (!chart.IsEmpty()) {
        chart.MoveFirst();
        chart.FindFirst("勘定科目コード", Value(code));
        if (!chart.NoMatch()) return chart.Bool("適用") ? std::string() : chart.Text("勘定科目名");
    }
    return "コード" + std::string(code);
}

std::string OutOfUseLineMessage(bool debit, std::string_view name) {
    return std::string(debit ? "借方" : "貸方") + "勘定科目「" + std::string(name) + "」は使用していない勘定科目です\n" +
           kWhereToPutInUse + "入力してください";
}

std::optional<std::string> AutomaticJournalOutOfUse(Database& db, Recordset& chart,
                                                    const std::vector<JournalLine>& lines) {
    const std::unique_ptr<Recordset> chartNow = ReadNowWithoutLockWait(db, "Q_勘定科目コード表");
    Recordset& accounts = chartNow ? *chartNow : chart;
    std::string named;  // each account out of use once, in the order the rows name them
    for (const JournalLine& line : lines) {
        for (const std::string* code : {&line.debitCode, &line.creditCode}) {
            const std::string name = OutOfUseAccountName(accounts, *code);
            if (!name.empty() && named.find("「" + name + "」") == std::string::npos) named += "「" + name + "」";
        }
    }
    if (named.empty()) return std::nullopt;
    return "勘定科目" + named + "は使用していない勘定科目です\n" + kWhereToPutInUse +
           "、もう一度作成してください\n仕訳は登録していません";
}

}  // namespace zorv
