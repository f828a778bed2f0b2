#pragma once
// A copy of the sample company, and every printed report of the program run from its window
// on a given printer (a recording printer of a given paper, or the Qt printer): the books, the
// general ledger, the journal book, the setup lists and the closing window's reports. `MakeLongAndLarge` turns the copy into the
// hardest company for the paper: a 40-character business name, 20-character account, bank and
// branch names, 摘要 of 30 characters and amounts up to 2,000,000,000.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "books/form14.h"
#include "books/form33.h"
#include "closing/form34.h"
#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form31.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "test_tmp.h"

namespace zorv::testing {

// A sheet's printable area in points.
struct Paper {
    const char* name;
    double width, height;
    bool b5;
};
// A4 and B5 (the narrower B5, 176 mm wide) less the PDF printer's margins of 10 points.
inline constexpr Paper kA4Paper{"A4", 575, 822, false};
inline constexpr Paper kB5Paper{"B5", 479, 689, true};

// The characters of a UTF-8 text.
inline int CharacterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// `text` followed by as many characters of `filler` (repeated) as make it `characters` long.
inline std::string PaddedTo(std::string text, int characters, const std::string& filler) {
    for (size_t at = 0; CharacterCount(text) < characters; at = (at + 3) % filler.size())
        text += filler.substr(at, 3);  // the filler is made of three-byte characters
    return text;
}

class EveryReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTempFolder("every_report");
        path_ = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        db_ = Database::Open(path_, DatabaseOptions{});
        sampleName_ = db_->QueryValue(R"(SELECT "事業所名" FROM "会計設定")").Text();
    }
    void TearDown() override {
        db_.reset();
        Shared() = SharedState{};
        std::filesystem::remove_all(folder_);
    }

    // The business name of 40 characters.
    std::string LongName() const {
        return PaddedTo(sampleName_, 40, "北日本東日本西日本統括管理本部ホールディングス");
    }
    void SetBusinessName(const std::string& name) {
        db_->Execute(R"(UPDATE "会計設定" SET "事業所名" = ?)", {Value(name)});
    }

    // Long names and texts, and vouchers of nine and ten digits that keep every account's and
    // every statement's total inside the 32-bit range: cash and 短期借入金 end far below zero,
    // the sales and the purchases near two thousand million; a manufacturing section; a
    // closing voucher. The period totals are brought up to date by the closing window's pass.
    void MakeLongAndLarge() {
        const std::string names = "総合管理勘定科目名称拡張試験用長い名前";
        auto lengthen = [&](const char* table, const char* field, int characters, const char* where) {
            db_->Execute(std::string("UPDATE \"") + table + "\" SET \"" + field + "\" = substr(coalesce(\"" + field +
                             "\", '') || ?, 1, " + std::to_string(characters) + ") WHERE " + where,
                         {Value(PaddedTo("", characters, names))});
        };
        SetBusinessName(LongName());
        // 現金 and 諸口 keep their names: the cash book and the statements know them by them.
        lengthen("T_勘定科目", "勘定科目名", 20, "\"勘定科目名\" NOT IN ('現金', '諸口')");
        lengthen("T_勘定科目2", "勘定科目名2", 20, "\"勘定科目名2\" NOT IN ('現金', '諸口')");
        lengthen("T_取引銀行", "種別", 20, "1");  // a bank account's kind is its account's name
        lengthen("T_銀行", "銀行名", 20, "\"銀行コード\" IN (SELECT \"銀行コード\" FROM \"T_取引銀行\")");
        lengthen("T_支店", "支店名", 20, "\"支店コード\" IN (SELECT \"支店コード\" FROM \"T_取引銀行\")");
        db_->Execute(R"(UPDATE "T_仕訳" SET "摘要" = substr(coalesce("摘要", '') || ?, 1, 30))",
                     {Value(PaddedTo("", 30, "大口取引の摘要欄に最大の長さまで記入した例"))});
        // A material purchase and wages: the manufacturing cost report has something to print.
        db_->Execute(R"(UPDATE "T_勘定科目" SET "小分類" = '原材料仕入高', "適用" = 1 WHERE "勘定科目コード" = '611')");
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "勘定科目コード" = '631')");
        struct Voucher {
            const char *date, *debit, *credit;
            long long amount;
            const char *bank, *branch;
            int closing;
        };
        const Voucher vouchers[] = {{"2026-03-10", "202", "101", 2000000000, nullptr, nullptr, 0},
                                    {"2026-03-10", "112", "501", 1900000000, nullptr, nullptr, 0},
                                    {"2026-03-11", "522", "302", 1700000000, nullptr, nullptr, 0},
                                    {"2026-03-12", "611", "302", 150000000, nullptr, nullptr, 0},
                                    {"2026-03-12", "631", "101", 50000000, nullptr, nullptr, 0},
                                    {"2026-03-13", "103", "112", 1000000000, "0009", "0009034", 0},
                                    {"2026-03-31", "303", "351", 1999999999, nullptr, nullptr, 1}};
        int number = 0;
        for (const Voucher& v : vouchers) {
            auto text = [](const char* s) { return s ? Value(std::string(s)) : Value(); };
            db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード",
                            "入金", "出金", "銀行コード", "支店コード", "決算仕訳") VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
                         {Value("2603311200" + std::to_string(10 + ++number)), Value(std::string(v.date)),
                          Value(PaddedTo("大口", 30, "取引の摘要欄に最大の長さまで記入した例")),
                          Value(std::string(v.debit)), Value(std::string(v.credit)), Value(v.amount),
                          Value(v.amount), text(v.bank), text(v.branch), Value(v.closing)});
        }
        UpdateTotals();
    }

    // The closing window's totals pass, which the account lists of the setup window read.
    void UpdateTotals() {
        Open();
        windows_->Show<Form34>("Form34");
        Close();
    }

    // A report: what a user does in its window to print it on paper of either size.
    struct Report {
        const char* name;
        std::function<void(EveryReportTest&, bool b5)> print;
    };

    // Every printed report, each alone in a print job.
    static const std::vector<Report>& Reports() {
        static const std::vector<Report> reports = [] {
            std::vector<Report> all;
            auto singleReport = [](int box, int balanceSheetForm = 0) {
                return [box, balanceSheetForm](EveryReportTest& test, bool b5) {
                    Form34& form = test.windows_->Show<Form34>("Form34");
                    form.SSTab1.UserSelectTab(8);
                    form.Option6[b5 ? 0 : 1].UserClick();
                    form.Option5[balanceSheetForm].UserClick();
                    form.Check1[box].UserClick();
                    test.host_.QueueAnswer(MsgResult::Yes);
                    form.Command1[6].Press();
                };
            };
            all.push_back({"決算仕訳リスト", singleReport(1)});
            all.push_back({"合計残高試算表", singleReport(2)});
            all.push_back({"貸借対照表（表形式）", singleReport(3, 0)});
            all.push_back({"貸借対照表（報告書形式）", singleReport(3, 1)});
            all.push_back({"損益計算書", singleReport(4)});
            all.push_back({"製造原価報告書", singleReport(5)});
            all.push_back({"販売費及び一般管理費内訳書", singleReport(6)});
            all.push_back({"決算報告書", [](EveryReportTest& test, bool b5) {
                               Form34& form = test.windows_->Show<Form34>("Form34");
                               form.SSTab1.UserSelectTab(2);
                               form.Option3[b5 ? 0 : 1].UserClick();
                               form.Check2[0].UserClick();
                               test.host_.QueueAnswer(MsgResult::Yes);
                               form.Command1[11].Press();
                           }});
            auto setupList = [](int box) {
                return [box](EveryReportTest& test, bool) {
                    Form31& form = test.windows_->Show<Form31>("Form31");
                    form.SSTab1.UserSelectTab(Form31::kPrintsPage);
                    if (box < 0)
                        form.Check4.UserClick();
                    else
                        form.Check1[box].UserClick();
                    test.host_.QueueAnswer(MsgResult::Yes);
                    form.Command1[6].UserClick();
                };
            };
            all.push_back({"初期設定", setupList(0)});
            all.push_back({"勘定科目一覧表（マスター台帳）", setupList(2)});
            all.push_back({"使用勘定科目一覧表", setupList(3)});
            all.push_back({"帳票印刷の全一覧", setupList(-1)});
            auto books = [](int box) {
                return [box](EveryReportTest& test, bool) {
                    Form14& form = test.windows_->Show<Form14>("Form14");
                    form.SSTab1.UserSelectTab(6);
                    form.Check1[box].UserClick();
                    test.host_.QueueAnswer(MsgResult::Yes);
                    form.Command1[0].UserClick();
                };
            };
            all.push_back({"現金出納帳", books(0)});
            all.push_back({"取引銀行", books(1)});
            all.push_back({"総勘定元帳", [](EveryReportTest& test, bool) {
                               Form33& form = test.windows_->Show<Form33>("Form33");
                               form.Option1[1].UserClick();
                               test.host_.QueueAnswer(MsgResult::Yes);
                               form.Command1[1].UserClick();
                           }});
            all.push_back({"仕訳帳", [](EveryReportTest& test, bool) {
                               Form9& form = test.windows_->Show<Form9>("Form9");
                               test.host_.QueueAnswer(MsgResult::Yes);
                               form.Command1[5].UserClick();
                           }});
            return all;
        }();
        return reports;
    }

    // Prints `report` on `printer` from a window opened for it (`b5`: the paper the window is
    // told of, where it asks).
    void PrintOn(Printer& printer, const Report& report, bool b5) {
        Open();
        host_.SetPrinter(printer);
        report.print(*this, b5);
        Close();
    }
    // Prints `report` on a recording printer of `paper`; the printer with the one job.
    std::unique_ptr<RecordingPrinter> Print(const Report& report, const Paper& paper) {
        auto printer = std::make_unique<RecordingPrinter>(paper.width, paper.height);
        PrintOn(*printer, report, paper.b5);
        return printer;
    }

    std::string folder_;
    std::string path_;
    std::shared_ptr<Database> db_;
    std::string sampleName_;
    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;

  private:
    void Open() {
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        Shared().DataFolder = folder_;
        host_.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
        windows_ = std::make_unique<WindowManager>(host_);
        InstallRegisteredWindows(*windows_);
    }
    void Close() {
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
    }
};

}  // namespace zorv::testing
