#pragma once
// Small charts with period totals for the statement tests, on the shared period-file fixture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/recording_printer.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/period_fixture.h"
#include "shell/shared_routines.h"

namespace zorv::testing {

// The printable areas of A4 and B5 less 5 mm margins, in points.
inline constexpr double kA4Width = 566.9, kA4Height = 813.5;
inline constexpr double kB5Width = 487.6, kB5Height = 700.2;

class StatementTest : public PeriodFileTest {
  protected:
    // Sets an account's opening balance and period totals (and puts it in use).
    void SetAmounts(const std::string& code, std::int64_t opening, std::int64_t debit, std::int64_t credit) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = ?, "借方合計" = ?, "貸方合計" = ?, "適用" = 1
                        WHERE "勘定科目コード" = ?)",
                     {Value(static_cast<long long>(opening)), Value(static_cast<long long>(debit)),
                      Value(static_cast<long long>(credit)), Value(code)});
    }
    void AddAccount(const std::string& code, const std::string& name, const std::string& major,
                    const std::string& middle, const std::string& minor, int side) {
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用")
                        VALUES (?, ?, ?, ?, ?, ?, 1))",
                     {Value(code), Value(name), Value(major), Value(middle), Value(minor), Value(side)});
    }
    void NotInUse(const std::string& code) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" = ?)", {Value(code)});
    }
    // 期末残高 of every account as the totals pass leaves it from the amounts set.
    void CloseBooks() {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "期末残高" = coalesce("期首残高", 0) +
                        CASE "借貸区分" WHEN 1 THEN "貸方合計" - "借方合計" ELSE "借方合計" - "貸方合計" END)");
    }
    std::unique_ptr<Recordset> Accounts() { return db_->OpenRecordset("Q_使用勘定科目表"); }

    // A printer as the print jobs set it up: points, "ＭＳ 明朝" 9 point.
    static std::unique_ptr<RecordingPrinter> JobPrinter(double width = kA4Width, double height = kA4Height) {
        auto printer = std::make_unique<RecordingPrinter>(width, height);
        o::SetupPrinter(*printer, 9, 0, 0, "ＭＳ 明朝", 9);
        return printer;
    }
    // A page header for the statement prints alone: two blank-line steps and the title.
    static std::function<void()> TitleHeader(Printer& printer, const std::string& title) {
        return [&printer, title] {
            o::AdvancePrinterLines(printer, 2);
            printer.Print({std::string(10, ' ') + title});
            o::AddPrinterLineGap(printer);
        };
    }
};

// The text as printed at the report print column.
inline std::string AtColumn10(const std::string& text) {
    return std::string(10, ' ') + text;
}

// The lines of a job's first document printed over several pages of `height` points, each page
// checked to start with `title` (the TitleHeader) and to keep every line on the paper; the
// lines below the headers, in order.
inline std::vector<std::string> LinesBelowHeaders(const RecordingPrinter& printer, const std::string& title,
                                                  double height) {
    std::vector<std::string> printed;
    const int pages = printer.pagesPerJob().at(0);
    EXPECT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        auto lines = printer.PageLines(page);
        EXPECT_EQ(lines.at(0), AtColumn10(title)) << page;
        printed.insert(printed.end(), lines.begin() + 1, lines.end());
        for (const RecordedRun& run : printer.PageRuns(page)) EXPECT_LE(run.y + 9, height) << run.text;
    }
    return printed;
}

}  // namespace zorv::testing
