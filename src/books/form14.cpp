/*
 * Builds the books window's eight tabs and drives its loading, rereading, customer lookup and
 * printing. Load opens the period database, notes its read version, reads every recordset, fills
 * all lists and stores the bank balances once. Activation and the print button reread only when
 * another connection changed the file; a reread refills the lists with their positions kept and
 * stores balances quietly. The fill order is customer combo, cash book, bank books, the four
 * sub-ledgers, then the shown customer's journal. Messages about a refused period or balances too
 * large to store are said only when they differ from what was said last.
 */
#include "books/form14.h"

#include <vector>

#include "books/book_columns.h"
#include "books/book_layout.h"
#include "journal/code_lookup.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form14", Form14);

using namespace books;

namespace {

constexpr const char* kPrintQuestion = "Ａ４用紙に印刷します 準備はよろしいですか？";
constexpr const char* kScreenOnlyNotice =
    "仕入高／買掛金勘定、売上／売掛金勘定、取引先別仕訳は画面表示のみで、印刷はされません";
constexpr const char* kChooseBooks =
    "印刷する帳票が選択されていません\n"
    "「帳票印刷」の現金出納帳、取引銀行から、印刷する帳票にチェックを付けてください";
// Said when the cash book is ticked but the period's cash-book recordset is empty.
constexpr const char* kNoCashLines = "当期の現金の仕訳がないため、印刷する現金出納帳がありません";
// The books show the period's rows: without a sound period they show none.
constexpr const char* kPeriodRefused = "現金出納帳・取引銀行・補助元帳を表示できません。";
// Added to the period's refusal message, because StoreBankBalances stores nothing while the period
// is refused.
constexpr const char* kBalancesKept = "取引銀行の現残高は前回のままです。";

const std::vector<const char*> kBankWords = {"日付", "摘　　要", "取引先", "勘定科目", "入金", "出金", "残高"};
const std::vector<const char*> kSubLedgerWords = {"日付", "摘　　要", "取引先", "勘定科目", "借方",
                                                  "貸方", "残高",     "銀行名", "支店名"};

// Consecutive heading indexes: Range(45, 7) gives 45 through 51; a count of zero or less gives an
// empty list.
std::vector<int> Range(int first, int count) {
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i) indexes.push_back(first + i);
    return indexes;
}

}  // namespace

// Controls are placed before the click handler is wired. Command1 index 0 prints, 1 closes and 2
// shows a customer.
Form14::Form14(WindowContext& context) : Window(context, "Form14") {
    SetUpBookWindow(*this, "管理（現金出納帳他）");
    PlaceControls();
    Command1.OnClick(&Form14::Command1_Click);
}

void Form14::PlaceControls() {
    Label3.Move(4680, 120, 6000, 360);
    StyleBookTitle(Label3, "現金出納帳、取引銀行他");
    Command1.Add(1, {13800, 60, 1200, 420}).setCaption("終了");

    SSTab1.Move(60, 540, 15240, 10800);
    SSTab1.setTabs(8);
    const char* tabs[] = {"現金出納帳",     "取引銀行（１）", "仕入／買掛金勘定", "売上／売掛金勘定",
                          "取引銀行（２）", "取引先仕訳",     "帳票印刷",         "取引銀行他"};
    for (int i = 0; i < 8; ++i) SSTab1.setTabCaption(i, tabs[i]);

    // Puts a list on one tab page at the shared left edge, full width, in the book list style.
    auto placeList = [&](ListBox& list, int page, int top, int height) {
        list.SetContainer(SSTab1, page);
        list.Move(kListLeft, top, 15000, height);
        StyleBookList(list);
    };
    // Places the four labels of bank index i side by side at one top on the given page.
    auto placeBankLabels = [&](int i, int page, int top) {
        Label* labels[] = {&Label4.Add(i), &Label5.Add(i), &Label6.Add(i), &Label7.Add(i)};
        const int lefts[] = {kListLeft, 4200, 6600, 10200};
        const int widths[] = {3900, 2300, 3500, 3500};
        for (int k = 0; k < 4; ++k) {
            labels[k]->SetContainer(SSTab1, page);
            labels[k]->Move(lefts[k], top, widths[k], 300);
            labels[k]->setFont("ＭＳ ゴシック", 11, true);
        }
    };

    // Tab 0: the cash book.
    PlaceHeadings(Label2, SSTab1, 0, 480,
                  ColumnHeadings(CashListLine(), {0, 1, 10, 2, 3, 7, 6, 4, 5},
                                 {"日付", "摘　　要", "取引先", "勘定科目", "入金", "出金", "残高", "銀行名", "支店名"}));
    placeList(List1, 0, 740, 9900);

    // Tabs 1, 4 and 7: the bank books.
    const int bankPages[] = {1, 4, 7, 7};
    // Bank books 0 and 1 each fill a tab, while 2 and 3 share tab 7. The second one starts at
    // 5520, so both of those lists are 4300 high instead of 9200.
    const int bankTops[] = {420, 420, 420, 5520};
    for (int i = 0; i < 4; ++i) {
        placeBankLabels(i, bankPages[i], bankTops[i]);
        // The list starts 680 below its labels, which leaves room for the headings placed at 840
        // on each bank tab.
        int listTop = bankTops[i] + 680;
        placeList(List2.Add(i), bankPages[i], listTop, i >= 2 ? 4300 : 9200);
    }
    PlaceHeadings(Label2, SSTab1, 1, 840, ColumnHeadings(BankListLine(), Range(45, 7), kBankWords));
    PlaceHeadings(Label2, SSTab1, 4, 840, ColumnHeadings(BankListLine(), Range(61, 7), kBankWords));
    PlaceHeadings(Label2, SSTab1, 7, 840, ColumnHeadings(BankListLine(), Range(68, 7), kBankWords));

    // Tabs 2 and 3: the sub-ledgers, two to a tab.
    struct SubList {
        // The List3 index, tab page, top, Label1 index, caption and heading indexes of one
        // sub-ledger.
        int list, page, top, title;
        const char* caption;
        std::vector<int> headings;
    };
    // The List3 and Label1 indexes do not follow the row order. For example, 売上 fills List3[1] and
    // has Label1[0] as its title.
    const SubList subLists[] = {
        {0, 2, 420, 2, "仕入", Range(27, 9)},
        {3, 2, 5520, 3, "買掛金", Range(18, 9)},
        {1, 3, 420, 0, "売上", {8, 9, 11, 12, 13, 14, 15, 16, 17}},
        {2, 3, 5520, 1, "売掛金", Range(36, 9)},
    };
    // Each ledger stacks its title at its top, headings 340 lower and its list 600 lower.
    for (const SubList& s : subLists) {
        Label& title = Label1.Add(s.title);
        title.SetContainer(SSTab1, s.page);
        title.Move(kListLeft, s.top, 2400, 300);
        title.setCaption(s.caption);
        title.setFont("ＭＳ Ｐゴシック", 11, true);
        PlaceHeadings(Label2, SSTab1, s.page, s.top + 340,
                      ColumnHeadings(SubLedgerLine(), s.headings, kSubLedgerWords));
        placeList(List3.Add(s.list), s.page, s.top + 600, 4400);
    }

    // Tab 5: the journal of one customer.
    PlaceHeadings(Label2, SSTab1, 5, 420, {{52, "取引先", 0, 40}});
    Combo1.SetContainer(SSTab1, 5);
    Combo1.Move(kListLeft, 700, 3600, 300);
    Combo1.setStyle(ComboBox::Style::DropDownCombo);
    // The show button is Command1 index 2, handled in Command1_Click.
    CommandButton& show = Command1.Add(2, {4000, 620, 1200, 420});
    show.SetContainer(SSTab1, 5);
    show.setCaption("表示");
    const char* customerLabels[] = {"ランク", "締め日", "支払日", "取引内容"};
    const int customerLefts[] = {5600, 7400, 9200, 11000};
    // Label9 is indexed 1 to 4, so the arrays are read at i - 1. Only the fourth label gets the
    // wider 4000.
    for (int i = 1; i <= 4; ++i) {
        Label& l = Label9.Add(i, {customerLefts[i - 1], 720, i == 4 ? 4000 : 1700, 300});
        l.SetContainer(SSTab1, 5);
        l.setCaption(customerLabels[i - 1]);
    }
    PlaceHeadings(Label2, SSTab1, 5, 1200,
                  ColumnHeadings(CustomerLine(), Range(53, 8),
                                 {"日付", "摘　　要", "勘定科目", "借方", "貸方", "残高", "銀行名", "支店名"}));
    placeList(List4, 5, 1460, 9200);

    // Tab 6: the prints.
    const char* choices[] = {"現金出納帳", "取引銀行", "仕入高／買掛金勘定", "売上／売掛金勘定",
                             "取引先別仕訳"};
    // Of the five boxes, only 0 (cash book) and 1 (bank books) lead to printing.
    for (int i = 0; i < 5; ++i) {
        CheckBox& c = Check1.Add(i, {600, 700 + 450 * i, 3600, 300});
        c.SetContainer(SSTab1, 6);
        c.setCaption(choices[i]);
    }
    CommandButton& print = Command1.Add(0, {600, 3100, 1500, 480});
    print.SetContainer(SSTab1, 6);
    print.setCaption("印刷");
}

// Only DbError is caught; any other exception passes through. The result is true only when the
// body ran to its end.
bool Form14::Guarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const DbError& e) {
        MsgBox(e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
        return false;
    }
}

// The read version is noted before the reads, so a later change by another connection triggers a
// reread. Any database failure here unloads the window.
void Form14::Form_Load() {
    bool loaded = Guarded([this] {
        db_ = OpenWindowDatabase();
        readVersion_.Note(*db_);
        ReadRecordsets();
        FillAllViews();
    });
    if (!loaded) Unload();
}

// Every recordset is opened into a local first. The bank lines and cash book are opened through
// the new PeriodRows, so they hold the period's rows only.
void Form14::ReadRecordsets() {
    auto settings = db_->OpenRecordset("会計設定");
    auto accountCodes = db_->OpenRecordset("Q_勘定科目コード表");
    auto accountsInUse = db_->OpenRecordset("Q_使用勘定科目表");
    auto bankAccounts = db_->OpenRecordset("Q_取引銀行");
    auto period = std::make_unique<PeriodRows>(*settings, kPeriodRefused);
    auto bankLines = period->Open(*db_, "Q_取引銀行仕訳");
    auto cashBook = period->Open(*db_, "Q_現金出納帳");
    auto customers = db_->OpenRecordset("Q_取引先管理");
    // The members are replaced only after every open has succeeded, so a throw above leaves the
    // previous recordsets in place.
    settings_ = std::move(settings);
    accountCodes_ = std::move(accountCodes);
    accountsInUse_ = std::move(accountsInUse);
    bankAccounts_ = std::move(bankAccounts);
    period_ = std::move(period);
    bankLines_ = std::move(bankLines);
    cashBook_ = std::move(cashBook);
    customers_ = std::move(customers);
    o::SetFormCaption(*this, *settings_, "管理（現金出納帳他）");
}

// Unlike a reread, this storing is not quiet, so a failure to store the balances is shown as a
// message.
void Form14::FillAllViews() {
    Shared().EditEnabled = false;
    FillViews();
    StoreBankBalances(false);
    SayWhatTheReadFound();
}

void Form14::Form_Activate() {
    FollowOtherWindows();
}

// Does nothing before the load has opened the database. The second callback stores balances
// quietly and speaks the read's messages, returning whether storing succeeded.
void Form14::FollowOtherWindows() {
    if (!db_) return;
    readVersion_.RereadIfChanged(host(), *db_, [this] { RereadFile(); }, [this] {
        const bool stored = StoreBankBalances(true);
        SayWhatTheReadFound();
        return stored;
    });
}

// Storing and messages are left to FollowOtherWindows's second callback.
void Form14::RereadFile() {
    ReadRecordsets();
    FillViews();
}

// Every list's place is captured before any list is refilled and restored after all of them are
// filled.
void Form14::FillViews() {
    std::vector<ListPlace> places{ListPlace(List1), ListPlace(List4)};
    for (int i = 0; i < 4; ++i) {
        places.emplace_back(List2[i]);
        places.emplace_back(List3[i]);
    }
    // The typed text is saved because Clear empties the combo, and it is put back after the names
    // are reloaded.
    const std::string typed = Combo1.Text();
    Combo1.Clear();
    if (!customers_->IsEmpty()) {
        int name = customers_->FieldIndex("取引先名");
        for (customers_->MoveFirst(); !customers_->Eof(); customers_->MoveNext())
            Combo1.AddItem(customers_->Text(name));
    }
    Combo1.setText(typed);
    FillCashBookList();
    FillBankBookLists();
    // Each sub-ledger opens its own filtered view and then closes and resets it, so ledgerView_ is
    // null between fills.
    for (const SubLedger& ledger : SubLedgers()) {
        ledgerView_ = period_->Open(*db_, "Q_仕訳台帳", ledger.condition);
        FillClassLedgerList(ledger);
        ledgerView_->Close();
        ledgerView_.reset();
    }
    // The customer journal is refilled only after a show has succeeded. While the period is
    // refused, its list is only cleared.
    if (shownCustomer_) {
        if (period_->refusal())
            List4.Clear();
        else
            ShowCustomerJournal(*shownCustomer_);
    }
    for (const ListPlace& place : places) place.Restore();
}

// A refusal is said once per change. If refusal A was said and the next read finds A, nothing is
// said; a read with no refusal resets refusalSaid_, so A is said again if it returns.
void Form14::SayWhatTheReadFound() {
    if (period_->refusal() && period_->refusal() != refusalSaid_)
        MsgBoxOverWindow(*period_->refusal() + "\n" + kBalancesKept, MsgIcon::Critical, true);
    refusalSaid_ = period_->refusal();
    if (!tooLargeFound_.empty() && tooLargeFound_ != tooLargeSaid_)
        MsgBoxOverWindow("現在残高が記録できる範囲を超えたため、次の口座の現残高は更新していません" + tooLargeFound_,
                         MsgIcon::Exclamation);
    tooLargeSaid_ = tooLargeFound_;
}

// tooLargeFound_ is cleared first, so names from an earlier store are not reported again when
// storing is skipped.
bool Form14::StoreBankBalances(bool quiet) {
    tooLargeFound_.clear();
    // While the period cannot be told, no balance is stored (SayWhatTheReadFound says why).
    if (period_->refusal() || bankBalances_.empty()) return true;
    // A balance that the 32-bit field cannot hold is not stored (the account keeps its last
    // stored value) and is reported. Nothing is written, and the file is not locked, where every
    // balance stands stored already.
    auto store = [&] {
        // If StoreCurrentBalances throws, Commit is never reached.
        Transaction transaction(*db_, TransactionStart::Deferred);
        tooLargeFound_ = StoreCurrentBalances(*bankAccounts_, bankBalances_);
        transaction.Commit();
    };
    // The loud path reports a failure through Guarded; the quiet path swallows it and returns
    // false.
    if (!quiet) return Guarded(store);
    try {
        store();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// Sets the customer's row as current for FillCustomerJournalList. When no name matches, MoveLast
// then MoveNext leaves the recordset past its last row.
void Form14::ShowCustomerJournal(const std::string& name) {
    if (!customers_->IsEmpty()) {
        customers_->FindFirst("取引先名", name);
        if (customers_->NoMatch()) {  // no customer row is current
            customers_->MoveLast();
            customers_->MoveNext();
        }
    }
    FillCustomerJournalList(name);
}

void Form14::Command1_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    if (Index == 2) {
        std::string name = Combo1.Text();
        // An empty name does nothing. shownCustomer_ is set only after a successful show, so
        // FillViews refills only a journal that was actually shown.
        if (name.empty()) return;
        if (period_->RefusedAndSaid(host())) return;
        if (Guarded([&] { ShowCustomerJournal(name); })) shownCustomer_ = name;
        return;
    }
    if (Index != 0) return;
    FollowOtherWindows();  // what the checks below look at is the file as it is now
    auto ticked = [this](int i) { return Check1[i].Value() == CheckBox::Checked; };
    // Only the cash and bank books go to the printer; the other three boxes are screen-only.
    const bool printable = ticked(0) || ticked(1);
    const bool screenOnly = ticked(2) || ticked(3) || ticked(4);
    // Nothing ticked, only the books shown on screen, or books without a line: said before the
    // question, and nothing goes to the printer.
    const std::vector<ReportChoice> books = {
        {ticked(0), [this] { return cashBook_->IsEmpty() ? std::string(kNoCashLines) : std::string(); }},
        {ticked(1), [this] { return BankBooksNotPrinted(); }},
        {screenOnly, [] { return std::string(kScreenOnlyNotice); }},
    };
    // The period is checked only when a printable book is ticked: the lambda is true when none is,
    // otherwise true when the period is not refused.
    if (!ChoicesReadyToPrint(host(), books, kChooseBooks,
                             [&] { return !printable || !period_->RefusedAndSaid(host()); }))
        return;
    if (screenOnly) MsgBox(kScreenOnlyNotice, MsgButtons::Ok, "現金出納帳");
    if (MsgBox(kPrintQuestion, MsgButtons::YesNo, "現金出納帳") != MsgResult::Yes) return;
    // What another window stored meanwhile is printed as the tabs then show it.
    FollowOtherWindows();
    Printer& printer = host().printer();
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    Guarded([&] {
        // The boxes are read again here, after the reread. EndDoc below runs whether or not the
        // guarded printing completed.
        if (Check1[0].Value() == CheckBox::Checked) PrintCashBook();
        if (Check1[1].Value() == CheckBox::Checked) PrintBankBooks();
    });
    printer.EndDoc();
}

// The business name comes from the settings row, and the time comes from the host clock.
ReportHeader Form14::Header(const std::string& title) const {
    return ReportHeader{settings_->Text("事業所名"), title, host().Now(), "    ページ  "};
}

// Finds the debit account code whose name is 現金 in the account-code table.
std::string Form14::CashCode() {
    return LookupCodeByName(CodeLookupSources{accountCodes_.get()}, kDebitAccountCode, "現金");
}

// The factory that builds this window from its context.
std::unique_ptr<Window> MakeForm14(WindowContext& context) {
    return std::make_unique<Form14>(context);
}

}  // namespace zorv
