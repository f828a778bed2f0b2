/*
 * Drives the Form1 start menu through a scripted host and window manager, and checks what it
 * lists, which file it makes current, what it stores and which windows it opens. Each test builds
 * period files in the fixture's data folder and either stores a path or queues a dialog answer. It
 * then calls StartMenu, which registers and shows Form1. The menu reads the stored path or asks
 * through the open-file dialog, lists the folder and preselects the current file. Buttons
 * Command2(n) and pictures Image2(n) are clicked by control name, and FakeFunctionWindow instances
 * stand in for Form9 and Form33 so a test can read the path each one loaded.
 */
#include "shell/form1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text/cp932.h"
#include "shell/database_file.h"
#include "shell/menu_fixture.h"
#include "shell/shared_routines.h"
#include "shell/window_registry.h"

namespace zorv {
namespace {

// The helpers reach controls by their indexed names, so Press(menu, 1) clicks "Command2(1)". The
// shared state, the host records and the stored file all come from MenuTest.
class Form1Test : public testing::MenuTest {
  protected:
    // Registration must come before Show, because Show builds the window from the registered name.
    // The startup choice of file, including any dialog, has already run when the reference comes
    // back.
    Form1& StartMenu() {
        windows_.Register<Form1>("Form1");
        return windows_.Show<Form1>("Form1");
    }
    static ListBox& List1(Form1& menu) { return static_cast<ListBox&>(*menu.FindControl("List1")); }
    static void Press(Form1& menu, int index) {
        menu.FindControl("Command2(" + std::to_string(index) + ")")->UserClick();
    }
    static void ClickImage(Form1& menu, int index) {
        menu.FindControl("Image2(" + std::to_string(index) + ")")->UserClick();
    }
    std::string StoredBytes() const { return testing::ReadFileBytes(StoredFile()); }
    // Fake function windows that record the file they loaded.
    void RegisterFakeWindows() {
        // Only these two are faked. In the tests below Command2(1) opens Form9 and Command2(3)
        // opens Form33; without this call neither name is registered.
        for (const char* name : {"Form9", "Form33"}) {
            windows_.Register(name, [name](WindowContext& c) {
                return std::make_unique<testing::FakeFunctionWindow>(c, name);
            });
        }
    }
    // Dereferences the found window without a check, so call it only while that form is loaded.
    std::string LoadedPath(const std::string& formName) const {
        return windows_.Find<testing::FakeFunctionWindow>(formName)->loadedPath;
    }
};

// Of the five files only two are listed: those named with a company, 第, a number and 期.mdb in
// lower case. The master copy, the name without a period and the .MDB file are left out. The
// stored second file exists, so no dialog opens and it is preselected at index 1.
TEST_F(Form1Test, ListsOnlyPeriodFilesAndPreselectsTheCurrentFile) {
    MakePeriodFile(dataFolder_, "本店第1期.mdb", "本店", 1);
    std::string second = MakePeriodFile(dataFolder_, "本店第2期.mdb", "本店", 2, "2025-04-01", "2026-03-31");
    MakePeriodFile(dataFolder_, "法定ﾏｽﾀｰ第1期.mdb", "マスター", 1);
    MakePeriodFile(dataFolder_, "本店.mdb", "本店", 9);
    MakePeriodFile(dataFolder_, "本店第3期.MDB", "本店", 3);
    StorePath(second);

    Form1& menu = StartMenu();
    EXPECT_EQ(menu.Caption(), "Local　Zorv会計　24.1.1 2024/09/04");
    EXPECT_TRUE(host_.OpenRequests().empty()) << "a stored existing path needs no dialog";
    EXPECT_EQ(Shared().DataFolder, dataFolder_);
    EXPECT_EQ(Shared().CurrentFileName, "本店第2期.mdb");
    EXPECT_EQ(Shared().CurrentDatabasePath, second);
    EXPECT_EQ(menu.PeriodFileNames(), (std::vector<std::string>{"本店第1期.mdb", "本店第2期.mdb"}));
    ListBox& list = List1(menu);
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ListIndex(), 1);
    // Each line has four byte-width columns: business name 40 bytes, period 8 (第2期 is 5 bytes plus
    // 3 blanks), dates 22 plus a blank, and file name 40 (本店第2期.mdb is 13 bytes plus 27 blanks),
    // 111 bytes in all.
    std::string expected = "本店" + std::string(36, ' ') + "第2期   " + "2025/04/01～2026/03/31 " +
                           "本店第2期.mdb" + std::string(27, ' ');
    EXPECT_EQ(list.List(1), expected);
}

TEST_F(Form1Test, ListLineColumnsHoldTheirByteWidths) {
    // One single-byte and 24 double-byte characters: the 20th straddles byte 40 and becomes a blank.
    std::string longName = "A株式会社あいうえおかきくけこさしすせそたちつてと";
    std::string path =
        MakePeriodFile(dataFolder_, "長い名前の会社の期間ファイル名はここで切れます第12期.mdb", longName, 12);
    // An empty business name still fills its 40-byte column, as the last check in this test shows.
    MakePeriodFile(dataFolder_, "別会社第1期.mdb", "", 1);
    StorePath(path);
    Form1& menu = StartMenu();
    ListBox& list = List1(menu);
    ASSERT_EQ(list.ListCount(), 2);
    for (int i = 0; i < list.ListCount(); ++i) {
        std::string bytes = Utf8ToCp932(list.List(i));
        EXPECT_EQ(bytes.size(), 111u) << list.List(i);
        // Period at bytes 40 to 47 and dates at 48 to 69 stay in place whatever the length of the
        // name.
        EXPECT_EQ(bytes.substr(40, 2), Utf8ToCp932("第")) << list.List(i);
        EXPECT_EQ(bytes.substr(48, 22), "2024/04/01" + Utf8ToCp932("～") + "2025/03/31") << list.List(i);
    }
    std::string cut = Utf8ToCp932(list.List(1));
    EXPECT_EQ(cut.substr(39, 1), " ") << "the half-cut character becomes a blank";
    EXPECT_EQ(list.List(0).substr(0, 40), std::string(40, ' '))
        << "an empty business name is an empty column";
}

TEST_F(Form1Test, UnreadableFilesAreListedWithTheirNameAndEmptyColumns) {
    std::string good = MakePeriodFile(dataFolder_, "本店第1期.mdb", "本店", 1);
    // A file that is no database at all, an empty settings table, and a settings row without
    // dates: each is listed rather than dropped.
    std::ofstream(DataPath("壊れた第2期.mdb"), std::ios::binary) << "this is not a database";
    CreatePeriodFile(DataPath("空の第3期.mdb"));  // no settings row
    {
        auto db = CreatePeriodFile(DataPath("日付なし第4期.mdb"));
        db->Execute(R"(INSERT INTO "会計設定" (rid, "事業所名") VALUES (1, '日付なし'))");
    }
    StorePath(good);
    Form1& menu = StartMenu();
    ListBox& list = List1(menu);
    ASSERT_EQ(list.ListCount(), 4);
    const std::vector<std::string>& names = menu.PeriodFileNames();
    for (int i = 0; i < list.ListCount(); ++i) {
        EXPECT_EQ(Cp932Width(list.List(i)), 111) << list.List(i);
        std::string name = names[i];
        if (name == "壊れた第2期.mdb" || name == "空の第3期.mdb") {
            // Files whose settings cannot be read get blanks for the first 71 bytes and only the
            // file-name column.
            EXPECT_EQ(list.List(i), std::string(71, ' ') + o::FitToByteWidth(name, 40));
        }
        if (name == "日付なし第4期.mdb") {
            // With a name but no period number or dates, the period column shows 第期 padded by 4
            // blanks to 8 bytes. Then come 10 blanks for the start date, ～, and 11 blanks for the
            // end date and its separator. Offset 44 is in UTF-8: 日付なし is 12 bytes there but 8 in
            // CP932, so the 40-byte name column spans 44 UTF-8 bytes.
            std::string columns = "第期" + std::string(4 + 10, ' ') + "～" + std::string(11, ' ');
            EXPECT_EQ(list.List(i).substr(44, columns.size()), columns);
        }
    }
    // Every file opened for the listing is closed again: the files can be removed and replaced.
    for (const std::string& name : names) {
        // The file that is no database cannot be opened, so only the others are checked. On each
        // of them an exclusive transaction must go through after the listing.
        if (name == "壊れた第2期.mdb") continue;
        auto db = Database::Open(DataPath(name), {});
        db->Execute("BEGIN EXCLUSIVE");
        db->Execute("COMMIT");
    }
}

TEST_F(Form1Test, ListsMoreThanAHundredFiles) {
    std::string first = MakePeriodFile(dataFolder_, "本店第1期.mdb", "本店", 1);
    // 104 copies plus the original make 105 lines, all of which must be listed.
    for (int i = 2; i <= 105; ++i) fs::CopyFile(first, DataPath("本店第" + std::to_string(i) + "期.mdb"));
    StorePath(DataPath("本店第1期.mdb"));
    Form1& menu = StartMenu();
    EXPECT_EQ(List1(menu).ListCount(), 105);
}

TEST_F(Form1Test, StoredPathToADeletedFileShowsTheDialogAndRewritesTheFile) {
    std::string chosen = MakePeriodFile(dataFolder_, "本店第3期.mdb", "本店", 3);
    // The first line names a file that does not exist, and a second line follows it; the whole
    // content gets replaced.
    std::ofstream(StoredFile(), std::ios::binary)
        << Utf8ToCp932(DataPath("削除済第2期.mdb")) << "\r\n/extra/line\r\n";
    host_.QueueOpenFile(chosen);
    Form1& menu = StartMenu();
    ASSERT_EQ(host_.OpenRequests().size(), 1u);
    // With no usable stored path, the dialog opens with no file name filled in.
    EXPECT_EQ(host_.OpenRequests()[0].initialFileName, "");
    EXPECT_EQ(StoredBytes(), Utf8ToCp932(chosen) + "\r\n") << "written whole, as one line";
    EXPECT_EQ(Shared().CurrentDatabasePath, chosen);
    ASSERT_EQ(List1(menu).ListCount(), 1);
    EXPECT_EQ(List1(menu).ListIndex(), 0);
}

TEST_F(Form1Test, OnlyTheFirstStoredLineCounts) {
    std::string path = MakePeriodFile(dataFolder_, "本店第1期.mdb", "本店", 1);
    std::ofstream(StoredFile(), std::ios::binary) << Utf8ToCp932(path) << "\r\n"
                                                  << Utf8ToCp932(DataPath("x第2期.mdb")) << "\r\n";
    Form1& menu = StartMenu();
    EXPECT_TRUE(host_.OpenRequests().empty());
    EXPECT_EQ(Shared().ChosenDatabasePath, path);
    EXPECT_EQ(List1(menu).ListCount(), 1);
}

TEST_F(Form1Test, StoredPathsWithoutAUsableFolderAskForAFile) {
    MakePeriodFile(programFolder_, "本店第1期.mdb", "本店", 1);  // exists relative to the program folder
    // A bare name, a drive-relative name, a UNC path and an empty line. None is resolved against
    // the program folder, even though the file exists there, and each cancelled dialog leaves no
    // chosen path and no data folder.
    for (const std::string stored : {"本店第1期.mdb", "C:本店第1期.mdb", R"(\\server\本店第1期.mdb)", ""}) {
        SCOPED_TRACE(stored);
        // Shared state and loaded windows are reset so each case starts as a fresh start. That
        // gives one dialog per case, four in all.
        Shared() = SharedState{};
        StorePath(stored);
        host_.QueueOpenFile(std::nullopt);
        windows_.UnloadAll();
        Form1& menu = StartMenu();
        EXPECT_EQ(List1(menu).ListCount(), 0);
        EXPECT_EQ(Shared().ChosenDatabasePath, "");
        EXPECT_EQ(Shared().DataFolder, "");
    }
    EXPECT_EQ(host_.OpenRequests().size(), 4u);
}

TEST_F(Form1Test, CancelledDialogAtStartLeavesAnEmptyListUntilAFileIsChosen) {
    std::string path = MakePeriodFile(dataFolder_, "本店第1期.mdb", "本店", 1);
    host_.QueueOpenFile(std::nullopt);
    Form1& menu = StartMenu();
    EXPECT_EQ(List1(menu).ListCount(), 0);
    // Cancelling writes no stored file and shows no message.
    EXPECT_FALSE(std::filesystem::exists(StoredFile()));
    EXPECT_TRUE(host_.Messages().empty());

    RegisterFakeWindows();
    Press(menu, 1);  // no line: nothing happens
    EXPECT_FALSE(windows_.IsLoaded("Form9"));

    host_.QueueOpenFile(path);
    // Image2(1) asks for a file again; the chosen one is then listed and written as the stored
    // path.
    ClickImage(menu, 1);
    EXPECT_EQ(List1(menu).ListCount(), 1);
    EXPECT_EQ(StoredBytes(), Utf8ToCp932(path) + "\r\n");
}

TEST_F(Form1Test, AStoredPathThatCannotBeWrittenIsReportedAndTheChoiceHolds) {
    std::string path = MakePeriodFile(dataFolder_, "本店第1期.mdb", "本店", 1);
    // A current folder that does not exist makes writing the stored path fail. The message is
    // shown, yet the chosen file is still listed and current.
    host_.SetCurrentFolder(root_ + "/no such folder");
    host_.QueueOpenFile(path);
    Form1& menu = StartMenu();
    EXPECT_EQ(host_.LastMessage(), o::kStoredPathNotWritten);
    EXPECT_EQ(List1(menu).ListCount(), 1);
    EXPECT_EQ(Shared().CurrentDatabasePath, path);
}

TEST_F(Form1Test, MenuButtonsOpenTheirWindowOnTheSelectedFile) {
    std::string a = MakePeriodFile(dataFolder_, "A社第1期.mdb", "A社", 1);
    std::string b = MakePeriodFile(dataFolder_, "B社第1期.mdb", "B社", 1);
    StorePath(a);
    RegisterFakeWindows();
    Form1& menu = StartMenu();
    ListBox& list = List1(menu);
    ASSERT_EQ(list.ListIndex(), 0);

    Press(menu, 1);
    ASSERT_TRUE(windows_.IsLoaded("Form9"));
    EXPECT_EQ(LoadedPath("Form9"), a);

    // Choosing another line changes nothing until a button is pressed. Then Form9 is unloaded,
    // loaded again on B, and B becomes the current file.
    list.UserSelect(1);
    Press(menu, 1);  // open on A with B chosen: closed and opened again on B
    EXPECT_EQ(windows_.LoadCount("Form9"), 2);
    EXPECT_EQ(LoadedPath("Form9"), b);
    EXPECT_EQ(Shared().CurrentDatabasePath, b);
    EXPECT_EQ(Shared().CurrentFileName, "B社第1期.mdb");
    Window* open = windows_.Find("Form9");
    Press(menu, 1);  // on the chosen file already: only brought to the front
    EXPECT_EQ(windows_.Find("Form9"), open);
    EXPECT_EQ(windows_.LoadCount("Form9"), 2);
    EXPECT_EQ(windows_.Front()->FormName(), "Form9");

    Press(menu, 3);  // a window loaded afterwards opens B
    EXPECT_EQ(LoadedPath("Form33"), b);
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Form1Test, AWindowHoldingTypingIsReopenedOnTheChosenFileOnlyAfterAYes) {
    std::string a = MakePeriodFile(dataFolder_, "A社第1期.mdb", "A社", 1);
    std::string b = MakePeriodFile(dataFolder_, "B社第1期.mdb", "B社", 1);
    StorePath(a);
    RegisterFakeWindows();
    Form1& menu = StartMenu();
    Press(menu, 1);
    auto* form = windows_.Find<testing::FakeFunctionWindow>("Form9");
    ASSERT_NE(form, nullptr);
    // Marks the window as holding unsaved input, which makes the menu ask before reloading it on
    // another file.
    form->typing = true;
    Press(menu, 3);  // another window in front of it
    List1(menu).UserSelect(1);

    // No: the window stays as it is and comes to the front; the shared file is the one before.
    host_.QueueAnswer(MsgResult::No);
    Press(menu, 1);
    ASSERT_EQ(host_.Messages().size(), 1u);
    const ScriptedHost::Message& asked = host_.Messages()[0];
    // The question names the company, the period and the date range of both the open file and the
    // chosen one.
    EXPECT_EQ(asked.text,
              "「A社」の第1期（2024/04/01～2025/03/31）の仕訳入力に、まだ保存されていない入力があります。\n"
              "保存せずに閉じて、「B社」の第1期（2024/04/01～2025/03/31）で開き直します　よろしいですか？");
    EXPECT_EQ(asked.title, "仕訳入力");
    // No is the default button, so the typed input is kept unless Yes is chosen.
    EXPECT_EQ(asked.buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(windows_.Find("Form9"), form);
    EXPECT_EQ(windows_.LoadCount("Form9"), 1);
    EXPECT_EQ(form->loadedPath, a);
    EXPECT_TRUE(form->typing);
    EXPECT_EQ(windows_.Front(), form);
    EXPECT_EQ(Shared().CurrentDatabasePath, a);
    EXPECT_EQ(Shared().CurrentFileName, "A社第1期.mdb");

    // Yes: closed and opened again on the chosen file, which becomes the current one.
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    Press(menu, 1);
    EXPECT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(windows_.LoadCount("Form9"), 2);
    EXPECT_EQ(LoadedPath("Form9"), b);
    EXPECT_EQ(Shared().CurrentDatabasePath, b);
    // Both queued answers were used, one per question.
    EXPECT_EQ(host_.PendingAnswers(), 0);
}

// No function windows are registered here. So each of Command2(1) to Command2(6) reports
// kWindowNotAvailable, and only the menu stays loaded.
TEST_F(Form1Test, AWindowNotBuiltYetIsAnsweredWithAMessage) {
    std::string a = MakePeriodFile(dataFolder_, "A社第1期.mdb", "A社", 1);
    StorePath(a);
    Form1& menu = StartMenu();
    for (int index : {1, 2, 3, 4, 5, 6}) {
        host_.ClearRecord();
        Press(menu, index);
        EXPECT_EQ(host_.LastMessage(), kWindowNotAvailable) << index;
        EXPECT_EQ(windows_.Loaded().size(), 1u);
    }
}

TEST_F(Form1Test, AWindowWhoseLoadFailsIsClosedAndTheFailureShown) {
    std::string a = MakePeriodFile(dataFolder_, "A社第1期.mdb", "A社", 1);
    StorePath(a);
    RegisterFakeWindows();
    Form1& menu = StartMenu();
    std::filesystem::remove(a);  // gone after it was listed
    Press(menu, 1);
    // The failed window is unloaded and the error is shown by a message other than the
    // not-available one, while the menu stays open.
    EXPECT_FALSE(windows_.IsLoaded("Form9"));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage(), kWindowNotAvailable);
    EXPECT_TRUE(windows_.IsLoaded("Form1"));
}

TEST_F(Form1Test, EndClosesTheMenuWithoutASelectedLineAndLeavesOtherWindowsOpen) {
    host_.QueueOpenFile(std::nullopt);
    Form1& menu = StartMenu();
    // Command2(9) ends the menu even with no line selected; with no other window open, the manager
    // stops running.
    Press(menu, 9);
    EXPECT_FALSE(windows_.IsLoaded("Form1"));
    EXPECT_FALSE(windows_.Running());

    std::string a = MakePeriodFile(dataFolder_, "A社第1期.mdb", "A社", 1);
    StorePath(a);
    RegisterFakeWindows();
    Form1& again = StartMenu();
    Press(again, 1);
    // With Form9 open, closing the menu leaves both Form9 and the manager running.
    Press(again, 9);
    EXPECT_TRUE(windows_.IsLoaded("Form9"));
    EXPECT_TRUE(windows_.Running());
}

TEST_F(Form1Test, ReChoiceRelistsAnotherFolderAndCancelRestoresTheChosenFile) {
    std::string a = MakePeriodFile(dataFolder_, "A社第1期.mdb", "A社", 1);
    MakePeriodFile(dataFolder_, "A社第2期.mdb", "A社", 2);
    std::string other = root_ + "/other";
    MakePeriodFile(other, "C社第1期.mdb", "C社", 1);
    std::string c2 = MakePeriodFile(other, "C社第2期.mdb", "C社", 2);
    MakePeriodFile(other, "C社第3期.mdb", "C社", 3);
    StorePath(a);
    Form1& menu = StartMenu();
    ListBox& list = List1(menu);

    host_.QueueOpenFile(c2);
    // The re-choice dialog starts on the current file's name. Picking a file in another folder
    // switches the data folder and relists it; C社第2期 is the second of three lines, index 1.
    ClickImage(menu, 1);
    EXPECT_EQ(Shared().DataFolder, other);
    EXPECT_EQ(menu.PeriodFileNames().size(), 3u);
    EXPECT_EQ(list.ListIndex(), 1);
    ASSERT_EQ(host_.OpenRequests().size(), 1u);
    EXPECT_EQ(host_.OpenRequests()[0].initialFileName, "A社第1期.mdb");

    // A menu button makes another file current; a cancelled re-choice makes the chosen one
    // current again and preselects it.
    list.UserSelect(2);
    // Form9 is not registered in this test, yet the selected line still becomes the current file.
    Press(menu, 1);
    EXPECT_EQ(Shared().CurrentFileName, "C社第3期.mdb");
    host_.ClearRecord();
    host_.QueueOpenFile(std::nullopt);
    // Cancelling sets CurrentDatabasePath back to the chosen file, not the one the button made
    // current, and reselects its line.
    ClickImage(menu, 1);
    EXPECT_EQ(Shared().CurrentDatabasePath, c2);
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(Form1Test, ChoosingTheMasterFileSaysItIsNoCompanyAndKeepsTheChoice) {
    const std::string sample = MakePeriodFile(dataFolder_, "さくら商事第1期.mdb", "さくら商事", 1);
    const std::string master = MakePeriodFile(dataFolder_, "法定ﾏｽﾀｰ第1期.mdb", "", 1);
    StorePath(sample);
    Form1& menu = StartMenu();
    const std::string stored = StoredBytes();

    host_.QueueOpenFile(master);
    // The master is refused: its notice is followed by kChoiceUnchanged. The parts checked below
    // name the file and the data folder and give the copy, select and initialise steps.
    ClickImage(menu, 1);
    ASSERT_EQ(host_.Messages().size(), 1u);
    const std::string told = host_.LastMessage();
    EXPECT_EQ(told, o::MasterFileNotice(master) + "\n" + o::kChoiceUnchanged);
    for (const std::string& part :
         {std::string("「法定ﾏｽﾀｰ第1期.mdb」は会社の会計データを作るためのマスターファイルで、会社の会計データではありません。"),
          "同じデータフォルダー（" + dataFolder_ + "）に「会社名第1期.mdb」の名前でコピーします",
          std::string("コピーしたファイルを選択します。"), std::string("導入初期設定を開き、「会計システム初期化」を行います。")})
        EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
    // Nothing changes: the sample stays chosen, current and selected, QXDBPATH.txt as it was.
    EXPECT_EQ(Shared().ChosenDatabasePath, sample);
    EXPECT_EQ(Shared().CurrentDatabasePath, sample);
    EXPECT_EQ(List1(menu).ListIndex(), 0);
    EXPECT_EQ(StoredBytes(), stored);

    // A copy of the master under a company's name is a company like any other.
    const std::string company = DataPath("山手商店第1期.mdb");
    // The copy has the same content as the master, so what makes the master refused is its name,
    // not its content.
    std::filesystem::copy_file(master, company);
    host_.ClearRecord();
    host_.QueueOpenFile(company);
    ClickImage(menu, 1);
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Shared().CurrentDatabasePath, company);
    EXPECT_EQ(menu.PeriodFileNames()[List1(menu).ListIndex()], "山手商店第1期.mdb");
}

TEST_F(Form1Test, TheMasterFileAtStartIsToldAndAFileAskedFor) {
    const std::string sample = MakePeriodFile(dataFolder_, "さくら商事第1期.mdb", "さくら商事", 1);
    const std::string master = MakePeriodFile(dataFolder_, "法定ﾏｽﾀｰ第1期.mdb", "", 1);
    {
        // Chosen in the dialog at the first start: told, nothing stored, the list stays empty.
        host_.QueueOpenFile(master);
        Form1& menu = StartMenu();
        // Choosing the master in the first-start dialog also gives kChoiceUnchanged, and nothing
        // is written to the stored file.
        EXPECT_EQ(host_.LastMessage(), o::MasterFileNotice(master) + "\n" + o::kChoiceUnchanged);
        EXPECT_FALSE(std::filesystem::exists(StoredFile()));
        EXPECT_EQ(List1(menu).ListCount(), 0);
        EXPECT_EQ(Shared().CurrentDatabasePath, "");
        // Unloaded and collected before the state is reset, so the next StartMenu builds a fresh
        // menu.
        windows_.Unload(menu);
        windows_.Collect();
    }
    // Stored by an earlier release: told, then the dialog asks for the company's file.
    Shared() = SharedState{};
    host_.ClearRecord();
    StorePath(master);
    host_.QueueOpenFile(sample);
    Form1& menu = StartMenu();
    ASSERT_EQ(host_.Messages().size(), 1u);
    // A stored master gets the notice alone and then a dialog. Together with the one from the
    // first start, that makes two dialogs in all.
    EXPECT_EQ(host_.Messages()[0].text, o::MasterFileNotice(master));
    ASSERT_EQ(host_.OpenRequests().size(), 2u);
    EXPECT_EQ(Shared().CurrentDatabasePath, sample);
    EXPECT_EQ(menu.PeriodFileNames()[List1(menu).ListIndex()], "さくら商事第1期.mdb");
}

// Files beside the sample whose names the menu cannot list: a copy of the master under a bare
// company name, and a copy as a file manager names it. Each would leave the menu on its first
// line, another company. A company's file named with full-width digits is listed as any other.
struct NamedChoice {
    const char* name;
    // True when choosing or storing the file must bring the naming notice instead of making the
    // file current.
    bool refused;
};
const NamedChoice kNamedChoices[] = {
    {"みなと商店.mdb", true},
    {"みなと商店第1期 - コピー.mdb", true},
    {"みなと商店第１期.mdb", false},
};

class Form1NamingTest : public Form1Test {
  protected:
    // Expected naming notice: the file name, the required form of a company file name, and the
    // data folder where the file must be renamed before it is chosen again.
    std::string NamingNotice(const std::string& name) const {
        return "「" + name +
               "」は会計データのファイル名の形になっていないため、メニューの一覧に表示できません。\n"
               "会社の会計データのファイル名は、会社名、「第」、期の番号、「期.mdb」をつないだ形です"
               "（例：「会社名第1期.mdb」、会社名には実際の会社名を入れます）。\n"
               "同じデータフォルダー（" + dataFolder_ +
               "）で、ファイルの名前をこの形に変えてから、メニューのデータベースの絵（会計データベース設定）で"
               "もう一度選択してください。";
    }
};

TEST_F(Form1NamingTest, ChoosingAFileTheMenuCannotListSaysHowACompanyFileIsNamedAndKeepsTheChoice) {
    const std::string sample = MakePeriodFile(dataFolder_, "さくら商事第1期.mdb", "さくら商事", 1);
    StorePath(sample);
    Form1& menu = StartMenu();
    const std::string stored = StoredBytes();
    for (const NamedChoice& c : kNamedChoices) {
        SCOPED_TRACE(c.name);
        const std::string chosen = MakePeriodFile(dataFolder_, c.name, "みなと商店", 1);
        host_.ClearRecord();
        host_.QueueOpenFile(chosen);
        ClickImage(menu, 1);
        // A refused file leaves the sample current and the stored bytes as they were. An accepted
        // one becomes current and is stored as one CP932 line ending in CRLF.
        if (c.refused) {
            ASSERT_EQ(host_.Messages().size(), 1u);
            const std::string told = host_.LastMessage();
            EXPECT_EQ(told, NamingNotice(c.name) + "\n" + o::kChoiceUnchanged);
            EXPECT_EQ(Shared().CurrentDatabasePath, sample);
            EXPECT_EQ(StoredBytes(), stored);
        } else {
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            EXPECT_EQ(Shared().CurrentDatabasePath, chosen);
            EXPECT_EQ(StoredBytes(), Utf8ToCp932(chosen) + "\r\n");
        }
        EXPECT_EQ(menu.PeriodFileNames()[List1(menu).ListIndex()],
                  c.refused ? "さくら商事第1期.mdb" : std::string(c.name));
        // Removing the file and restoring the stored path and both shared paths gives each name
        // the same starting point.
        std::filesystem::remove(chosen);
        StorePath(sample);
        Shared().CurrentDatabasePath = Shared().ChosenDatabasePath = sample;
    }
}

TEST_F(Form1NamingTest, AStoredPathToAFileTheMenuCannotListIsToldAtStartAndAFileAskedFor) {
    const std::string sample = MakePeriodFile(dataFolder_, "さくら商事第1期.mdb", "さくら商事", 1);
    for (const NamedChoice& c : kNamedChoices) {
        SCOPED_TRACE(c.name);
        const std::string stored = MakePeriodFile(dataFolder_, c.name, "みなと商店", 1);
        Shared() = SharedState{};
        host_.ClearRecord();
        StorePath(stored);
        // Only a refused stored name needs a dialog answer. The count taken before StartMenu lets
        // each case count its own dialog.
        if (c.refused) host_.QueueOpenFile(sample);
        const std::size_t asked = host_.OpenRequests().size();
        Form1& menu = StartMenu();
        if (c.refused) {
            ASSERT_EQ(host_.Messages().size(), 1u);
            // At start the notice comes without kChoiceUnchanged, as with the master file.
            EXPECT_EQ(host_.Messages()[0].text, NamingNotice(c.name));
            EXPECT_EQ(host_.OpenRequests().size(), asked + 1);
            EXPECT_EQ(Shared().CurrentDatabasePath, sample);
        } else {
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            EXPECT_EQ(host_.OpenRequests().size(), asked);
            EXPECT_EQ(Shared().CurrentDatabasePath, stored);
        }
        EXPECT_EQ(menu.PeriodFileNames()[List1(menu).ListIndex()],
                  c.refused ? "さくら商事第1期.mdb" : std::string(c.name));
        windows_.Unload(menu);
        windows_.Collect();
        std::filesystem::remove(stored);
    }
}

TEST_F(Form1Test, ThePrinterPictureOpensThePrinterSetup) {
    host_.QueueOpenFile(std::nullopt);
    Form1& menu = StartMenu();
    // Image2(0) opens the host's printer setup once, even with no file chosen.
    ClickImage(menu, 0);
    EXPECT_EQ(host_.PrinterSetupCount(), 1);
}

// Checks the static table by name, then that InstallRegisteredWindows lets a fresh manager show
// Form3 without a Register call of its own.
TEST(WindowRegistry, TheShellWindowsAreRegisteredByFormName) {
    const auto& table = RegisteredWindows();
    for (const char* name : {"Form1", "Form2", "Form3"}) EXPECT_TRUE(table.count(name)) << name;
    ScriptedHost host;
    WindowManager windows(host);
    InstallRegisteredWindows(windows);
    Window* maintenance = windows.Show("Form3");
    ASSERT_NE(maintenance, nullptr);
    EXPECT_EQ(maintenance->Caption(), "システム保守用");
}

}  // namespace
}  // namespace zorv
