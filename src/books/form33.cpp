#include "books/form33.h"

#include "books/book_columns.h"
#include "books/book_layout.h"
#include "platform/db/db_error.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form33", Form33);

using namespace books;

namespace {

constexpr std::int16_t kLinesPerPage = 80;
// A journal that cannot be read, before the question or part way through the print.
const std::string kPrintFailed = "元帳を印刷できませんでした。印刷を中止しました。\n";

// The full ledger line of the list; the short list leaves its description out.
const BookLayout& LedgerListLine() {
    static const BookLayout line{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 40},
                                 {BookColumn::Customer, 1, 13},             {BookColumn::Counter, 3, 15},
                                 {BookColumn::FirstAmount, 2, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                                 {BookColumn::Balance, 1, kBalanceWidth},    {BookColumn::Bank, 2, 14},
                                 {BookColumn::Branch, 2, 14}};
    return line;
}
// The printed ledger line; a row's bank and branch print on a line of their own under its
// counter account.
const BookLayout& LedgerPrintLine() {
    static const BookLayout line{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 20},
                                 {BookColumn::Customer, 1, 13},             {BookColumn::Counter, 3, 15},
                                 {BookColumn::FirstAmount, 2, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                                 {BookColumn::Balance, 1, kBalanceWidth}};
    return line;
}

// A debit-side account rises with the rows that debit it; any other with the rows that credit
// it. A row with the account on both sides shows both amounts and moves the balance by their
// difference, as the totals pass counts it.
BookEntry LedgerEntry(const Form33::LedgerAccount& a, const JournalLine& line) {
    return TakenEntryOf(line, a.side, {line.debitCode == a.code, line.creditCode == a.code}, a.name);
}

}  // namespace

Form33::Form33(WindowContext& context) : Window(context, "Form33") {
    SetUpBookWindow(*this, "総勘定元帳");
    PlaceControls();
    List2.OnClick(&Form33::List2_Click);
    Command1.OnClick(&Form33::Command1_Click);
}

void Form33::PlaceControls() {
    StyleBookTitle(Label2.Add(0, {4680, 120, 3600, 360}), "総勘定元帳");
    Label1.Add(0, {240, 600, 1000, 330}).setFont("ＭＳ Ｐゴシック", 12, true);
    Label1.Add(1, {1320, 600, 4200, 330}).setFont("ＭＳ Ｐゴシック", 12, true);

    Frame1.Move(8160, 60, 4560, 960);
    Frame1.setCaption("印刷設定");
    const char* choices[] = {"表示元帳", "全元帳", "全元帳（改ページなし）"};
    const int lefts[] = {120, 1320, 2400};
    const int widths[] = {1200, 1080, 2100};
    for (int i = 0; i < 3; ++i) {
        OptionButton& o = Option1.Add(i, {lefts[i], 480, widths[i], 300});
        o.SetContainer(Frame1);
        o.setCaption(choices[i]);
    }
    Option1[0].setValue(true);
    Command1.Add(1, {12840, 120, 1320, 480}).setCaption("元帳印刷");
    Command1.Add(9, {14280, 120, 960, 480}).setCaption("終了");

    SSTab1.Move(60, 1080, 15240, 10260);
    SSTab1.setTabs(3);
    SSTab1.setTabCaption(0, "勘定科目選択");
    SSTab1.setTabCaption(1, "元帳明細");
    SSTab1.setTabCaption(2, "予備");

    List2.SetContainer(SSTab1, 0);
    List2.Move(kListLeft, 420, 2880, 9600);
    List2.setBackColor(colors::ButtonFace);
    List3.SetContainer(SSTab1, 0);
    List3.Move(3120, 420, 12000, 9600);
    StyleBookList(List3);

    PlaceHeadings(Label2, SSTab1, 1, 420,
                  ColumnHeadings(LedgerListLine(), {1, 7, 10, 2, 3, 8, 6, 4, 5},
                                 {"日付", "摘　　要", "取引先", "勘定科目", "借方", "貸方", "残高", "銀行名", "支店名"}));
    List1.SetContainer(SSTab1, 1);
    List1.Move(kListLeft, 680, 15000, 9400);
    StyleBookList(List1);
}

void Form33::Form_Load() {
    try {
        db_ = OpenWindowDatabase();
        readVersion_.Note(*db_);
        ReadRecordsets();
        OpenEraRecordset(*db_);
        Label1[0].setCaption("");
        Label1[1].setCaption("");
        SayRefusalWhenNew();
        FillLedgerAccountList();
    } catch (const DbError& e) {
        MsgBox(e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
        Unload();
    }
}

void Form33::ReadRecordsets() {
    auto settings = db_->OpenRecordset("会計設定");
    auto accountsInUse = db_->OpenRecordset("Q_使用勘定科目表");
    settings_ = std::move(settings);
    accountsInUse_ = std::move(accountsInUse);
    o::SetFormCaption(*this, *settings_, "総勘定元帳");
    businessName_ = settings_->Text("事業所名");
    period_ = std::make_unique<PeriodRows>(*settings_, "元帳を表示・印刷できません。");
}

void Form33::SayRefusalWhenNew() {
    if (period_->refusal() && period_->refusal() != refusalSaid_)
        MsgBoxOverWindow(*period_->refusal(), MsgIcon::Critical, true);
    refusalSaid_ = period_->refusal();
}

void Form33::Form_Activate() {
    FollowOtherWindows();
}

void Form33::FollowOtherWindows() {
    if (!db_) return;
    readVersion_.RereadIfChanged(host(), *db_, [this] { RereadFile(); }, [this] {
        SayRefusalWhenNew();
        return true;
    });
}

void Form33::RereadFile() {
    const std::string shownCode = shown_ >= 0 ? accounts_[shown_].code : std::string();
    const ListPlace accountPlace(List2), fullPlace(List1), shortPlace(List3);
    ReadRecordsets();
    FillLedgerAccountList();
    accountPlace.Restore();
    // The shown account is found again by its code (its name may have changed).
    shown_ = -1;
    for (int line = 0; line < List2.ListCount() && !shownCode.empty(); ++line) {
        const int account = static_cast<int>(List2.ItemData(line));
        if (accounts_[account].code != shownCode) continue;
        shown_ = account;
        List2.SelectWithoutClick(line);
        break;
    }
    if (shown_ < 0) List2.SelectWithoutClick(-1);
    if (shown_ < 0 || period_->refusal()) {
        List1.Clear();
        List3.Clear();
        if (shown_ < 0) {
            Label1[0].setCaption("");
            Label1[1].setCaption("");
        }
        return;
    }
    Label1[1].setCaption(accounts_[shown_].name);
    ShowLedgerLines();
    fullPlace.Restore();
    shortPlace.Restore();
}

std::vector<JournalLine> Form33::LinesOf(const LedgerAccount& account) {
    std::vector<JournalLine> lines;
    if (account.code.empty()) return lines;
    auto rows = period_->Open(*db_, "Q_仕訳台帳", R"("借方コード" = ? OR "貸方コード" = ?)", {account.code, account.code},
                              RecordsetType::Snapshot);
    if (rows->IsEmpty()) return lines;
    JournalFields fields(*rows);
    lines.reserve(rows->RecordCount());
    for (; !rows->Eof(); rows->MoveNext()) lines.push_back(fields.Read(*rows));
    return lines;
}

void Form33::FillLedgerAccountList() {
    List2.Clear();
    accounts_.clear();
    Recordset& rs = *accountsInUse_;
    if (rs.IsEmpty()) return;
    const int code = rs.FieldIndex("勘定科目コード"), name = rs.FieldIndex("勘定科目名"),
              side = rs.FieldIndex("借貸区分"), opening = rs.FieldIndex("期首残高");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (rs.Text(name).empty()) continue;
        accounts_.push_back(LedgerAccount{rs.Text(code), rs.Text(name), AccountSide(rs, side), rs.Int64(opening)});
        List2.AddItem(accounts_.back().name);
        List2.setItemData(List2.NewIndex(), static_cast<long>(accounts_.size() - 1));
    }
    rs.MoveFirst();
}

void Form33::List2_Click() {
    int line = List2.ListIndex();
    if (line < 0) return;
    // The account is taken by its line, so two accounts of one name each show their own.
    shown_ = static_cast<int>(List2.ItemData(line));
    Label1[1].setCaption(accounts_[shown_].name);
    Command1_Click(0);
}

void Form33::Command1_Click(int Index) {
    if (Index == 9) {
        Unload();
        return;
    }
    if (!db_) return;
    if ((Index == 0 || Index == 1) && period_->RefusedAndSaid(host())) return;
    if (Index == 0) {
        if (shown_ >= 0) ShowAccountLedger();
        return;
    }
    if (Index != 1) return;
    // A ledger with nothing to print is said before the question, and nothing goes to the printer.
    auto nothingToPrint = [this] {
        std::string nothing;
        try {
            nothing = LedgersNotPrinted();
        } catch (const DbError& e) {
            MsgBox(kPrintFailed + e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
            return true;
        }
        if (nothing.empty()) return false;
        SayNothingToPrint(host(), nothing);
        return true;
    };
    if (nothingToPrint()) return;
    if (MsgBox("元帳を印刷します よろしいですか？", MsgButtons::YesNo, "総勘定元帳") != MsgResult::Yes)
        return;
    // What another window stored meanwhile is printed as the ledger then shows it (an account no
    // longer in use is no longer shown).
    FollowOtherWindows();
    if (nothingToPrint()) return;
    PrintLedgers();
}

bool Form33::HasLedgerToPrint(const LedgerAccount& account) {
    return account.opening != 0 || !LinesOf(account).empty();
}

std::string Form33::LedgersNotPrinted() {
    if (Option1[0].Value()) {
        if (shown_ < 0) return "印刷する元帳が表示されていません。勘定科目を選んでから印刷してください";
        if (!HasLedgerToPrint(accounts_[shown_]))
            return "この勘定科目には期首残高も当期の仕訳もないため、印刷する元帳がありません";
        return {};
    }
    for (const LedgerAccount& a : accounts_)
        if (HasLedgerToPrint(a)) return {};
    return "期首残高か当期の仕訳のある勘定科目がないため、印刷する元帳がありません";
}

void Form33::ShowAccountLedger() {
    try {
        ShowLedgerLines();
    } catch (const DbError& e) {
        MsgBox(e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
    }
}

void Form33::ShowLedgerLines() {
    List1.Clear();
    List3.Clear();
    if (shown_ < 0) return;
    const LedgerAccount& a = accounts_[shown_];
    const std::vector<JournalLine> ledger = LinesOf(a);
    Label1[0].setCaption(a.code);
    std::int64_t balance = a.opening;
    List1.AddItem(LedgerListLine().OpeningLine(BookColumn::Description, kCarriedForward, balance));
    static const BookLayout shortLine = LedgerListLine().Without(BookColumn::Description);
    DateColumn dates;
    for (const JournalLine& r : ledger) {
        if (r.closingEntry) continue;
        BookEntry e = LedgerEntry(a, r);
        balance = e.Apply(balance);
        const BookCells cells{dates.Next(r.date), r, e, balance, DashColumn()};
        List1.AddItem(LedgerListLine().Line(cells));
        List3.AddItem(shortLine.Line(cells));
    }
}

void Form33::PrintLedgers() {
    Printer& printer = host().printer();
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    // The ledger line (each header, naming its account, fits itself).
    FitFontToColumns(printer, kReportLeftColumns + LedgerPrintLine().Width());
    try {
        if (Option1[0].Value()) {
            LineCounter lines(kLinesPerPage);
            PrintAccountLedger(accounts_[shown_], lines, PrintChoice::Shown);
        } else {
            PrintChoice choice = Option1[1].Value() ? PrintChoice::AllWithBreaks : PrintChoice::AllContinuous;
            LineCounter shared(kLinesPerPage);
            for (const LedgerAccount& a : accounts_) {
                LineCounter own(kLinesPerPage);
                PrintAccountLedger(a, choice == PrintChoice::AllContinuous ? shared : own, choice);
            }
        }
    } catch (const DbError& e) {
        // The ledgers are read as they print: a file that fails part way abandons the job.
        printer.KillDoc();
        MsgBox(kPrintFailed + e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
        return;
    }
    printer.EndDoc();
}

ReportHeader Form33::LedgerHeader(const LedgerAccount& account) {
    return ReportHeader{businessName_, " 総勘定元帳　" + account.name, host().Now(), "    ページ     "};
}

bool Form33::PrintAccountLedger(const LedgerAccount& account, LineCounter& lines, PrintChoice choice) {
    const std::vector<JournalLine> rows = LinesOf(account);
    // An account with a balance to carry prints with or without rows of the period: early in a
    // period, before any voucher, every balance-sheet account with a balance has its page.
    if (rows.empty() && account.opening == 0) return false;
    Printer& printer = host().printer();
    ReportHeader header = LedgerHeader(account);
    int page = 1;
    if (!lines.HeaderDue()) {
        // Without page breaks the next account goes on on the same sheet while its header,
        // opening line and first line still fit; else it begins a new one.
        // (The header takes about three lines, the opening line one, a row and its bank line two.)
        if (lines.counter() + LineCounter::kAfterHeader + 2 > lines.limit() || PageFull(printer, 6)) {
            printer.NewPage();
            lines = LineCounter(lines.limit());
        }
    }
    auto printHeader = [&] {
        PrintPageHeader(printer, header, std::to_string(page));
        lines.HeaderPrinted(static_cast<std::int16_t>(lines.counter() + LineCounter::kAfterHeader));
    };
    std::int64_t balance = account.opening;
    printHeader();
    PrintReportLine(printer, kReportLeftColumns,
                    {LedgerPrintLine().OpeningLine(BookColumn::Description, kCarriedForward, balance)});
    o::AddPrinterLineGap(printer);
    DateColumn dates;
    for (const JournalLine& r : rows) {
        if (lines.HeaderDue()) printHeader();
        BookEntry e = LedgerEntry(account, r);
        balance = e.Apply(balance);
        const BookCells cells{dates.Next(r.date), r, e, balance, DashColumn()};
        PrintReportLine(printer, kReportLeftColumns, {LedgerPrintLine().Line(cells)});
        if (!r.bankName.empty()) {
            // Under the counter account; a row without a branch prints its bank alone.
            PrintReportLine(printer, kReportLeftColumns + LedgerPrintLine().Offset(BookColumn::Counter),
                            {TextColumn(r.bankName, 14), r.branchName.empty() ? "" : "  " + TextColumn(r.branchName, 14)});
            lines.CountLine();
        }
        lines.CountLine();
        if (lines.EndRecord(printer, 2)) ++page;
    }
    if (choice == PrintChoice::AllWithBreaks && lines.counter() > 0) printer.NewPage();
    return true;
}

std::unique_ptr<Window> MakeForm33(WindowContext& context) {
    return std::make_unique<Form33>(context);
}

}  // namespace zorv
