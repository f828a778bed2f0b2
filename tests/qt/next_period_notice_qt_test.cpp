// What the journal-entry, closing, year-update windows and the menu say as they open or refuse,
// in the real Qt front end: each message a real box over the window that stands shown, pictured
// with it under build/artifacts.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "closing/form34.h"
#include "closing/form37.h"
#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "shell/form1.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

// The real message boxes, with the open-file dialog's answers and the program folder given.
class ChoosingHost : public qt::QtHost {
  public:
    void Choose(const std::string& path) { chosen_ = path; }
    void SetProgramFolder(const std::string& folder) { programFolder_ = folder; }
    std::optional<std::string> ShowOpen(const OpenFileRequest&) override { return std::exchange(chosen_, {}); }
    std::string CurrentFolder() override { return programFolder_; }

  private:
    std::string programFolder_;
    std::optional<std::string> chosen_;
};

class OpeningMessagesQt : public ::testing::Test {
  protected:
    void SetUp() override { Shared() = SharedState{}; }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared() = SharedState{};
    }
    // A copy of the sample company's first period in a fresh folder; its path.
    std::filesystem::path SampleIn(const std::string& folderName, const std::string& fileName = "さくら商事第1期.mdb") {
        folder_ = qt_test::FreshTestFolder(folderName);
        std::filesystem::copy_file(qt_test::SampleFile(), folder_ / fileName);
        return folder_ / fileName;
    }
    // A copy of `first` at `name` beside it that holds its next period (as the year update
    // leaves it).
    void PlaceNextPeriod(const std::filesystem::path& first, const std::string& name) {
        std::filesystem::copy_file(first, folder_ / name);
        Database::Open((folder_ / name).string())
            ->Execute(R"(UPDATE "会計設定" SET "会計年度" = "会計年度" + 1,
                         "会計期間開始日" = date("会計期間終了日", '+1 day'),
                         "会計期間終了日" = date("会計期間終了日", '+1 year'))");
    }

    std::filesystem::path folder_;
    ChoosingHost host_;
    WindowManager windows_{host_};
    qt_test::TestFrontEnd frontEnd_{windows_};
};

TEST_F(OpeningMessagesQt, TheNextPeriodNoticeStandsOverTheShownJournalWindow) {
    const std::filesystem::path first = SampleIn("form9_next_period");
    PlaceNextPeriod(first, "さくら商事第2期.mdb");
    Shared().CurrentDatabasePath = first.string();
    RegisterForm9(windows_);

    qt_test::AnsweredBoxes boxes("form9_next_period_notice");
    Form9& form = windows_.Show<Form9>("Form9");
    QTest::qWait(100);  // a box that came late would be counted here
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].over, frontEnd_.widgetFor(form));
    EXPECT_TRUE(boxes.boxes()[0].overShownWindow) << "the notice stands over the journal-entry window";
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        QString::fromUtf8("年度更新により、次の期のファイル「さくら商事第2期.mdb」")))
        << boxes.boxes()[0].text.toStdString();
    // The window goes on: it is loaded, in view mode, with its journal listed.
    EXPECT_TRUE(windows_.IsLoaded("Form9"));
    EXPECT_GT(form.List2.ListCount(), 0);
}

TEST_F(OpeningMessagesQt, TheClosingWindowsTotalsRefusalStandsOverItBeforeTheNotice) {
    const std::filesystem::path first = SampleIn("form34_opening_refusal");
    {
        // A row on an account the chart does not use: the load's totals pass refuses it.
        auto db = Database::Open(first.string());
        auto code = [&](const char* inUse) {
            return db->QueryValue(std::string(R"(SELECT min("勘定科目コード") FROM "T_勘定科目" WHERE "適用" = )") + inUse)
                .Text();
        };
        db->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                       VALUES ('250506000000', 1, '2025-05-06', ?, ?, 8000, 8000))",
                    {Value(code("0")), Value(code("1"))});
    }
    PlaceNextPeriod(first, "さくら商事第2期.mdb");
    Shared().CurrentDatabasePath = first.string();
    windows_.Register<Form34>("Form34");

    qt_test::AnsweredBoxes boxes("form34_opening_message");
    Form34& form = windows_.Show<Form34>("Form34");
    QTest::qWait(100);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QString::fromUtf8("次の勘定科目の仕訳を集計できません。")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QString::fromUtf8("年度更新により、次の期のファイル")))
        << boxes.boxes()[1].text.toStdString();
    for (const auto& box : boxes.boxes()) {
        EXPECT_EQ(box.over, frontEnd_.widgetFor(form));
        EXPECT_TRUE(box.overShownWindow) << box.text.toStdString();
    }
    EXPECT_TRUE(windows_.IsLoaded("Form34"));
}

TEST_F(OpeningMessagesQt, TheMenuAndTheYearUpdateSayWhyTheyRefuseOverTheirWindows) {
    // 第一商事 and 第二物産 in one folder, 第一商事's next period made; a copy of the master
    // under a bare company name beside them.
    const std::filesystem::path first = SampleIn("refused_choices", "第一商事第1期.mdb");
    const std::filesystem::path second = folder_ / "第二物産第1期.mdb";
    std::filesystem::copy_file(first, second);
    for (const auto& [path, company] : {std::pair{first, "第一商事"}, std::pair{second, "第二物産"}})
        Database::Open(path.string())->Execute(R"(UPDATE "会計設定" SET "事業所名" = ?)", {Value(company)});
    PlaceNextPeriod(first, "第2期.mdb");
    std::filesystem::copy_file(qt_test::SampleFile("法定ﾏｽﾀｰ第1期.mdb"), folder_ / "みなと商店.mdb");
    host_.SetProgramFolder(folder_.string());
    host_.Choose(second.string());
    windows_.Register<Form1>("Form1");
    windows_.Register<Form37>("Form37");
    Form1& menu = windows_.Show<Form1>("Form1");
    ASSERT_EQ(Shared().CurrentDatabasePath, second.string());

    {
        qt_test::AnsweredBoxes boxes("form1_unlisted_file_refused");
        host_.Choose((folder_ / "みなと商店.mdb").string());
        menu.FindControl("Image2(1)")->UserClick();
        QTest::qWait(100);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
            QString::fromUtf8("「みなと商店.mdb」は会計データのファイル名の形になっていないため")))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(boxes.boxes()[0].over, frontEnd_.widgetFor(menu));
        EXPECT_EQ(Shared().CurrentDatabasePath, second.string());
    }
    menu.FindControl("Command2(5)")->UserClick();
    auto* form = dynamic_cast<Form37*>(windows_.Find("Form37"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd_.widgetFor(*form)));
    qt_test::AnsweredBoxes boxes("form37_other_companys_next_file");
    form->Command1[0].UserClick();
    QTest::qWait(100);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        QString::fromUtf8("次年度のファイルがすでにあります。このファイルは「第一商事」の第2期")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(boxes.boxes()[0].over, frontEnd_.widgetFor(*form));
}

}  // namespace
}  // namespace zorv
