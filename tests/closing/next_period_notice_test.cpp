// The journal-entry and closing windows on a period whose next period's file exists already:
// they say once, on opening, that this period's changes do not reach the next period's opening
// balances and where those are set; without a next file they open without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "closing/form34.h"
#include "closing/year_update.h"
#include "journal/form9.h"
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
    void Place(const std::string& name) { std::filesystem::copy_file(path_, folder_ + "/" + name); }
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

}  // namespace
}  // namespace zorv::testing
