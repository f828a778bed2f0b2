#include "registers/setup_print.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"

namespace zorv::setup_print {

namespace {

// Every line of the setup lists starts with six blank columns.
constexpr int kLeftBlanks = 6;
constexpr std::int16_t kNoLineLimit = INT16_MAX;
constexpr const char* kFont = "ＭＳ ゴシック";

// How a list lays out its pages.
struct ListLayout {
    const char* title;
    // The page text: the label, then the page number as a number item or, with `fixedWidth`,
    // right-aligned in six characters ("    ページ     1").
    const char* pageLabel;
    bool fixedWidth;
    // One line advance above the first page's header.
    bool leadAdvance;
    // A new page when the counter passes it (the sheet being full turns the page as well).
    std::int16_t limit;
    std::int16_t counterAfterHeader;
    // The widest line of the list's layout in half-width columns: on paper narrower than the
    // widest of this and the rows, the list prints in a smaller font (the header line fits itself).
    int columns;
    // What follows the header line.
    std::function<void(Printer&)> afterHeader;
};

void Advance(Printer& printer) {
    o::AdvancePrinterLines(printer, 1);
}

void Gap(Printer& printer) {
    o::AddPrinterLineGap(printer);
}

void PrintLine(Printer& printer, std::string_view text) {
    PrintReportLine(printer, kLeftBlanks, {text});
}

// Gap and line advance: what follows most header lines.
void GapAndAdvance(Printer& printer) {
    Gap(printer);
    Advance(printer);
}

// The printed lines of one record of a list.
using ListRecord = std::vector<std::string>;

// The widest of the records' lines in half-width columns, with the blanks that start them.
int WidestLine(const std::vector<ListRecord>& records) {
    int widest = 0;
    for (const ListRecord& record : records)
        for (const std::string& line : record) widest = std::max(widest, Cp932Width(line));
    return kLeftBlanks + widest;
}

// One list's pages: header, line counter and page turns. The font size the run chose is back
// when the list is done.
class ListPrint {
  public:
    // `rowColumns`: the widest row line when the rows are known before printing (an amount wider
    // than its column widens the line).
    ListPrint(const ListContext& context, const ListLayout& layout, int rowColumns = 0)
        : context_(context), printer_(context.printer), layout_(layout), lines_(layout.limit),
          fontSize_(printer_.fontSize()) {
        printer_.setFontName(kFont);
        FitFontToColumns(printer_, std::max(layout.columns, rowColumns));
        if (layout.leadAdvance) Advance(printer_);
    }
    ~ListPrint() { printer_.setFontSize(fontSize_); }
    ListPrint(const ListPrint&) = delete;
    ListPrint& operator=(const ListPrint&) = delete;

    Printer& printer() { return printer_; }

    // The half-width columns that fit across the sheet in the list's font.
    int SheetColumns() const {
        const double column = printer_.textWidth("0");
        return column > 0 ? static_cast<int>(std::floor(printer_.scaleWidth() / column + 1e-6)) : 0;
    }

    void HeaderIfDue() {
        if (!lines_.HeaderDue()) return;
        Advance(printer_);
        const ReportHeader header{context_.businessName, layout_.title, context_.now(), layout_.pageLabel};
        if (layout_.fixedWidth)
            PrintHeaderLine(printer_, header, RightAlign(std::to_string(lines_.page()), 6), kLeftBlanks);
        else
            PrintHeaderLine(printer_, header, lines_.page(), kLeftBlanks);
        layout_.afterHeader(printer_);
        lines_.HeaderPrinted(layout_.counterAfterHeader);
    }

    // One record: its lines (on a new page when they would not fit below the lines before), a
    // gap after them when `gapAfter`, then a new page when the counter has passed the limit or
    // a record of `nextLines` lines would not fit on the sheet.
    void Record(const ListRecord& lines, bool gapAfter = false, int nextLines = 0) {
        if (!lines_.HeaderDue()) lines_.EndRecord(printer_, static_cast<int>(lines.size()));
        HeaderIfDue();
        for (const std::string& line : lines) {
            PrintLine(printer_, line);
            lines_.CountLine();
        }
        if (gapAfter) Gap(printer_);
        lines_.EndRecord(printer_, nextLines > 0 ? nextLines : static_cast<int>(lines.size()));
    }

    void Finish() { printer_.NewPage(); }

  private:
    const ListContext& context_;
    Printer& printer_;
    const ListLayout& layout_;
    LineCounter lines_;
    double fontSize_;
};

// A text column: the field fitted to `width` bytes; blanks for no value.
std::string Fit(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

std::string FitField(const Recordset& rs, const char* field, int width) {
    return Fit(rs.Text(field), width);
}

// A number column: the value formatted with `suffix`, right-aligned in `width` characters (a
// longer value widens the column for its line: a figure is never cut); blanks for no value.
std::string NumberColumn(const Recordset& rs, const char* field, std::string_view pattern, int width,
                         const char* suffix = "") {
    const int i = rs.FieldIndex(field);
    if (rs.IsNull(i)) return std::string(width, ' ');
    const Value value = rs.Field(i);
    const std::string text = value.IfReal() ? Format(value.Real(), pattern) : Format(value.Int64(), pattern);
    return RightAlignWhole(text + suffix, width);
}

// Walks every row of `rs` (none for an empty recordset).
template <class F>
void ForEachRow(Recordset& rs, F&& f) {
    if (rs.IsEmpty()) return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) f();
}

// The records of `rs`, one per row as `recordOf` builds it.
template <class F>
std::vector<ListRecord> RecordsOf(Recordset& rs, F&& recordOf) {
    std::vector<ListRecord> records;
    ForEachRow(rs, [&] { records.push_back(recordOf()); });
    return records;
}

// A list whose rows are built before printing, so that the font fits the widest of them: each
// record, a gap after it when `gapAfter`, and a page end; nothing for no record.
void PrintRecords(const ListContext& context, const ListLayout& layout, const std::vector<ListRecord>& records,
                  bool gapAfter = false) {
    if (records.empty()) return;
    ListPrint list(context, layout, WidestLine(records));
    for (const ListRecord& record : records) list.Record(record, gapAfter);
    list.Finish();
}

// --- The settings report ---

const ListLayout kSettingsLayout{" 会計 初期設定  ", "    ページ", true, false, kNoLineLimit, 3, 110, &Gap};

const char* CodeWord(const std::string& code, std::initializer_list<const char*> words) {
    int n = 1;
    for (const char* word : words) {
        if (code == std::to_string(n++)) return word;
    }
    return "";
}

// --- The account lists ---

void IndustryHeading(Printer& printer) {
    GapAndAdvance(printer);
    PrintLine(printer, "コード 　標準 　　 　　　販売業 　　　 　製造業 　 　　　建設業 　　 　　運送業 　　 　　医療 　　 　　　農業");
    Gap(printer);
}

// The account lists' heading follows their amount fields (PrintAccountList).
const ListLayout kMasterListLayout{" 会計 勘定科目一覧表（マスター台帳）", "    ページ ", false, true, 86, 3, 123, {}};
const ListLayout kUsedListLayout{" 会計 使用勘定科目一覧表", "    ページ ", false, true, 86, 3, 120, {}};
const ListLayout kMasterDescriptionsLayout{" 会計 勘定科目説明文（マスター台帳）  ", "    ページ ", false, true, 88, 3, 100,
                                           &GapAndAdvance};
const ListLayout kUsedDescriptionsLayout{" 会計 使用勘定科目一覧表  ", "    ページ ", false, true, 88, 3, 100,
                                         &GapAndAdvance};
const ListLayout kIndustryLayout{" 会計 業種別勘定科目一覧表 ", "    ページ ", false, true, 88, 2, 127, &IndustryHeading};

// The amount fields of the account lists: 12 characters, wider where the list holds a longer
// amount. The three totals stand side by side, so each keeps a blank before its widest amount.
struct AccountAmountWidths {
    int opening = 12;
    int totals = 12;
};

constexpr const char* kAccountTotals[] = {"借方合計", "貸方合計", "期末残高"};

AccountAmountWidths AccountListWidths(Recordset& chart) {
    AccountAmountWidths widths;
    auto widest = [&](const char* field, int& width, int blankBefore) {
        width = std::max(width, static_cast<int>(NumberColumn(chart, field, kAmount11, 0).size()) + blankBefore);
    };
    ForEachRow(chart, [&] {
        widest("期首残高", widths.opening, 0);
        for (const char* field : kAccountTotals) widest(field, widths.totals, 1);
    });
    return widths;
}

// The column heading of an account list (`master`: with the in-use column): each word over its
// field, moving right as the fields widen.
std::string AccountHeading(bool master, const AccountAmountWidths& widths) {
    std::string heading;
    for (int i = master ? 29 : 30; i > 0; --i) heading += "　";
    const std::string wider(widths.totals - 12, ' ');
    return heading + std::string(widths.opening - 12, ' ') +
           (master ? "期首残高　使用　借貸　　　" : "期首残高　　借貸　　　") + wider + "借方合計　　" + wider +
           "貸方合計　　" + wider + "期末残高";
}

void PrintAccountList(const ListContext& context, Recordset& chart, const ListLayout& listLayout, bool master) {
    const AccountAmountWidths widths = AccountListWidths(chart);
    ListLayout layout = listLayout;
    layout.afterHeader = [heading = AccountHeading(master, widths)](Printer& printer) {
        GapAndAdvance(printer);
        PrintLine(printer, heading);
        Advance(printer);
    };
    // Each class column shows its class only where it differs from what the column last showed.
    std::string lastShown[3];
    const char* classes[3] = {"大分類", "中分類", "小分類"};
    const int classWidths[3] = {10, 10, 18};
    const std::vector<ListRecord> records = RecordsOf(chart, [&] {
        std::string line;
        for (int c = 0; c < 3; ++c) {
            std::string shown;
            if (!chart.IsNull(classes[c]) && chart.Text(classes[c]) != lastShown[c]) {
                shown = chart.Text(classes[c]);
                lastShown[c] = shown;
            }
            line += Fit(shown, classWidths[c]);
        }
        line += FitField(chart, "勘定科目コード", 3) + " " + FitField(chart, "勘定科目名", 14) + " ";
        line += NumberColumn(chart, "期首残高", kAmount11, widths.opening) + " ";
        if (master) line += std::string(chart.Bool("適用") ? "○" : "　") + " ";
        const bool debitSide = !chart.IsNull("借貸区分") && chart.Int64("借貸区分") == 0;
        line += debitSide ? "　□－　" : "　－□　";
        for (const char* field : kAccountTotals) line += NumberColumn(chart, field, kAmount11, widths.totals);
        return ListRecord{line};
    });
    PrintRecords(context, layout, records);
}

void PrintDescriptions(const ListContext& context, Recordset& chart, const ListLayout& layout) {
    if (chart.IsEmpty()) return;
    ListPrint list(context, layout);
    // A description longer than the sheet goes on, under its own column, on the following lines.
    constexpr int kDescriptionColumn = 1 + 3 + 1 + 14 + 1;
    const int room = std::max(2, list.SheetColumns() - kLeftBlanks - kDescriptionColumn);
    ForEachRow(chart, [&] {
        ListRecord record;
        for (const std::string& part : WrapToByteWidth(chart.Text("内容"), room))
            record.push_back((record.empty() ? " " + FitField(chart, "勘定科目コード", 3) + " " +
                                                   FitField(chart, "勘定科目名", 14) + " "
                                             : std::string(kDescriptionColumn, ' ')) +
                             part);
        list.Record(record);
    });
    list.Finish();
}

// --- The register lists ---

const ListLayout kTemplateLayout{" 会計 仕訳定型リスト  ", "    ページ  ", false, true, 80, 3, 131, &GapAndAdvance};
const ListLayout kCustomerLayout{" 会計 取引先リスト  ", "    ページ", true, false, kNoLineLimit, 3, 84, &GapAndAdvance};
const ListLayout kLeaseLayout{" 会計 リース物件台帳  ", "    ページ", true, false, kNoLineLimit, 3, 188, &GapAndAdvance};

void FixedAssetHeadings(Printer& printer) {
    GapAndAdvance(printer);
    PrintLine(printer, "管理番号　 資産名称　　　　数量　勘定科目名 　取得年月日　　取得価格　　償却方法 耐用年　保証率 償却率 残存価格数");
    Gap(printer);
    PrintLine(printer, "　　　　　 　　　　　　　　　　　減価償却費　管理部署　備考");
    Gap(printer);
}

const ListLayout kFixedAssetLayout{" 会計 固定資産管理台帳  ", "    ページ", true, false, kNoLineLimit, 3, 124,
                                   &FixedAssetHeadings};

std::string DayColumn(const Recordset& rs, const char* field, const char* unit, int width) {
    return setup_print::DayColumn(rs.Int64(field), unit, width);
}

}  // namespace

std::string DayColumn(std::int64_t days, const char* unit, int width) {
    if (days != 0) return RightAlignWhole(Format(days, kWholeNumber) + unit, width);
    // The unit's characters are full-width: each takes two columns of the line.
    const std::string_view units(unit);
    const int characters = static_cast<int>(std::count_if(units.begin(), units.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    return std::string(width + Cp932Width(units) - characters, ' ');
}

void PrintSettingsReport(const ListContext& context, Recordset& settings, Recordset& companyBanks,
                         Recordset& taxRates) {
    // The lines of free length, the company data and the bank accounts, are read first so that
    // the font fits the widest of them.
    static const std::pair<const char*, const char*> kCompany[] = {
        {"法人番号      ：", "法人番号"},   {"フリガナ      ：", "フリガナ"},     {"事業所名      ：", "事業所名"},
        {"郵便番号      ：", "郵便番号"},   {"住所1         ：", "住所1"},        {"住所2         ：", "住所2"},
        {"電話番号      ：", "電話番号"},   {"FAX番号       ：", "FAX番号"},      {"事業種目      ：", "事業種目"},
        {"所轄税務署    ：", "所轄税務署"}, {"事業主役職名  ：", "事業主役職名"}, {"事業主氏名    ：", "事業主氏名"},
        {"会社Eメール   ：", "会社Eメール"}};
    ListRecord company;
    for (const auto& [label, field] : kCompany) company.push_back(std::string(label) + settings.Text(field));
    // The bank accounts up to the first one without a bank or branch name: bank, branch and kind
    // in fields of 16 characters; a field that a name fills to its end gets one blank more on
    // every line, so that no name runs into the next column.
    struct BankLine {
        std::string names[3];
        std::string balance;
    };
    std::vector<BankLine> bankLines;
    if (!companyBanks.IsEmpty()) {
        for (companyBanks.MoveFirst(); !companyBanks.Eof(); companyBanks.MoveNext()) {
            const std::string bank = companyBanks.Text("銀行名"), branch = companyBanks.Text("支店名");
            if (bank.empty() || branch.empty()) break;
            bankLines.push_back({{LeftAlign(bank, 16), LeftAlign(branch, 16), LeftAlign(companyBanks.Text("種別"), 16)},
                                 companyBanks.IsNull("期首残高") ? std::string()
                                                                 : Format(companyBanks.Int64("期首残高"), kAmount11)});
        }
    }
    int bankWidths[3] = {16, 16, 16};
    for (const BankLine& line : bankLines)
        for (int c = 0; c < 3; ++c)
            if (line.names[c].back() != ' ') bankWidths[c] = 17;
    ListRecord banks;
    for (const BankLine& line : bankLines) {
        std::string text;
        for (int c = 0; c < 3; ++c) text += LeftAlign(line.names[c], bankWidths[c]);
        banks.push_back(text + line.balance);
    }

    ListPrint list(context, kSettingsLayout, WidestLine({company, banks}));
    Printer& printer = list.printer();
    list.HeaderIfDue();
    auto line = [&](const std::string& text) { list.Record({text}, true); };
    auto heading = [&](const char* text) {
        Advance(printer);
        line(text);
    };

    heading("《 会社基本情報 》");
    for (const std::string& text : company) line(text);

    Advance(printer);
    line("会計年度      ：第" + settings.Text("会計年度") + "期");
    line("会計期間      ：" + Format(settings.DateField("会計期間開始日"), "yyyy/mm/dd ～ ") +
         Format(settings.DateField("会計期間終了日"), "yyyy/mm/dd"));
    line("決算報告日    ：" + Format(settings.DateField("決算報告日"), "yyyy/mm/dd"));

    heading("《 預貯金残高 》");
    const std::int64_t cash = settings.Int64("期首現金残高"), deposits = settings.Int64("期首預金残高");
    line("期首現金残高:" + RightAlign(Format(cash, kBankAmount), 16));
    line("期首預金残高:" + RightAlign(Format(deposits, kBankAmount), 16));
    line("期首現金預金:" + RightAlign(Format(cash + deposits, kBankAmount), 16));

    heading("《 取引銀行 》");
    for (const std::string& text : banks) list.Record({text});

    // The tax settings: a code without its word leaves the line open for the next label.
    heading("《 消費税設定 》");
    const std::pair<const char*, const char*> kTax[] = {
        {"申告区分      ：", CodeWord(settings.Text("申告区分"), {"免税", "簡易課税", "原則課税"})},
        {"処理方法      ：", CodeWord(settings.Text("処理方法"), {"外税", "内税", "別途入力", "計算なし"})},
        {"消費税計算    ：", settings.Bool("消費税計算") ? "自動計算" : "計算なし"},
        {"端数処理    　：", CodeWord(settings.Text("端数処理"), {"切捨て", "四捨五入", "切り上げ"})}};
    std::string open;
    for (const auto& [label, word] : kTax) {
        open += (open.empty() ? "" : std::string(kLeftBlanks, ' ')) + label;
        if (*word == '\0') continue;
        list.Record({open + word});
        open.clear();
    }
    if (!open.empty()) printer.Print({std::string(kLeftBlanks, ' ') + open}, true);

    heading("《 消費税率 》");
    ForEachRow(taxRates, [&] {
        if (taxRates.IsNull("日付")) {
            Gap(printer);
            return;
        }
        list.Record({Format(taxRates.DateField("日付"), "yyyy/mm/dd") +
                         (taxRates.IsNull("税率") ? std::string() : Format(taxRates.Int64("税率"), " #0")) + "%"},
                    true);
    });
    list.Finish();
}

void PrintMasterAccountList(const ListContext& context, Recordset& chart) {
    PrintAccountList(context, chart, kMasterListLayout, true);
}

void PrintUsedAccountList(const ListContext& context, Recordset& accountsInUse) {
    PrintAccountList(context, accountsInUse, kUsedListLayout, false);
}

void PrintMasterAccountDescriptions(const ListContext& context, Recordset& chart) {
    PrintDescriptions(context, chart, kMasterDescriptionsLayout);
}

void PrintUsedAccountDescriptions(const ListContext& context, Recordset& accountsInUse) {
    PrintDescriptions(context, accountsInUse, kUsedDescriptionsLayout);
}

void PrintIndustryAccountNames(const ListContext& context, Recordset& chart) {
    if (chart.IsEmpty()) return;
    ListPrint list(context, kIndustryLayout);
    static const char* kNames[] = {"標準勘定科目名", "販売業勘定科目名", "製造業勘定科目名", "建設業勘定科目名",
                                   "運送業勘定科目名", "医療勘定科目名",   "農業勘定科目名"};
    ForEachRow(chart, [&] {
        std::string line = " " + FitField(chart, "勘定科目コード", 8);
        for (const char* name : kNames) line += FitField(chart, name, 16);
        list.Record({line});
    });
    list.Finish();
}

void PrintTemplateList(const ListContext& context, Recordset& templates) {
    const std::vector<ListRecord> records = RecordsOf(templates, [&] {
        const std::int64_t lineNumber = templates.Int64("追番");
        std::string line = templates.Bool("決算仕訳") ? "*" : " ";
        line += " " + (lineNumber > 0 ? Format(lineNumber, "0") : std::string(" ")) + " ";
        line += FitField(templates, "摘要", 20) + " " + FitField(templates, "取引先", 10) + " ";
        line += FitField(templates, "勘定科目名", 20) + " " + NumberColumn(templates, "入金", kAmount, 10) + " ";
        line += FitField(templates, "勘定科目名2", 20) + " " + NumberColumn(templates, "出金", kAmount, 10) + " ";
        line += FitField(templates, "銀行名", 12) + " " + FitField(templates, "支店名", 12);
        return ListRecord{line};
    });
    if (!templates.IsEmpty()) templates.MoveFirst();
    PrintRecords(context, kTemplateLayout, records);
}

void PrintCustomerList(const ListContext& context, Recordset& customers) {
    if (customers.IsEmpty()) return;
    ListPrint list(context, kCustomerLayout);
    ForEachRow(customers, [&] {
        std::string first = FitField(customers, "取引先名", 27) + " " + FitField(customers, "取引内容", 24) + " ";
        first += FitField(customers, "取引先ランク", 4) + " " + DayColumn(customers, "締日", "日", 4) + " ";
        first += DayColumn(customers, "支払日", "日後", 6);
        std::string second = FitField(customers, "住所", 30) + " " + FitField(customers, "代表者", 12) + " ";
        second += FitField(customers, "電話番号", 12) + " " + FitField(customers, "メールアドレス", 20);
        list.Record({first, second}, true);
    });
    list.Finish();
}

void PrintFixedAssetRegister(const ListContext& context, Recordset& fixedAssets) {
    Recordset& rs = fixedAssets;
    const std::vector<ListRecord> records = RecordsOf(rs, [&] {
        std::string first = FitField(rs, "管理番号", 10) + " " + FitField(rs, "名称", 16) + " ";
        first += NumberColumn(rs, "数量", kWholeNumber, 4) + " " + FitField(rs, "勘定科目名", 12) + " ";
        first += Fit(Format(rs.DateField("取得年月日"), " yyyy/mm/dd"), 12) + " ";
        first += NumberColumn(rs, "取得価格", kAmount, 12) + " " + FitField(rs, "償却方法", 10);
        first += NumberColumn(rs, "耐用年数", kWholeNumber, 4, "年") + "  ";
        // The rates under their headings: 保証率 first, then 償却率.
        first += NumberColumn(rs, "保証率", "#0.000", 6) + "  " + NumberColumn(rs, "償却率", "#0.000", 8) + " ";
        first += NumberColumn(rs, "残存価格", "##,###,##0", 10);
        std::string second = std::string(32, ' ') + NumberColumn(rs, "減価償却費", "##,###,##0", 10) + " ";
        second += FitField(rs, "使用部署名", 10) + " " + FitField(rs, "備考", 10);
        return ListRecord{first, second};
    });
    PrintRecords(context, kFixedAssetLayout, records, true);
}

void PrintLeaseRegister(const ListContext& context, Recordset& leases) {
    // The columns the lease register writes: name, number of payments, total, monthly charge and
    // the acquisition date that the register shows.
    const std::vector<ListRecord> records = RecordsOf(leases, [&] {
        std::string line = FitField(leases, "契約番号", 14) + " " + FitField(leases, "資産名称", 24) + " ";
        line += NumberColumn(leases, "リース回数", kWholeNumber, 10, "回") + " ";
        line += NumberColumn(leases, "支払総額", kAmount, 14) + " " + NumberColumn(leases, "月リース料金", kAmount, 14) + " ";
        line += FitField(leases, "リース会社", 18) + " ";
        line += Fit(Format(leases.DateField("取得年月日"), " yyyy年     mm月     dd日"), 30) + " ";
        line += FitField(leases, "使用部署", 18) + " " + FitField(leases, "備考", 30);
        return ListRecord{line};
    });
    PrintRecords(context, kLeaseLayout, records, true);
}

}  // namespace zorv::setup_print
