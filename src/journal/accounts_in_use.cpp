/*
 * Decides whether journal rows may be written with their account codes, and builds the refusal
 * texts. UnusableAccountOf searches a chart recordset for one code and reports it as out of use
 * (with the chart's name) or as unregistered. The other checks are built on that search: the
 * deposit-kind check first turns the kind's name into a code, and AutomaticJournalOutOfUse checks
 * every row of an automatic journal against a fresh read of the chart and gathers all offending
 * accounts into one message. Each search moves the recordset it is given.
 */
#include "journal/accounts_in_use.h"

#include <memory>

#include "journal/code_lookup.h"
#include "shell/messages.h"

namespace zorv {


std::optional<UnusableAccount> UnusableAccountOf(Recordset& chart, std::string_view code) {
    if (code.empty()) return std::nullopt;
    // An empty chart skips the search, so every non-empty code is then reported as unregistered.
    if (!chart.IsEmpty()) {
        chart.MoveFirst();
        chart.FindFirst("勘定科目コード", Value(code));
        if (!chart.NoMatch()) {
            // A found account in use is no refusal; a found account out of use carries the chart's
            // name for it.
            if (chart.Bool("適用")) return std::nullopt;
            return UnusableAccount{std::string(code), true, chart.Text("勘定科目名")};
        }
    }
    return UnusableAccount{std::string(code), false, {}};
}

// Returns string literals, so the caller holds the pointer without owning anything. An empty debit
// and credit give "借方と貸方"; nullptr only when both codes are present.
const char* SidesWithoutCode(std::string_view debitCode, std::string_view creditCode) {
    if (debitCode.empty()) return creditCode.empty() ? "借方と貸方" : "借方";
    return creditCode.empty() ? "貸方" : nullptr;
}

std::optional<UnusableAccount> UnusableDepositKindAccount(Recordset& chart, std::string_view kind) {
    const std::string code = LookupAccountCode(chart, kind);
    // No account is named after the kind: the code stays empty and the name carries the kind,
    // which DepositKindAccountText prints as the unregistered account.
    if (code.empty()) return UnusableAccount{{}, false, std::string(kind)};
    return UnusableAccountOf(chart, code);
}

std::string DepositKindAccountText(const UnusableAccount& account) {
    if (!account.registered) return "勘定科目「" + account.name + "」が登録されていません";
    return "勘定科目「" + account.name + "」（コード " + account.code + "）は使用していない勘定科目です";
}

std::string UnusableLineMessage(bool debit, const UnusableAccount& account) {
    const std::string side = debit ? "借方" : "貸方";
    if (!account.registered)
        return side + "勘定科目コード「" + account.code +
               "」は登録されていません\n登録されている勘定科目を入力してください";
    return side + "勘定科目「" + account.name + "」は使用していない勘定科目です\n" + kWhereToPutInUse +
           "入力してください";
}

namespace {

// "勘定科目コード「999」は登録されていません" and the mend, without the closing line.
std::string UnregisteredCodesText(const std::string& quotedCodes, std::string_view whereChosen) {
    // An empty whereChosen means the journal took its accounts by name from the chart, so the mend
    // points to registering them in 期首残高設定.
    const std::string mend = whereChosen.empty() ? std::string("期首残高設定で登録して")
                                                 : std::string(whereChosen) + "で勘定科目を選び直して";
    return "勘定科目コード" + quotedCodes + "は登録されていません\n導入初期設定の" + mend +
           "から、もう一度作成してください";
}

}  // namespace

std::string UnregisteredCodeMessage(std::string_view code, std::string_view whereChosen) {
    return UnregisteredCodesText("「" + std::string(code) + "」", whereChosen) + kNothingPostedLine;
}

std::optional<std::string> AutomaticJournalOutOfUse(Database& db, Recordset& chart,
                                                    const std::vector<JournalLine>& lines,
                                                    std::string_view whereChosen) {
    // A row without an account on a side is an amount no total counts; each journal names the
    // source of such a row itself before it gets here, so this only keeps the rule whole.
    for (const JournalLine& line : lines) {
        if (const char* sides = SidesWithoutCode(line.debitCode, line.creditCode))
            return "仕訳「" + line.description + "」の" + sides + "の勘定科目が設定されていません" + kNothingPostedLine;
    }
    // Reads the chart again, so an account changed since the window loaded is judged as it is now;
    // when the read gives nothing, the window's own recordset is used.
    const std::unique_ptr<Recordset> chartNow = ReadNowWithoutLockWait(db, "Q_勘定科目コード表");
    Recordset& accounts = chartNow ? *chartNow : chart;
    // Each account out of use and each code the chart lacks once, in the order the rows name them.
    std::string outOfUse, unregistered;
    for (const JournalLine& line : lines) {
        for (const std::string* code : {&line.debitCode, &line.creditCode}) {
            const std::optional<UnusableAccount> account = UnusableAccountOf(accounts, *code);
            if (!account) continue;
            std::string& named = account->registered ? outOfUse : unregistered;
            // Registered accounts are quoted by name, unregistered ones by code. Two rows both
            // using unregistered code 999 add "「999」" only once, because the find on the quoted
            // text skips repeats.
            const std::string quoted = "「" + (account->registered ? account->name : account->code) + "」";
            if (named.find(quoted) == std::string::npos) named += quoted;
        }
    }
    if (outOfUse.empty() && unregistered.empty()) return std::nullopt;
    std::string message;
    // Unregistered codes come first, the out-of-use part follows after a newline, and
    // kNothingPostedLine is appended once at the end.
    if (!unregistered.empty()) message = UnregisteredCodesText(unregistered, whereChosen);
    if (!outOfUse.empty())
        message += (message.empty() ? "" : "\n") + ("勘定科目" + outOfUse + "は使用していない勘定科目です\n" +
                                                    kWhereToPutInUse + "、もう一度作成してください");
    return message + kNothingPostedLine;
}

}  // namespace zorv
