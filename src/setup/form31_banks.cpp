// Form31, tab "期首残高設定": the company's bank accounts (Q_取引銀行), each a bank and a branch in
// use, a deposit kind and the opening balance, with the list of all accounts and their total,
// and the button that opens the bank and branch master on this window's period file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "journal/accounts_in_use.h"
#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "setup/form11.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "setup/setup_lists.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

constexpr const char* kEmptyBox = "テキストボックスに入力してください";
constexpr const char* kNotAnAmount = "金額欄が数値でありません";
constexpr const char* kNoBank = "銀行が登録されていません";
constexpr const char* kNoBranch = "支店が登録されていません";
constexpr const char* kBadKind = "預金種別が正しくありません";

// A line of the account list: fields counted in characters. An opening balance too wide for
// its twelve places is shown whole rather than cut to a wrong figure.
std::string CompanyBankLine(const Recordset& rs) {
    return LeftAlign(rs.Text("銀行名"), 16) + LeftAlign(rs.Text("支店名"), 10) + LeftAlign(rs.Text("種別"), 10) +
           RightAlignWhole(Format(rs.Int64("期首残高"), kAmount11), 12);
}

}  // namespace

void Form31::FillCompanyBankList() {
    List7.Clear();
    Recordset& rs = *companyBanks_;
    if (rs.IsEmpty()) {
        Text3[10].setText("");
        return;
    }
    std::int64_t sum = 0;  // 64 bits: the balances of many accounts may pass the 32-bit range
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        List7.AddItem(CompanyBankLine(rs));
        List7.setItemData(List7.NewIndex(), static_cast<long>(rs.GetBookmark()));
        sum += rs.Int64("期首残高");
    }
    Text3[10].setText(Format(sum, kBankAmount));
}

void Form31::List7_Click() {
    int line = List7.ListIndex();
    if (line < 0 || companyBanks_->IsEmpty()) return;
    Recordset& rs = *companyBanks_;
    rs.SetBookmark(static_cast<Bookmark>(List7.ItemData(line)));
    Combo2[0].setText(rs.Text("銀行名"));
    Combo2[1].setText(rs.Text("支店名"));
    Combo2[2].setText(rs.Text("種別"));
    Text3[0].setText(Format(rs.Int64("期首残高"), kAmount11));
    MarkStored(EntryRow::CompanyBank);
}

// 更新 (0), 登録 (1) and 削除 (2) of an account, in edit mode only, after the checks of the boxes.
// The branch is looked up among the chosen bank's branches: a branch name such as 本店 is
// shared by many banks.
void Form31::Command8_Click(int Index) {
    if (Index < 0 || Index > 2 || !EditModeOrSay(*this)) return;
    auto refuse = [this](const char* message) {
        Beep();
        MsgBox(message);
    };
    if (Combo2[0].Text().empty() || Combo2[1].Text().empty() || Combo2[2].Text().empty()) return refuse(kEmptyBox);
    std::optional<std::int32_t> amount = ParseAmountText(Text3[0].Text());
    if (!amount) {
        // A whole number past the field is named with the limit, as the chart tab's amount box does.
        const std::optional<std::int64_t> number = setup::WholeNumberOfAnySize(Text3[0].Text(), true);
        if (!number || FitsAmountColumn(*number)) return refuse(kNotAnAmount);
        Beep();
        MsgBox("入力した金額は" + setup::BeyondAmountLimit(*number) + "。");
        Text3[0].SetFocus();
        return;
    }

    Recordset& banks = *banksInUse_;
    if (banks.IsEmpty()) return refuse(kNoBank);
    banks.FindFirst("銀行名", Combo2[0].Text());
    if (banks.NoMatch()) return refuse(kNoBank);
    const std::string bankCode = banks.Text("銀行コード");

    std::string branchCode;
    Recordset& branches = *branchesInUse_;
    const int bankField = branches.FieldIndex("銀行コード"), nameField = branches.FieldIndex("支店名"),
              codeField = branches.FieldIndex("支店コード");
    for (branches.MoveFirst(); !branches.IsEmpty() && !branches.Eof(); branches.MoveNext())
        if (branches.Text(bankField) == bankCode && branches.Text(nameField) == Combo2[1].Text()) {
            branchCode = branches.Text(codeField);
            break;
        }
    if (branchCode.empty()) return refuse(kNoBranch);

    Recordset& kinds = *depositKinds_;
    if (kinds.IsEmpty()) return refuse(kBadKind);
    kinds.FindFirst("種別", Combo2[2].Text());
    if (kinds.NoMatch()) return refuse(kBadKind);

    Recordset& accounts = *companyBanks_;
    int line = List7.ListIndex();
    if (Index != 1 && (line < 0 || accounts.IsEmpty())) return;
    if (Index != 2 && KindWithoutAccountInUse(kinds.Text("種別"), Index == 1 ? "登録" : "更新")) return;
    try {
        if (Index != 1) accounts.SetBookmark(static_cast<Bookmark>(List7.ItemData(line)));
        // Deleting an account, or moving it to another bank, branch or kind, takes the lines that
        // belong to it out of its bank book.
        const bool moved = Index == 0 && (accounts.Text("銀行コード") != bankCode ||
                                          accounts.Text("支店コード") != branchCode ||
                                          accounts.Text("種別") != kinds.Text("種別"));
        if (Index == 2 || moved) {
            if (const std::string uses = CompanyBankUses(accounts); !uses.empty()) {
                Beep();
                MsgBox("取引銀行「" + accounts.Text("銀行名") + " " + accounts.Text("支店名") + " " +
                       accounts.Text("種別") + "」は" + uses + "で使われているため" +
                       (moved ? "銀行名、支店、種別を変えることはできません" : "削除できません"));
                return;
            }
        }
        if (Index == 2) {
            accounts.Delete();
        } else {
            Index == 0 ? accounts.Edit() : accounts.AddNew();
            accounts.SetField("銀行コード", bankCode);
            accounts.SetField("支店コード", branchCode);
            accounts.SetField("種別", kinds.Text("種別"));
            accounts.SetField("期首残高", *amount);
            accounts.SetField("現残高", 0);
            accounts.SetField("期末残高", 0);
            accounts.Update();
        }
        // The boxes show what is stored now (after a delete, what was deleted).
        MarkStored(EntryRow::CompanyBank);
    } catch (const DbError& error) {
        accounts.CancelUpdate();
        ReportWriteFailure(error);
    }
    companyBanks_ = db_->OpenRecordset("Q_取引銀行", RecordsetType::Dynaset);
    FillCompanyBankList();
}

// A company bank account is kept in the account its deposit kind names (the bank books take a
// journal line by that name). With no account of that name, or that account out of use, its
// balance and lines would stand in the bank books alone, left out of every ledger, total and
// statement: the kind is refused, with a beep, the message naming the account and the focus on
// the kind, until the account is registered and in use.
bool Form31::KindWithoutAccountInUse(const std::string& kind, const std::string& action) {
    const std::optional<UnusableAccount> account = UnusableDepositKindAccount(*chart_, kind);
    if (!account) return false;
    const std::string mend = account->registered ? "この勘定科目を選び、「使用」にして更新" : "この名前の勘定科目を登録";
    Beep();
    MsgBox(DepositKindAccountText(*account) + "\n「期首残高設定」タブの総勘定科目リストで" + mend +
           "してから、もう一度" + action + "してください\n取引銀行は" + action + "していません");
    Combo2[2].SetFocus();
    return true;
}

// Deleting an account its lines belong to would take them out of every bank book, and the year
// update would no longer carry its balance into the next period.
std::string Form31::CompanyBankUses(const Recordset& account) {
    const std::vector<Value> same{account.Text("銀行コード"), account.Text("支店コード"), account.Text("種別")};
    if (same[2].Text().empty()) return {};  // a kind no side can name: no line is the account's
    std::vector<Value> others = same;
    others.emplace_back(account.Int64("rid"));
    if (db_->QueryValue(R"(SELECT EXISTS (SELECT 1 FROM "T_取引銀行"
                             WHERE "銀行コード" = ? AND "支店コード" = ? AND "種別" = ? AND rid <> ?))",
                        others)
            .Bool())
        return {};
    std::vector<Value> lines = same;
    lines.push_back(same[2]);
    std::string uses;
    for (const auto& [table, what] : {std::pair{"T_仕訳", "仕訳"}, std::pair{"T_仕訳定型", "定型仕訳"}}) {
        const std::string sql = std::string(R"(SELECT EXISTS (SELECT 1 FROM ")") + table + R"(" j
                  LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = j."借方コード"
                  LEFT JOIN "T_勘定科目2" c ON c."勘定科目コード2" = j."貸方コード"
                 WHERE j."銀行コード" = ? AND j."支店コード" = ? AND (a."勘定科目名" = ? OR c."勘定科目名2" = ?)))";
        if (!db_->QueryValue(sql, lines).Bool()) continue;
        if (!uses.empty()) uses += "、";
        uses += what;
    }
    return uses;
}

void Form31::Command9_Click() {
    OpenBankMaster(windows(), db_->path());
}

}  // namespace zorv
