#include "journal/payroll_journal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "journal/accounts_in_use.h"
#include "journal/code_lookup.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/messages.h"
#include "shell/period_db.h"

namespace zorv {

namespace {

enum Group { kOfficer, kEmployee, kPartTime, kGroupCount };

// The texts of one kind of run.
struct RunTexts {
    const char* question;
    const char* title;
    const char* query;
    const char* paydayField;
    std::array<const char*, kGroupCount> missingTemplate;
    const char* noPayslips;
    const char* noneInPeriod;
    const char* alreadyPosted;
    const char* otherKind;  // what the same voucher number holds when another run posted it
    const char* paydayLabel;
    const char* periodRefused;  // what a period without sound dates refuses
};

const RunTexts kSalaryTexts{
    "同一フォールダ内のミルダ給与ファイルから全社員の役員報酬、給与を集計して仕訳を作成します　よろしいですか"
    "？",
    "役員給与、給与自動仕訳",
    "SELECT * FROM Q_給与明細書 ORDER BY 給与支給年月日",
    "給与支給年月日",
    {"定型仕訳に役員報酬の仕訳が登録されていません", "定型仕訳に給与手当の仕訳が登録されていません",
     "定型仕訳に雑給（アルバイト、パート）の仕訳が登録されていません"},
    "該当する給与明細書がありません",
    "該当する給与明細書がありません",
    "給与の仕訳が既に登録されています",
    "賞与",
    "給与",
    "給与の仕訳を作成できません。",
};

const RunTexts kBonusTexts{
    "賞与を集計して仕訳を作成します　よろしいですか？",
    "賞与自動仕訳",
    "SELECT * FROM Q_賞与明細書 ORDER BY 賞与支給年月日",
    "賞与支給年月日",
    {"定型仕訳に役員賞与の仕訳が登録されていません", "定型仕訳に賞与の仕訳が登録されていません",
     "定型仕訳に雑給（アルバイト、パート）の仕訳が登録されていません"},
    "該当する賞与明細書がありません",
    "対象の賞与明細書がありません",
    "仕訳が既に登録されています",
    "給与",
    "賞与",
    "賞与の仕訳を作成できません。",
};

struct TemplateLine {
    std::string description, debitCode, creditCode, bankCode, branchCode;
};

// The lines of one payroll template, from its found line on, in 追番 order.
using PayrollTemplate = std::vector<TemplateLine>;

struct GroupSums {
    // gross, then the three deductions posted on template lines 2, 3 and 4
    std::int64_t gross = 0, deduction8 = 0, deduction6 = 0, deduction10 = 0;
    // The amounts of template lines 1 to 4: the net pay and the three deductions.
    std::array<std::int64_t, 4> Postings() const {
        return {gross - deduction8 - deduction6 - deduction10, deduction8, deduction6, deduction10};
    }
};

struct Payday {
    std::array<GroupSums, kGroupCount> groups;
    std::int64_t childContribution = 0;
};

std::optional<int> GroupOf(std::int64_t employmentClass) {
    switch (employmentClass) {
        case 1:
            return kOfficer;
        case 2:
        case 3:
            return kEmployee;
        case 4:
        case 5:
            return kPartTime;
        default:
            return std::nullopt;
    }
}

// Finds the three templates; nothing (after the group's message) when one is missing. The
// templates recordset is walked and left anywhere: the caller restores it.
std::optional<std::array<PayrollTemplate, kGroupCount>> FindTemplates(Recordset& rs, Host& host,
                                                                      PayrollKind kind,
                                                                      const RunTexts& texts) {
    const std::array<std::string_view, kGroupCount> debitNames = {
        "役員報酬", kind == PayrollKind::Salary ? "給与手当" : "賞与", "雑給"};
    std::array<std::optional<Bookmark>, kGroupCount> found;
    // A salary run passes over the part-time bonus templates, and takes one only when it finds
    // no other part-time template.
    std::optional<Bookmark> partTimeFallback;
    std::set<std::string> bonusTemplateIds;
    if (!rs.IsEmpty()) {
        const int nameField = rs.FieldIndex("勘定科目名"), descriptionField = rs.FieldIndex("摘要"),
                  idField = rs.FieldIndex("仕訳ID");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const std::string name = rs.Text(nameField);
            for (int g = 0; g < kGroupCount; ++g) {
                if (found[g] || name != debitNames[g]) continue;
                if (g == kPartTime) {
                    const bool bonusText = rs.Text(descriptionField).ends_with("賞与");
                    if (kind == PayrollKind::Bonus && !bonusText) continue;
                    if (kind == PayrollKind::Salary &&
                        (bonusText || bonusTemplateIds.count(rs.Text(idField)))) {
                        if (!partTimeFallback) partTimeFallback = rs.GetBookmark();
                        bonusTemplateIds.insert(rs.Text(idField));
                        continue;
                    }
                }
                found[g] = rs.GetBookmark();
            }
        }
    }
    if (!found[kPartTime]) found[kPartTime] = partTimeFallback;

    std::array<PayrollTemplate, kGroupCount> templates;
    for (int g = 0; g < kGroupCount; ++g) {
        if (!found[g]) {
            host.Beep();
            host.MsgBox(texts.missingTemplate[g]);
            return std::nullopt;
        }
        rs.SetBookmark(*found[g]);
        const std::string id = rs.Text("仕訳ID");
        for (; !rs.Eof() && rs.Text("仕訳ID") == id; rs.MoveNext()) {
            templates[g].push_back({rs.Text("摘要"), rs.Text("借方コード"), rs.Text("貸方コード"),
                                    rs.Text("銀行コード"), rs.Text("支店コード")});
        }
    }
    return templates;
}

// Reads the payslips of the fiscal period, summed per payday. Throws DbError for a missing
// query or field.
std::map<Date, Payday> ReadPaydays(Database& payroll, const RunTexts& texts, const Date& start,
                                   const Date& end, bool& anyPayslip) {
    std::map<Date, Payday> paydays;
    auto rs = payroll.OpenRecordset(texts.query, RecordsetType::Snapshot);
    anyPayslip = !rs->IsEmpty();
    if (!anyPayslip) return paydays;
    const int payday = rs->FieldIndex(texts.paydayField), employment = rs->FieldIndex("雇用形態"),
              gross = rs->FieldIndex("明細支給27"), d8 = rs->FieldIndex("明細控除8"),
              d6 = rs->FieldIndex("明細控除6"), d10 = rs->FieldIndex("明細控除10"),
              child = rs->FieldIndex("児童手当拠出金");
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const Date day = rs->DateField(payday);
        if (day.isNull() || day < start || day > end) continue;
        Payday& sums = paydays[day];
        if (const auto group = GroupOf(rs->Int64(employment))) {
            GroupSums& g = sums.groups[*group];
            g.gross += rs->Int64(gross);  // an empty field counts as 0
            g.deduction8 += rs->Int64(d8);
            g.deduction6 += rs->Int64(d6);
            g.deduction10 += rs->Int64(d10);
        }
        sums.childContribution += rs->Int64(child);
    }
    return paydays;
}

// The refusal of a template line that would post an amount without an account on one side or
// both: a template stored before the template tab checked its lines, or by another program, can
// hold one. `k` counts the template's lines from 0.
std::optional<std::string> LineWithoutCode(const PayrollTemplate& lines, std::size_t k) {
    const char* sides = SidesWithoutCode(lines[k].debitCode, lines[k].creditCode);
    if (!sides) return std::nullopt;
    return "定型仕訳「" + lines.front().description + "」の" + std::to_string(k + 1) + "行目は、" + sides +
           "の勘定科目が設定されていません\n導入初期設定の定型仕訳で、その行に勘定科目を設定してください" +
           kNothingPostedLine;
}

// The rows of one payday. A needed template line that the template lacks or that has no account
// on a side, or an amount that a journal row cannot hold, gives its message.
std::optional<std::string> PlanPayday(const Date& day, const Payday& sums,
                                      const std::array<PayrollTemplate, kGroupCount>& templates,
                                      const std::string& welfareCode, std::vector<JournalLine>& rows) {
    const std::string prefix = Format(day, "yymmddmm");
    const std::string month = Format(std::int64_t{day.month}, "#0") + "月分";
    auto add = [&](const std::string& debitCode, const char* numberEnd, int lineNumber,
                   const std::string& text, const TemplateLine& line,
                   std::int64_t amount) -> std::optional<std::string> {
        if (amount < std::numeric_limits<std::int32_t>::min() ||
            amount > std::numeric_limits<std::int32_t>::max())
            return "金額が大きすぎるため仕訳を登録できません（" + Format(day, "yyyy/mm/dd") + " " + month +
                   text + "）";
        JournalLine& row = rows.emplace_back();
        row.voucherNumber = prefix + debitCode + numberEnd;
        row.lineNumber = lineNumber;
        row.date = day;
        row.description = month + text;
        row.debitCode = debitCode;
        row.creditCode = line.creditCode;
        row.debitAmount = row.creditAmount = static_cast<std::int32_t>(amount);
        row.bankCode = line.bankCode;
        row.branchCode = line.branchCode;
        return std::nullopt;
    };
    for (int g = 0; g < kGroupCount; ++g) {
        const auto amounts = sums.groups[g].Postings();
        int lineNumber = 1;
        for (std::size_t k = 0; k < amounts.size(); ++k) {
            if (amounts[k] == 0) continue;
            if (k >= templates[g].size())
                return "定型仕訳「" + templates[g].front().description + "」に" + std::to_string(k + 1) +
                       "行目の仕訳が登録されていません";
            if (auto refusal = LineWithoutCode(templates[g], k)) return refusal;
            const TemplateLine& line = templates[g][k];
            if (auto refusal = add(line.debitCode, "0", lineNumber++, line.description, line, amounts[k]))
                return refusal;
        }
    }
    // The contribution is paid from the account of the part-time template's first line.
    if (sums.childContribution != 0) {
        if (templates[kPartTime].front().creditCode.empty()) return LineWithoutCode(templates[kPartTime], 0);
        return add(welfareCode, "1", 1, "子供・子育て拠出金", templates[kPartTime].front(),
                   sums.childContribution);
    }
    return std::nullopt;
}

// The refusal of a run whose template would post a deposit line that reaches no bank book: a
// line (of the four a run posts from) naming a deposit account without a company bank account
// of that kind at its bank and branch, as a template stored before the grids checked this, or by
// another program, can hold. Nothing when every line has its account.
std::optional<std::string> TemplateBankRefusal(const JournalWindowContext& context,
                                               const std::array<PayrollTemplate, kGroupCount>& templates) {
    auto banks = context.database.OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
    for (const PayrollTemplate& lines : templates) {
        for (std::size_t k = 0; k < lines.size() && k < 4; ++k) {
            const TemplateLine& line = lines[k];
            const std::string kind = DepositWithoutCompanyAccount(context.chart, *banks, line.debitCode,
                                                                  line.creditCode, line.bankCode, line.branchCode);
            if (kind.empty()) continue;
            return "定型仕訳「" + lines.front().description + "」の" + std::to_string(k + 1) + "行目の" + kind +
                   "は、銀行名または支店名が設定されていません\n導入初期設定の定型仕訳で、その行に会社の" + kind +
                   "口座の銀行名と支店名を設定してください" + kNothingPostedLine;
        }
    }
    return std::nullopt;
}

enum class PaydayState { New, Posted, Conflict };

// Whether the payday's vouchers are in the journal already. The payday counts as posted only
// when every voucher it would write is there with exactly the rows it would write; when none of
// its numbers is taken it is new. Anything else refuses it: salary and bonus vouchers of one
// payday can share a number (the officers' template serves both runs, the part-time ones share
// their debit account), so a taken number with other rows is another run's voucher.
PaydayState StateOf(Database& db, const std::vector<JournalLine>& rows) {
    std::map<std::string, std::vector<const JournalLine*>> vouchers;
    for (const JournalLine& row : rows) vouchers[row.voucherNumber].push_back(&row);
    const std::string countSql = R"(SELECT count(*) FROM "T_仕訳" WHERE "伝票番号" = ?)";
    const std::string sameRowSql =
        countSql + R"( AND "追番" = ? AND coalesce("摘要", '') = ? AND coalesce("借方コード", '') = ?
                       AND coalesce("貸方コード", '') = ? AND "入金" = ? AND "出金" = ?
                       AND coalesce("銀行コード", '') = ? AND coalesce("支店コード", '') = ?)";
    bool anyTaken = false, allSame = true;
    for (const auto& [number, planned] : vouchers) {
        const std::int64_t stored = db.QueryValue(countSql, {number}).Int64();
        anyTaken = anyTaken || stored > 0;
        bool same = stored == static_cast<std::int64_t>(planned.size());
        for (const JournalLine* p : planned) {
            if (!same) break;
            same =
                db.QueryValue(sameRowSql, {number, p->lineNumber, p->description, p->debitCode, p->creditCode,
                                           p->debitAmount, p->creditAmount, p->bankCode, p->branchCode})
                    .Int64() == 1;
        }
        allSame = allSame && same;
    }
    if (!anyTaken) return PaydayState::New;
    return allSame ? PaydayState::Posted : PaydayState::Conflict;
}

// A message box without a title of its own, after a beep when `beep`; returns no rows.
int Tell(Host& host, const std::string& text, bool beep) {
    if (beep) host.Beep();
    host.MsgBox(text);
    return 0;
}

// Reads the payroll and posts every payday of the period that is not posted yet, in one
// transaction. Returns the rows written.
int PostPaydays(const JournalWindowContext& context, const RunTexts& texts,
                const std::array<PayrollTemplate, kGroupCount>& templates) {
    Host& host = context.host;
    const auto path = ReadPayrollDbPath(context.programFolder);
    if (!path)
        return Tell(host,
                    std::string("給与データベースの場所が分かりません。\n") +
                        fs::JoinPath(context.programFolder, kPayrollPathFile) + " を確認してください",
                    true);
    if (context.settings.Bof() || context.settings.Eof())
        return Tell(host, "会計期間が登録されていません", true);
    // Without sound dates no payslip could be told to lie within the period.
    const auto [start, end] = FiscalPeriodOf(context.settings);
    if (const auto refusal = UnsoundPeriodRefusal({start, end}, texts.periodRefused, kNothingPosted))
        return Tell(host, *refusal, true);
    std::map<Date, Payday> paydays;
    bool anyPayslip = false;
    try {
        // Opened read-only, and closed again as soon as the payslips are read.
        auto payroll = DefaultWorkspace()->OpenDatabase(*path, DatabaseOptions{.readOnly = true});
        paydays = ReadPaydays(*payroll, texts, start, end, anyPayslip);
    } catch (const DbError& error) {
        return Tell(host, "給与データベースを読み込めません。\n" + *path + "\n" + error.what(), true);
    }
    if (!anyPayslip) return Tell(host, texts.noPayslips, false);
    if (paydays.empty()) return Tell(host, texts.noneInPeriod, false);

    // 法定福利費 takes the contribution alone. Whether it is in use is judged with every other
    // account of the rows below; here only whether the chart has it at all.
    std::string welfareCode;
    if (std::any_of(paydays.begin(), paydays.end(),
                    [](const auto& p) { return p.second.childContribution != 0; })) {
        welfareCode = LookupAccountCode(context.chart, "法定福利費");
        if (welfareCode.empty()) return Tell(host, "勘定科目に「法定福利費」が登録されていません", true);
    }

    // Every payday is planned and checked before anything is posted.
    std::map<Date, std::vector<JournalLine>> planned;
    for (const auto& [day, sums] : paydays) {
        if (auto refusal = PlanPayday(day, sums, templates, welfareCode, planned[day]))
            return Tell(host, *refusal, true);
    }

    std::vector<JournalLine> rows;
    bool alreadyPosted = false;
    for (const auto& [day, dayRows] : planned) {
        switch (StateOf(context.database, dayRows)) {
            case PaydayState::Posted:
                alreadyPosted = true;
                break;
            case PaydayState::Conflict:
                Tell(host,
                     std::string(texts.paydayLabel) + "支給日 " + Format(day, "yyyy/mm/dd") +
                         " の仕訳は、同じ伝票番号で内容の異なる仕訳（" + texts.otherKind +
                         "の仕訳など）が既に登録されているため登録できません",
                     true);
                break;
            case PaydayState::New:
                rows.insert(rows.end(), dayRows.begin(), dayRows.end());
                break;
        }
    }
    if (alreadyPosted) Tell(host, texts.alreadyPosted, true);
    if (const auto refusal = AutomaticJournalOutOfUse(context.database, context.chart, rows, "定型仕訳"))
        return Tell(host, *refusal, true);

    try {
        Recordset& journal = context.journal;
        Transaction transaction(context.database);
        for (const JournalLine& row : rows) AddJournalRow(journal, row);
        transaction.Commit();
        return static_cast<int>(rows.size());
    } catch (const DbError& error) {
        return Tell(host, std::string("給与仕訳を登録できませんでした。\n") + error.what(), true);
    }
}

}  // namespace

std::optional<std::string> ReadPayrollDbPath(const std::string& programFolder) {
    const auto line = fs::ReadFirstLine(fs::JoinPath(programFolder, kPayrollPathFile));
    if (!line || line->empty()) return std::nullopt;
    return Cp932ToUtf8(*line);
}

int RunPayrollJournal(const JournalWindowContext& context, PayrollKind kind) {
    const RunTexts& texts = kind == PayrollKind::Salary ? kSalaryTexts : kBonusTexts;
    Host& host = context.host;
    if (host.MsgBox(texts.question, MsgButtons::YesNo, texts.title) != MsgResult::Yes) return 0;

    // The template recordset is back on its record after the run, whatever happens.
    Recordset& templatesRs = context.templates;
    std::optional<Bookmark> remembered;
    if (!templatesRs.Bof() && !templatesRs.Eof()) remembered = templatesRs.GetBookmark();
    auto restoreTemplates = [&] {
        if (remembered) templatesRs.SetBookmark(*remembered);
    };

    std::optional<std::array<PayrollTemplate, kGroupCount>> templates;
    try {
        templates = FindTemplates(templatesRs, host, kind, texts);
        if (templates) {
            if (const auto refusal = TemplateBankRefusal(context, *templates)) {
                Tell(host, *refusal, true);
                templates.reset();
            }
        }
    } catch (const DbError& error) {
        Tell(host, std::string("定型仕訳を読み込めません。\n") + error.what(), true);
        templates.reset();
    }
    if (!templates) {  // nothing read from the payroll; the journal list stays as it is
        restoreTemplates();
        return 0;
    }

    BusyCursor busy(host);  // the payroll read, the journal posted and read again
    const int written = PostPaydays(context, texts, *templates);
    restoreTemplates();
    if (context.reopenJournal) context.reopenJournal();
    return written;
}

}  // namespace zorv
