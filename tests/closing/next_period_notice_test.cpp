// The journal-entry and closing windows on a period whose next period's file exists already:
// they say once, on opening, that this period's changes do not reach the next period's opening
// balances and where those are set; without a next file they open without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "closing/form34.h"
#include "closing/year_update.h"
#include "closing/form37.h"
#include "journal/form9.h"
#include "platform/ui/shown_watch.h"
#include "platform/ui/window_manager.h"
#include "setup/setup_fixture.h"

namespace zorv::testing {
namespace {

constexpr const char* kNotice =
    "年度更新により、次の期のファイル「テスト第2期.mdb」がすでに作成されています。\n"
    "この期（第1期）で登録・変更・削除した仕訳は、第2期の期首残高には反映されません。\n"
    "第2期の期首残高は、メニューで第2期のファイルを選び、導入初期設定の「期首残高設定」で設定してください。";

class NextPeriodNoticeTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        host_.SetNow({{2025, 6, 30}, 9, 0, 0});
    }
    // A file `name` beside the period's that holds the period's next period (the year update's
    // work in short: the settings advanced), of the company `company` (this one's by default).
    std::string Place(const std::string& name, std::string company = {}, const std::string& from = {}) {
        const std::string source = from.empty() ? path_ : from;
        const std::string path = folder_ + "/" + name;
        std::filesystem::copy_file(source, path);
        auto next = Database::Open(path);
        next->Execute(R"(UPDATE "会計設定" SET "会計年度" = "会計年度" + 1,
                         "会計期間開始日" = date("会計期間終了日", '+1 day'),
                         "会計期間終了日" = date("会計期間終了日", '+1 year'))");
        if (!company.empty()) next->Execute(R"(UPDATE "会計設定" SET "事業所名" = ?)", {Value(company)});
        return path;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : host_.Messages()) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(NextPeriodNoticeTest, Form9AndForm34SayOnceWhenTheNextPeriodsFileExists) {
    struct Case {
        const char* files;  // beside テスト第1期.mdb
        bool told;
    };
    const Case cases[] = {
        {"", false},
        {"テスト第2期.mdb", true},
        {"テスト第3期.mdb|法定ﾏｽﾀｰ第2期.mdb|テスト第2期.mdb.作成中", false},  // no next period's file
    };
    for (const char* form : {"Form9", "Form34"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form) + " beside: " + c.files);
            for (const auto& entry : std::filesystem::directory_iterator(folder_))
                if (entry.path().string() != path_) std::filesystem::remove(entry.path());
            for (std::string files = c.files; !files.empty();) {
                const auto bar = files.find('|');
                Place(files.substr(0, bar));
                files = bar == std::string::npos ? "" : files.substr(bar + 1);
            }
            host_.ClearRecord();
            Window* window = windows_->Show(form);
            ASSERT_NE(window, nullptr) << host_.LastMessage();
            EXPECT_EQ(Texts(), c.told ? std::vector<std::string>{kNotice} : std::vector<std::string>{});
            if (c.told && !host_.Messages().empty()) {
                EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::Ok);
            }
            // Brought to the front again: not said a second time; the window goes on as it is.
            EXPECT_EQ(windows_->Show(form), window);
            EXPECT_EQ(host_.Messages().size(), c.told ? 1u : 0u);
            windows_->Unload(*window);
            windows_->Collect();
        }
    }
}

TEST_F(NextPeriodNoticeTest, TheNoticeNamesTheFileTheYearUpdateWouldMake) {
    // 会計年度 decides the number, not the name: the year update would make テスト第6期.mdb.
    db_->Execute(R"(UPDATE "会計設定" SET "会計年度" = 5)");
    Place("テスト第2期.mdb");
    Form9& journal = windows_->Show<Form9>("Form9");
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    windows_->Unload(journal);
    windows_->Collect();

    Place("テスト第6期.mdb");
    EXPECT_THROW(PlanYearUpdate(path_), YearUpdateError);  // the year update refuses it too
    windows_->Show<Form34>("Form34");
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("「テスト第6期.mdb」"), std::string::npos) << host_.LastMessage();
    EXPECT_NE(host_.LastMessage().find("この期（第5期）"), std::string::npos) << host_.LastMessage();
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(NextPeriodNoticeTest, AnotherCompanysFileUnderTheNextNameIsNotClaimed) {
    // Two companies whose names begin with 第 in one folder: the next file of each is 「第2期.mdb」,
    // and 第一商事's year update has made it.
    auto company = [&](const std::string& file, const std::string& name) {
        const std::string path = folder_ + "/" + file;
        std::filesystem::copy_file(path_, path);
        Database::Open(path)->Execute(R"(UPDATE "会計設定" SET "事業所名" = ?)", {Value(name)});
        return path;
    };
    const std::string first = company("第一商事第1期.mdb", "第一商事");
    const std::string second = company("第二物産第1期.mdb", "第二物産");
    const std::string next = Place("第2期.mdb", {}, first);
    const std::string notice =
        "年度更新により、次の期のファイル「第2期.mdb」がすでに作成されています。\n"
        "この期（第1期）で登録・変更・削除した仕訳は、第2期の期首残高には反映されません。\n"
        "第2期の期首残高は、メニューで第2期のファイルを選び、導入初期設定の「期首残高設定」で設定してください。";
    const std::string otherCompanys =
        "次年度のファイルがすでにあります。このファイルは「第一商事」の第2期（2025/04/01～2026/03/31）のファイルで、"
        "「第二物産」の第2期のファイルではありません。年度更新は行いません。\n"
        "ファイル名の最初の「第」より前の部分が同じ会社どうし（会社名が「第」で始まる会社など）は、"
        "次年度のファイル名が同じになります。会社ごとに別のフォルダーにファイルを置き、"
        "メニューのデータベースの絵（会計データベース設定）でそのフォルダーのファイルを選んでから、"
        "年度更新を行ってください。\n" + next;
    const std::string thisCompanys =
        "次年度のファイルがすでにあります。次年度の仕訳が入力されている場合があるため、年度更新は行いません。\n" + next;
    const std::string unreadable =
        "次年度のファイルがすでにあります。このファイルを読み取れないため、どの会社のどの期のファイルか確かめられません。"
        "年度更新は行いません。\n" + next;
    struct Case {
        const char* what;
        std::string opened;
        const char* form;
        std::string told;  // empty: nothing
        bool noDatabase = false;  // 第2期.mdb is then a file of another program
    };
    const Case cases[] = {
        {"第一商事's journal", first, "Form9", notice},
        {"第一商事's closing", first, "Form34", notice},
        {"第一商事's year update", first, "Form37", thisCompanys},
        {"第二物産's journal", second, "Form9", ""},
        {"第二物産's closing", second, "Form34", ""},
        {"第二物産's year update", second, "Form37", otherCompanys},
        {"no database: the journal", first, "Form9", "", true},
        {"no database: the year update", first, "Form37", unreadable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noDatabase) std::ofstream(next, std::ios::trunc) << "not a period file";
        const std::string before = FileBytes(next);
        Shared().CurrentDatabasePath = c.opened;
        host_.ClearRecord();
        Window* window = windows_->Show(c.form);
        ASSERT_NE(window, nullptr) << host_.LastMessage();
        if (std::string(c.form) == "Form37") static_cast<Form37*>(window)->Command1[0].UserClick();
        EXPECT_EQ(Texts(), c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        EXPECT_EQ(FileBytes(next), before);  // only read
        windows_->UnloadAll();
        windows_->Collect();
    }
}

// The closing window's load sums the journal; a refusal of that pass is said over the window
// once it stands, before the next period's notice, as the notice is.
TEST_F(NextPeriodNoticeTest, TheClosingWindowsOpeningRefusalComesOverTheWindowBeforeTheNotice) {
    // A row on 資本金, an account not in use: the pass refuses it.
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('240506000000', 1, '2024-05-06', '311', '111', 8000, 8000))");
    for (bool nextFile : {false, true}) {
        SCOPED_TRACE(nextFile ? "with the next period's file" : "alone");
        if (nextFile) Place("テスト第2期.mdb");
        ShownWatch watch(host_);
        windows_->setObserver(&watch);
        host_.ClearRecord();
        ASSERT_NE(windows_->Show("Form34"), nullptr) << host_.LastMessage();
        EXPECT_EQ(watch.saidBeforeShown, std::vector<std::size_t>{0}) << "said over the menu, before the window stood";
        ASSERT_EQ(host_.Messages().size(), nextFile ? 2u : 1u);
        EXPECT_EQ(host_.Messages()[0].text.rfind("次の勘定科目の仕訳を集計できません。", 0), 0u) << host_.Messages()[0].text;
        EXPECT_EQ(host_.BeepCount(), 1);
        if (nextFile) {
            EXPECT_EQ(host_.Messages()[1].text, kNotice);
        }
        windows_->UnloadAll();
        windows_->Collect();
        windows_->setObserver(nullptr);
    }
}

}  // namespace
}  // namespace zorv::testing
