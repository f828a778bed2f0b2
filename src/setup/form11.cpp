#include "setup/form11.h"

#include <algorithm>
#include <cstdint>

#include "books/book_layout.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "platform/ui/window_manager.h"
#include "setup/setup_lists.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form11", Form11);

namespace {

constexpr const char* kTitle = "経理台帳";
constexpr const char* kWindowTitle = "金融機関台帳";  // the setup window's button, the caption
constexpr const char* kChooseList = "銀行リストまたは支店リストを選択してください";
constexpr const char* kBankHasBranches = "支店が登録されている銀行は削除できません";
// The tables whose rows hold a bank and a branch code: the company's bank accounts, the journal
// and the templates. A bank or branch keeps them: its code change goes to them, it is not deleted
// while they use it, and it stays in use while a company bank account uses it.
constexpr const char* kBankCodeHolders[] = {"T_取引銀行", "T_仕訳", "T_仕訳定型"};
constexpr const char* kNotSaved = "データベースに書き込めませんでした。変更は保存されていません。\n";
constexpr const char* kNewBankName = "＊新規銀行登録名＊";
constexpr const char* kNewBranchName = "＊新規支店登録名＊";
constexpr const char* kBanks = "Q_銀行コードﾏｽﾀｰ";
constexpr const char* kBranches = "Q_支店コードﾏｽﾀｰ";
constexpr int kBankCodeWidth = 4;
constexpr int kBranchNumberWidth = 3;

// The period file the next load of the window opens (set by OpenBankMaster).
std::string& RequestedPath() {
    static std::string path;
    return path;
}

// The last `n` characters of a UTF-8 text (the whole text when it is shorter).
std::string LastChars(const std::string& text, int n) {
    std::size_t pos = text.size();
    while (n > 0 && pos > 0) {
        --pos;
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) --n;
    }
    return text.substr(pos);
}

std::string Column(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

std::string UseMark(bool inUse) {
    return inUse ? "○" : "  ";
}

// A code field read as a whole number: blanks around it allowed, digits only. Rows whose code
// reads as no number take no part in the next number.
constexpr const char* kNumericCode = "trim(%) <> '' AND trim(%) NOT GLOB '*[^0-9]*'";

std::string NumericCondition(const std::string& expression) {
    std::string condition = kNumericCode;
    for (std::size_t at = condition.find('%'); at != std::string::npos; at = condition.find('%'))
        condition.replace(at, 1, expression);
    return condition;
}

}  // namespace

Window* OpenBankMaster(WindowManager& windows, const std::string& periodFile) {
    // Opened on another file, the window is opened again on this one (after asking, when it
    // holds typing not yet stored).
    RequestedPath() = periodFile;
    Window* window = ShowFunctionWindowOn(windows, "Form11", periodFile, kWindowTitle);
    RequestedPath().clear();
    return window;
}

std::optional<std::string> PaddedCode(const std::string& text, int width) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (static_cast<int>(digits.size()) > width) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(width - digits.size(), '0') + digits;
}

Form11::Form11(WindowContext& context) : Window(context, "Form11") {
    books::SetUpBookWindow(*this, "金融機関台帳");
    setDesignSize(15360, 11520);
    PlaceControls();
    Command1.OnClick(&Form11::Command1_Click);
    Command2.OnClick(&Form11::Command2_Click);
    List1.OnClick(&Form11::List1_Click);
    List2.OnClick(&Form11::List2_Click);
    Text1.OnGotFocus(&Form11::Text1_GotFocus);
    Text2.OnGotFocus(&Form11::Text2_GotFocus);
}

void Form11::PlaceControls() {
    books::StyleBookTitle(Label3.Add(0, {3600, 120, 8000, 420}), "全銀協　金融機関台帳");
    Label3[0].setFont("ＭＳ Ｐゴシック", 14, true);

    struct Box {
        ControlArray<TextBox>& array;
        int index, heading, left, width;
        const char* caption;
    };
    // Bank side on the left, branch side on the right; in tab order.
    const Box boxes[] = {
        {Text1, 0, 0, 120, 900, "銀行番号"},         {Text1, 1, 1, 1080, 2700, "銀行名"},
        {Text1, 2, 2, 3840, 1700, "振込銀行名（カナ）"}, {Text2, 3, 3, 6660, 1800, "銀行名"},
        {Text2, 0, 4, 8520, 900, "支店番号"},         {Text2, 1, 5, 9480, 2400, "支店名"},
        {Text2, 2, 6, 11940, 1800, "振込支店名（カナ）"},
    };
    auto placeBox = [&](const Box& b) {
        StyleColumnHeading(Label1.Add(b.heading, {b.left, 720, b.width, 255}), b.caption);
        TextBox& box = b.array.Add(b.index, {b.left, 990, b.width, 315});
        box.setFont("ＭＳ ゴシック", 10);
        if (b.index == 0) box.setAlignment(Alignment::Center);
    };
    auto placeSide = [&](int side, ControlArray<CommandButton>& buttons, const char* addCaption,
                         const std::vector<const char*>& help, ListBox& list, int listWidth) {
        int left = side == 0 ? 120 : 6660;
        CheckBox& use = Check1.Add(side, {side == 0 ? 5640 : 13800, 990, 1100, 315});
        use.setCaption("使用有無");
        for (int i = 0; i < 3; ++i) {
            Label& line = Label2.Add(side * 3 + i, {left, 1440 + 240 * i, listWidth, 240});
            line.setCaption(help[i]);
        }
        const char* captions[] = {"更新", addCaption, "削除"};
        for (int i = 0; i < 3; ++i) buttons.Add(i, {left + 1320 * i, 2190, 1200, 420}).setCaption(captions[i]);
        list.Move(left, 2700, listWidth, 8700);
        books::StyleBookList(list);
    };
    for (int i = 0; i < 3; ++i) placeBox(boxes[i]);
    placeSide(0, Command1, "銀行追加",
              {"［更新］テキストボックスの内容で更新します", "［銀行追加］銀行の追加仮登録します　修正後、｛更新｝してください",
               "［削除］選択した銀行を削除します"},
              List1, 6360);
    for (int i = 3; i < 7; ++i) placeBox(boxes[i]);
    Text2[3].setLocked(true);
    Text2[3].setTabStop(false);
    placeSide(1, Command2, "支店追加",
              {"［更新］テキストボックスの内容で更新します",
               "［支店追加］選択した銀行の最後に支店が仮登録されます　修正後、｛更新｝してください",
               "［削除］選択した支店を削除します"},
              List2, 8580);
    Command1.Add(9, {13920, 120, 1200, 420}).setCaption("終了");
}

void Form11::Form_Load() {
    std::string path = RequestedPath().empty() ? Shared().CurrentDatabasePath : RequestedPath();
    db_ = DefaultWorkspace()->OpenDatabase(path);
    settings_ = db_->OpenRecordset("会計設定");
    banks_ = db_->OpenRecordset(kBanks);
    branches_ = db_->OpenRecordset(kBranches);
    o::SetFormCaption(*this, *settings_, kWindowTitle);
    FillBankMasterList();
    FillBranchMasterList();
}

void Form11::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != keys::Return) return;
    KeyCode = 0;
    SendKeys("{TAB}");
}

// --- Lists ---

void Form11::MarkBankRow() {
    bankRow_.Take({&Text1[0], &Text1[1], &Text1[2], &Check1[0]});
}

void Form11::MarkBranchRow() {
    branchRow_.Take({&Text2[0], &Text2[1], &Text2[2], &Text2[3], &Check1[1]});
}

void Form11::FillBankMasterList() {
    for (int i = 0; i < 3; ++i) Text1[i].setText("");
    MarkBankRow();
    List1.Clear();
    Recordset& rs = *banks_;
    if (rs.IsEmpty()) return;
    int code = rs.FieldIndex("銀行コード"), name = rs.FieldIndex("銀行名"), kana = rs.FieldIndex("振込銀行名"),
        use = rs.FieldIndex("使用銀行");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        List1.AddItem(Column(rs.Text(code), 8) + " " + Column(rs.Text(name), 30) + " " + Column(rs.Text(kana), 22) +
                      " " + UseMark(rs.Bool(use)));
        List1.setItemData(List1.NewIndex(), static_cast<long>(rs.GetBookmark()));
    }
}

void Form11::FillBranchMasterList() {
    for (int i = 0; i < 4; ++i) Text2[i].setText("");
    MarkBranchRow();
    List2.Clear();
    Recordset& rs = *branches_;
    if (rs.IsEmpty()) return;
    int bank = rs.FieldIndex("銀行名"), code = rs.FieldIndex("支店コード"), name = rs.FieldIndex("支店名"),
        kana = rs.FieldIndex("振込支店名"), use = rs.FieldIndex("使用支店");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        List2.AddItem(Column(rs.Text(bank), 16) + " " + Column(LastChars(rs.Text(code), kBranchNumberWidth), 8) +
                      " " + Column(rs.Text(name), 26) + " " + Column(rs.Text(kana), 22) + " " +
                      UseMark(rs.Bool(use)));
        List2.setItemData(List2.NewIndex(), static_cast<long>(rs.GetBookmark()));
    }
}

bool Form11::MoveToSelectedRow(Recordset& master, const ListBox& list) {
    int line = list.ListIndex();
    if (line < 0) return false;
    master.SetBookmark(static_cast<Bookmark>(list.ItemData(line)));
    return true;
}

void Form11::List1_Click() {
    if (!MoveToSelectedRow(*banks_, List1)) return;
    Text1[0].setText(banks_->Text("銀行コード"));
    Text1[1].setText(banks_->Text("銀行名"));
    Text1[2].setText(banks_->Text("振込銀行名"));
    Check1[0].setValue(banks_->Bool("使用銀行") ? CheckBox::Checked : CheckBox::Unchecked);
    MarkBankRow();
}

void Form11::List2_Click() {
    if (!MoveToSelectedRow(*branches_, List2)) return;
    Text2[3].setText(branches_->Text("銀行名"));
    Text2[0].setText(LastChars(branches_->Text("支店コード"), kBranchNumberWidth));
    Text2[1].setText(branches_->Text("支店名"));
    Text2[2].setText(branches_->Text("振込支店名"));
    Check1[1].setValue(branches_->Bool("使用支店") ? CheckBox::Checked : CheckBox::Unchecked);
    MarkBranchRow();
}

void Form11::Text1_GotFocus(int Index) {
    Text1[Index].SelectAll();
    Text1[Index].SetFocus();
}

void Form11::Text2_GotFocus(int Index) {
    Text2[Index].SelectAll();
    Text2[Index].SetFocus();
}

// --- Buttons ---

void Form11::Command1_Click(int Index) {
    switch (Index) {
        case 0:
            UpdateBank();
            break;
        case 1:
            AddBank();
            break;
        case 2:
            DeleteBank();
            break;
        case 9:
            Unload();
            break;
        default:
            break;
    }
}

void Form11::Command2_Click(int Index) {
    switch (Index) {
        case 0:
            UpdateBranch();
            break;
        case 1:
            AddBranch();
            break;
        case 2:
            DeleteBranch();
            break;
        default:
            break;
    }
}

void Form11::Refuse(TextBox& box) {
    Beep();
    box.SetFocus();
}

bool Form11::Write(const std::function<void()>& body) {
    try {
        Transaction transaction(*db_);
        body();
        transaction.Commit();
        return true;
    } catch (const DbError& error) {
        Beep();
        MsgBox(std::string(kNotSaved) + error.what(), MsgButtons::Ok, kTitle, MsgIcon::Critical);
        return false;
    }
}

void Form11::ReopenBanks() {
    banks_ = db_->OpenRecordset(kBanks);
    FillBankMasterList();
}

void Form11::ReopenBranches() {
    branches_ = db_->OpenRecordset(kBranches);
    FillBranchMasterList();
}

std::int64_t Form11::CountOthers(const std::string& master, const std::string& field, const std::string& value,
                                 std::int64_t rid) {
    return db_
        ->QueryValue("SELECT count(*) FROM \"" + master + "\" WHERE \"" + field + "\" = ? AND rid <> ?",
                     {value, rid})
        .Int64();
}

// Refuses (a beep and a message naming the holders) deleting a bank or branch, or taking it out
// of use (`outOfUse`), while rows hold its code in `field`: deleting while any company bank
// account, journal line or template holds it, taking out of use while a company bank account
// does (the journal window offers and accepts only banks and branches in use).
bool Form11::RefuseWhileHeld(const char* field, const std::string& code, const std::string& name, bool outOfUse) {
    const std::string where = std::string(" WHERE \"") + field + "\" = ?";
    std::string holders;
    {
        auto accounts = db_->OpenRecordset(R"(SELECT "銀行名", "支店名", "種別" FROM "Q_取引銀行")" + where, {code},
                                           RecordsetType::Snapshot);
        for (; !accounts->Eof(); accounts->MoveNext()) {
            if (!holders.empty()) holders += "、";
            holders += "取引銀行「" + accounts->Text(0) + " " + accounts->Text(1) + " " + accounts->Text(2) + "」";
        }
    }
    if (!outOfUse) {
        const std::pair<const char*, const char*> journals[] = {{"T_仕訳", "仕訳"}, {"T_仕訳定型", "定型仕訳"}};
        for (const auto& [table, what] : journals) {
            if (!db_->QueryValue(std::string("SELECT EXISTS (SELECT 1 FROM \"") + table + "\"" + where + ")", {code})
                     .Bool())
                continue;
            if (!holders.empty()) holders += "、";
            holders += what;
        }
    }
    if (holders.empty()) return false;
    Beep();
    MsgBox("「" + name + "」は" + holders + "で使われているため" +
               (outOfUse ? "使用をやめることはできません" : "削除できません"),
           MsgButtons::Ok, kTitle);
    return true;
}

// The bank's code is typed with at most four digits and stored zero-padded; a code another
// bank has is refused. A new code goes to the bank's branches too (their 銀行コード and the
// head of their 支店コード) in the same transaction, so that no branch loses its bank.
void Form11::UpdateBank() {
    if (!MoveToSelectedRow(*banks_, List1)) return;
    std::int64_t rid = banks_->Int64("rid");
    std::string oldCode = banks_->Text("銀行コード");
    std::string code = oldCode;
    if (!Text1[0].Text().empty()) {
        std::optional<std::string> typed = PaddedCode(Text1[0].Text(), kBankCodeWidth);
        if (!typed || CountOthers(kBanks, "銀行コード", *typed, rid) > 0) return Refuse(Text1[0]);
        code = *typed;
    }
    // Branches, company bank accounts, journal lines and templates follow only when no other
    // bank row keeps the old code.
    const bool sole = CountOthers(kBanks, "銀行コード", oldCode, rid) == 0;
    const bool carry = code != oldCode && sole;
    const bool inUse = Check1[0].Value() == CheckBox::Checked;
    if (!inUse && sole && RefuseWhileHeld("銀行コード", oldCode, banks_->Text("銀行名"), true)) return;
    Write([&] {
        banks_->Edit();
        banks_->SetField("銀行コード", code);
        if (!Text1[1].Text().empty()) banks_->SetField("銀行名", Text1[1].Text());
        if (!Text1[2].Text().empty()) banks_->SetField("振込銀行名", Text1[2].Text());
        banks_->SetField("使用銀行", inUse);
        banks_->Update();
        if (!carry) return;
        // The holders' branch codes first, while the branch master still names the old bank's
        // branches; a branch code is the bank code followed by the branch number.
        for (const char* holder : kBankCodeHolders)
            db_->Execute(std::string("UPDATE \"") + holder +
                             "\" SET \"支店コード\" = ?1 || substr(\"支店コード\", length(?2) + 1) "
                             "WHERE \"支店コード\" IN (SELECT \"支店コード\" FROM \"T_支店\" WHERE \"銀行コード\" = ?2)",
                         {code, oldCode});
        for (const char* holder : kBankCodeHolders)
            db_->Execute(std::string("UPDATE \"") + holder + "\" SET \"銀行コード\" = ?1 WHERE \"銀行コード\" = ?2",
                         {code, oldCode});
        db_->Execute(std::string("UPDATE \"") + kBranches +
                         "\" SET \"支店コード\" = ?1 || substr(\"支店コード\", length(\"銀行コード\") + 1), "
                         "\"銀行コード\" = ?1 WHERE \"銀行コード\" = ?2",
                     {code, oldCode});
    });
    ReopenBanks();
    if (carry) ReopenBranches();
}

// The next code is the highest numeric code plus one, "0001" on an empty master; after 9999
// there is none.
void Form11::AddBank() {
    Value highest = db_->QueryValue(std::string("SELECT max(CAST(trim(\"銀行コード\") AS INTEGER)) FROM \"") +
                                    kBanks + "\" WHERE " + NumericCondition("\"銀行コード\""));
    std::int64_t next = highest.Int64() + 1;
    if (next > 9999) return Beep();
    Write([&] {
        banks_->AddNew();
        banks_->SetField("銀行コード", Format(next, "0000"));
        banks_->SetField("銀行名", kNewBankName);
        banks_->Update();
    });
    ReopenBanks();
}

void Form11::DeleteBank() {
    if (!MoveToSelectedRow(*banks_, List1)) return;
    std::string code = banks_->Text("銀行コード");
    bool hasBranches =
        db_->QueryValue(std::string("SELECT count(*) FROM \"") + kBranches + "\" WHERE \"銀行コード\" = ?", {code})
            .Int64() > 0;
    const bool sole = CountOthers(kBanks, "銀行コード", code, banks_->Int64("rid")) == 0;
    if (sole && RefuseWhileHeld("銀行コード", code, banks_->Text("銀行名"), false)) return;
    if (hasBranches && sole) {
        Beep();
        MsgBox(kBankHasBranches, MsgButtons::Ok, kTitle);
        return;
    }
    Write([&] { banks_->Delete(); });
    ReopenBanks();
}

// The branch number is typed with at most three digits and stored zero-padded after the
// branch's own bank code; a number another branch of the bank has is refused.
void Form11::UpdateBranch() {
    if (!MoveToSelectedRow(*branches_, List2)) return;
    std::int64_t rid = branches_->Int64("rid");
    std::string code = branches_->Text("支店コード");
    const std::string oldCode = code;
    if (!Text2[0].Text().empty()) {
        std::optional<std::string> typed = PaddedCode(Text2[0].Text(), kBranchNumberWidth);
        if (typed) code = branches_->Text("銀行コード") + *typed;
        if (!typed || CountOthers(kBranches, "支店コード", code, rid) > 0) return Refuse(Text2[0]);
    }
    // Company bank accounts, journal lines and templates follow only when no other branch row
    // keeps the old code.
    const bool sole = CountOthers(kBranches, "支店コード", oldCode, rid) == 0;
    const bool inUse = Check1[1].Value() == CheckBox::Checked;
    if (!inUse && sole && RefuseWhileHeld("支店コード", oldCode, branches_->Text("支店名"), true)) return;
    Write([&] {
        branches_->Edit();
        branches_->SetField("支店コード", code);
        if (!Text2[1].Text().empty()) branches_->SetField("支店名", Text2[1].Text());
        if (!Text2[2].Text().empty()) branches_->SetField("振込支店名", Text2[2].Text());
        branches_->SetField("使用支店", inUse);
        branches_->Update();
        if (code == oldCode || !sole) return;
        for (const char* holder : kBankCodeHolders)
            db_->Execute(std::string("UPDATE \"") + holder + "\" SET \"支店コード\" = ? WHERE \"支店コード\" = ?",
                         {code, oldCode});
    });
    ReopenBranches();
}

// A new branch of the selected bank (of the selected branch's bank when a branch is selected):
// the highest numeric branch number of the bank plus one, "000" for the first; after 999 there
// is none.
void Form11::AddBranch() {
    std::string bank;
    if (MoveToSelectedRow(*branches_, List2)) {
        bank = branches_->Text("銀行コード");
    } else if (MoveToSelectedRow(*banks_, List1)) {
        bank = banks_->Text("銀行コード");
    } else {
        Beep();
        MsgBox(kChooseList, MsgButtons::Ok, kTitle);
        return;
    }
    Value highest = db_->QueryValue(
        std::string("SELECT max(CAST(trim(substr(\"支店コード\", -3)) AS INTEGER)) FROM \"") + kBranches +
            "\" WHERE \"銀行コード\" = ? AND " + NumericCondition("substr(\"支店コード\", -3)"),
        {bank});
    std::int64_t next = highest.IsNull() ? 0 : highest.Int64() + 1;
    if (next > 999) return Beep();
    Write([&] {
        branches_->AddNew();
        branches_->SetField("銀行コード", bank);
        branches_->SetField("支店コード", bank + Format(next, "000"));
        branches_->SetField("支店名", kNewBranchName);
        branches_->Update();
    });
    ReopenBranches();
}

void Form11::DeleteBranch() {
    if (!MoveToSelectedRow(*branches_, List2)) return;
    const std::string code = branches_->Text("支店コード");
    if (CountOthers(kBranches, "支店コード", code, branches_->Int64("rid")) == 0 &&
        RefuseWhileHeld("支店コード", code, branches_->Text("支店名"), false))
        return;
    Write([&] { branches_->Delete(); });
    ReopenBranches();
}

}  // namespace zorv
