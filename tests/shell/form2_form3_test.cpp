/*
 * Checks the Form2 menu for the current period file and the Form3 maintenance window. Form2 tests
 * put a path and file name in the shared state, register Form2 with a fake Form9 and show it, then
 * read its caption and labels or click Command2 buttons. Form3 tests show the window on a scripted
 * host with a recording printer, then inspect the printed lines and runs.
 */
#include <gtest/gtest.h>

#include "platform/print/recording_printer.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "shell/menu_fixture.h"
#include "shell/window_registry.h"

namespace zorv {
namespace {

class Form2Test : public testing::MenuTest {
  protected:
    // The file name is fixed whatever path is given, so the buttons test can check that it is left
    // unchanged.
    Window* OpenMenu(const std::string& path) {
        Shared().CurrentDatabasePath = path;
        Shared().CurrentFileName = "本店第3期.mdb";
        windows_.Register<Form2>("Form2");
        windows_.Register("Form9", [](WindowContext& c) {
            return std::make_unique<testing::FakeFunctionWindow>(c, "Form9");
        });
        return windows_.Show("Form2");
    }
    static std::string LabelText(Window& w, const std::string& name) {
        return static_cast<Label&>(*w.FindControl(name)).Caption();
    }
};

TEST_F(Form2Test, ShowsTheCurrentFilesCompanyAndPeriod) {
    Window* menu = OpenMenu(MakePeriodFile(dataFolder_, "本店第3期.mdb", "株式会社本店", 3));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Caption(), "株式会社本店 第3期　会計 会計総合メニュー");
    EXPECT_EQ(LabelText(*menu, "Label3(0)"), "株式会社本店");
    // The period line is built from the settings dates as 自 and 至, with four-digit years and
    // two-digit months and days.
    EXPECT_EQ(LabelText(*menu, "Label3(2)"), " 第3期　自2024年04月01日　至2025年03月31日");
}

TEST_F(Form2Test, AnEmptyBusinessNameShowsTheTitle) {
    Window* menu = OpenMenu(MakePeriodFile(dataFolder_, "本店第3期.mdb", "", 3));
    ASSERT_NE(menu, nullptr);
    // With no business name, the caption starts at the period and Label3(0) shows the menu title
    // instead.
    EXPECT_EQ(menu->Caption(), " 第3期　会計 会計総合メニュー");
    EXPECT_EQ(LabelText(*menu, "Label3(0)"), "会計総合メニュー");
}

TEST_F(Form2Test, ButtonsOpenTheWindowsAndChangeNoSharedPath) {
    std::string path = MakePeriodFile(dataFolder_, "本店第3期.mdb", "本店", 3);
    Window* menu = OpenMenu(path);
    ASSERT_NE(menu, nullptr);
    // Command2(0) opens Form9 on the current path, Command2(3) has no window, and Command2(9)
    // closes only Form2.
    menu->FindControl("Command2(0)")->UserClick();
    ASSERT_TRUE(windows_.IsLoaded("Form9"));
    EXPECT_EQ(windows_.Find<testing::FakeFunctionWindow>("Form9")->loadedPath, path);
    menu->FindControl("Command2(3)")->UserClick();
    EXPECT_EQ(host_.LastMessage(), kWindowNotAvailable);
    EXPECT_EQ(Shared().CurrentDatabasePath, path);
    EXPECT_EQ(Shared().CurrentFileName, "本店第3期.mdb");
    menu->FindControl("Command2(9)")->UserClick();
    EXPECT_FALSE(windows_.IsLoaded("Form2"));
    EXPECT_TRUE(windows_.IsLoaded("Form9"));
}

TEST_F(Form2Test, AFileThatCannotBeOpenedIsReportedAndTheWindowCloses) {
    // A missing file makes Show return null with one message. After ClearRecord, the same path
    // again and then a file with no settings row each fail the same way, giving two messages.
    EXPECT_EQ(OpenMenu(DataPath("なし第1期.mdb")), nullptr);
    EXPECT_FALSE(windows_.IsLoaded("Form2"));
    EXPECT_EQ(host_.Messages().size(), 1u);
    host_.ClearRecord();
    std::string empty = DataPath("空第1期.mdb");
    CreatePeriodFile(empty);
    EXPECT_EQ(windows_.Show("Form2"), nullptr);
    Shared().CurrentDatabasePath = empty;
    EXPECT_EQ(windows_.Show("Form2"), nullptr);
    EXPECT_EQ(host_.Messages().size(), 2u);
}

class Form3Test : public ::testing::Test {
  protected:
    void SetUp() override {
        // The printer is attached before Show so that Form3's printing goes to the recorder.
        host_.SetPrinter(printer_);
        windows_.Register<Form3>("Form3");
        form_ = windows_.Show("Form3");
    }
    void Press(int index) { form_->FindControl("Command1(" + std::to_string(index) + ")")->UserClick(); }

    ScriptedHost host_;
    RecordingPrinter printer_;
    WindowManager windows_{host_};
    Window* form_ = nullptr;
};

TEST_F(Form3Test, PrintsThePositionTestPage) {
    EXPECT_EQ(form_->Caption(), "システム保守用");
    Press(1);
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    std::vector<std::string> lines = printer_.PageLines(1);
    // 67 lines numbered from 0, each the number, a colon, seven asterisks and a ruler of 60
    // full-width digits.
    ASSERT_EQ(lines.size(), 67u);
    std::string ruler;
    for (int i = 0; i < 6; ++i) ruler += "１２３４５６７８９０";
    EXPECT_EQ(lines[0], "0:*******" + ruler);
    EXPECT_EQ(lines[9], "9:*******" + ruler);
    EXPECT_EQ(lines[66], "66:*******" + ruler);
    std::vector<RecordedRun> runs = printer_.PageRuns(1);
    EXPECT_EQ(runs[0].font.name, "ＭＳ ゴシック");
    EXPECT_EQ(runs[0].font.size, 9);
    EXPECT_DOUBLE_EQ(runs[0].x, 0);
    EXPECT_DOUBLE_EQ(runs[0].y, 0);
    // A line and its gap: the text height and 0.3 of the height of "111".
    EXPECT_NEAR(runs[1].y - runs[0].y, 9 * 1.3, 1e-4);
}

TEST_F(Form3Test, TheOtherButtonsPrintNothing) {
    // Command1(0) opens the printer setup once; neither button starts a print job.
    Press(0);
    Press(2);
    EXPECT_EQ(host_.PrinterSetupCount(), 1);
    EXPECT_EQ(printer_.finishedJobs(), 0);
    EXPECT_TRUE(printer_.runs().empty());
}

}  // namespace
}  // namespace zorv
