/*
 * Exercises Window, its controls and WindowManager against ScriptedHost, which records messages
 * and beeps and answers dialogs from queued answers. SampleForm holds one control of each kind and
 * appends each handler call to `log`. WindowTest registers it, and Open shows it and clears the
 * load entry, so each test sees only the events its own steps cause. Tests drive the form through
 * User* calls, which act as the user, and set* calls, which act as the program. They compare the
 * log, the active control and the host's record. TellingForm with ShownWatch checks the order in
 * which messages said during a load appear relative to the window coming to stand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "platform/ui/shown_watch.h"
#include "platform/ui/window_manager.h"

namespace zorv {
namespace {

// A window with one control of each kind, two control arrays and handlers that log.
class SampleForm : public Window {
  public:
    // Text8 gets indexes 0 to 2 plus 10, so the array has a gap and its UBound is 10.
    explicit SampleForm(WindowContext& context) : Window(context, "SampleForm") {
        for (int i = 0; i < 3; ++i) {
            // The top of box i is 1680 + 240 * i, so box 2 sits at 2160, as the layout test
            // checks.
            Text8.Add(i, {7800, 1680 + 240 * i, 1335, 270});
            Text8[i].setAlignment(Alignment::Right);
        }
        Text8.Add(10, {7800, 4080, 1335, 270});
        Text8.OnLostFocus(&SampleForm::Text8_LostFocus);
        Text8.OnGotFocus(&SampleForm::Text8_GotFocus);
        Text8.OnChange(&SampleForm::Text8_Change);
        Text8.OnKeyPress(&SampleForm::Text8_KeyPress);
        Text1.OnChange(&SampleForm::Text1_Change);
        Command1.Add(0, {4200, 960, 975, 375}).setCaption("入力クリア");
        Command1.Add(9, {13920, 240, 975, 495}).setCaption("終了");
        Command1.OnClick(&SampleForm::Command1_Click);
        Combo1.OnClick(&SampleForm::Combo1_Click);
        Combo2.setStyle(ComboBox::Style::DropDownList);
        List2.OnClick(&SampleForm::List2_Click);
        Check1.OnClick(&SampleForm::Check1_Click);
        // Option8 buttons live in Frame1, while Option9 sits on page 1 of SSTab1 and so cannot
        // take the focus until that page is shown.
        for (int i = 0; i < 3; ++i) {
            Option8.Add(i);
            Option8[i].SetContainer(Frame1);
        }
        Option8.OnClick(&SampleForm::Option8_Click);
        Option9.SetContainer(SSTab1, 1);
        SSTab1.setTabs(2);
        SSTab1.OnClick(&SampleForm::SSTab1_Click);
        Image1.OnClick(&SampleForm::Image1_Click);
        Line1.setEnds(0, 100, 1000, 100);
        Label2.setCaption("摘　　要");
    }

    void Form_Load() override { log.push_back("Load"); }
    void Form_KeyDown(int& KeyCode, int) override {
        log.push_back("Form_KeyDown " + std::to_string(KeyCode));
    }
    void Text1_Change() { log.push_back("Text1_Change " + Text1.Text()); }
    void Text8_Change(int Index) { log.push_back("Text8_Change " + std::to_string(Index)); }
    void Text8_GotFocus(int Index) { log.push_back("Got " + std::to_string(Index)); }
    // Calling SetFocus back on this box makes the focus move that raised LostFocus end here again.
    // The tests read this as "Lost n" followed by "Got n".
    void Text8_LostFocus(int Index) {
        log.push_back("Lost " + std::to_string(Index));
        // Refuses anything but digits, as an amount box does.
        if (Text8[Index].Text().find_first_not_of("0123456789") != std::string::npos) {
            Beep();
            MsgBox("数値が正しくありません");
            Text8[Index].SetFocus();
        }
    }
    void Text8_KeyPress(int, int& KeyAscii) {
        // Zeroing KeyAscii keeps the Enter out of the box's text; the queued Tab then moves the
        // focus on.
        if (KeyAscii == 13) {  // Enter goes on as Tab
            KeyAscii = 0;
            SendKeys("{TAB}");
        }
    }
    void Command1_Click(int Index) {
        log.push_back("Command1_Click " + std::to_string(Index));
        // Unloading from inside the window's own handler; the last-window test checks the manager
        // stops running after it.
        if (Index == 9) Unload();
    }
    void Combo1_Click() { log.push_back("Combo1_Click"); }
    void List2_Click() { log.push_back("List2_Click"); }
    void Check1_Click() { log.push_back("Check1_Click"); }
    void Option8_Click(int Index) { log.push_back("Option8_Click " + std::to_string(Index)); }
    // PreviousTab is the page shown before the switch, so each log entry records where the switch
    // came from.
    void SSTab1_Click() { log.push_back("SSTab1_Click " + std::to_string(SSTab1.PreviousTab())); }
    void Image1_Click() { log.push_back("Image1_Click"); }

    std::vector<std::string> log;
    Label Label2{*this, "Label2"};
    TextBox Text1{*this, "Text1"};
    ControlArray<TextBox> Text8{*this, "Text8"};
    ComboBox Combo1{*this, "Combo1"};
    ComboBox Combo2{*this, "Combo2"};
    ListBox List2{*this, "List2"};
    ControlArray<CommandButton> Command1{*this, "Command1"};
    CheckBox Check1{*this, "Check1"};
    Frame Frame1{*this, "Frame1"};
    ControlArray<OptionButton> Option8{*this, "Option8"};
    TabControl SSTab1{*this, "SSTab1"};
    OptionButton Option9{*this, "Option9"};
    Image Image1{*this, "Image1"};
    Line Line1{*this, "Line1"};
};

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() : windows(host) { windows.Register<SampleForm>("SampleForm"); }
    // Show runs Form_Load, which logs "Load"; clearing the log leaves only what the test itself
    // causes.
    SampleForm& Open() {
        auto& form = windows.Show<SampleForm>("SampleForm");
        form.log.clear();
        return form;
    }

    // Members are initialised in declaration order and windows is built from host, so host must
    // stay declared above windows.
    ScriptedHost host;
    WindowManager windows;
};

TEST_F(WindowTest, ControlsKeepTheirNamesIndexesAndPlaces) {
    SampleForm& f = Open();
    EXPECT_EQ(f.Text8[10].QualifiedName(), "Text8(10)");
    EXPECT_EQ(f.List2.QualifiedName(), "List2");
    EXPECT_EQ(f.FindControl("Command1(9)"), &f.Command1[9]);
    EXPECT_EQ(f.Text8[2].Top(), 1680 + 480);
    EXPECT_EQ(f.Text8.UBound(), 10);
    EXPECT_EQ(f.List2.font().Name, "ＭＳ ゴシック");
    // 20 is one per single control plus one per array element (four Text8, two Command1, three
    // Option8).
    EXPECT_EQ(f.Controls().size(), 20u);
}

TEST_F(WindowTest, FocusMovesFireLostFocusThenGotFocus) {
    SampleForm& f = Open();
    f.Text8[0].SetFocus();
    f.Text8[1].SetFocus();
    // Nothing was active before the first SetFocus, so it fires only "Got 0".
    EXPECT_EQ(f.log, (std::vector<std::string>{"Got 0", "Lost 0", "Got 1"}));
    EXPECT_EQ(f.ActiveControl(), &f.Text8[1]);
}

TEST_F(WindowTest, RefusingLostFocusOnTwoNeighboursSettles) {
    SampleForm& f = Open();
    f.Text8[0].SetFocus();
    f.Text8[0].UserEdit("abc");
    // setText gives box 1 non-digit text without moving the focus to it.
    f.Text8[1].setText("xyz");  // the neighbour refuses its input as well
    f.log.clear();

    f.UserFocus(f.Text8[1]);

    // Box 0 refuses and takes the focus back; box 1 never had it, so it is not asked.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Lost 0", "Got 0"}));
    // Only box 0's handler ran, so the host records exactly one beep and one message.
    EXPECT_EQ(f.ActiveControl(), &f.Text8[0]);
    EXPECT_EQ(host.BeepCount(), 1);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text, "数値が正しくありません");
}

TEST_F(WindowTest, ClickAfterARefusedFocusMoveIsNotDelivered) {
    SampleForm& f = Open();
    f.Text8[0].SetFocus();
    f.Text8[0].UserEdit("1a");
    f.log.clear();
    // The click first moves the focus off Text8(0). Its LostFocus refuses "1a", so the click is
    // dropped. With "12" it passes and the click follows.
    f.Command1[0].UserClick();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Lost 0", "Got 0"}));

    f.Text8[0].UserEdit("12");
    f.log.clear();
    f.Command1[0].UserClick();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Lost 0", "Command1_Click 0"}));
}

TEST_F(WindowTest, ProgramChangesFireWhatUserChangesFire) {
    SampleForm& f = Open();
    // A program's setText fires Change as a user edit would, but only when the text actually
    // differs.
    f.Text1.setText("現金");
    f.Text1.setText("現金");  // unchanged: no event
    f.Combo1.AddItem("現金");
    f.Combo1.AddItem("普通預金");
    f.Combo1.setListIndex(1);
    f.Combo1.setListIndex(1);
    EXPECT_EQ(f.Combo1.Text(), "普通預金");
    f.Check1.setValue(CheckBox::Checked);
    f.Check1.setValue(CheckBox::Checked);
    // Setting Option8(2) clears Option8(1); each new choice fires one click, and setting an
    // already set button fires nothing.
    f.Option8[1].setValue(true);
    f.Option8[2].setValue(true);
    f.Option8[2].setValue(true);
    EXPECT_FALSE(f.Option8[1].Value());
    f.List2.AddItem("a");
    f.List2.setListIndex(0);
    f.List2.setListIndex(5);  // outside the list: ignored
    EXPECT_EQ(f.List2.ListIndex(), 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Text1_Change 現金", "Combo1_Click", "Check1_Click",
                                               "Option8_Click 1", "Option8_Click 2", "List2_Click"}));
}

TEST_F(WindowTest, AUserClickOnTheSelectedLineOfAListFiresClickAgain) {
    SampleForm& f = Open();
    for (const char* s : {"a", "b"}) {
        f.List2.AddItem(s);
        f.Combo1.AddItem(s);
    }
    // A list fires Click when the user chooses its selected line again; a combo and the program's
    // own setListIndex fire only on a change.
    f.List2.UserSelect(1);
    f.List2.UserSelect(1);  // the same line again: the user chooses it again
    f.List2.setListIndex(1);  // the program's own unchanged index: nothing
    f.List2.UserSelect(7);    // no such line: nothing
    f.Combo1.UserSelect(0);
    f.Combo1.UserSelect(0);  // a combo's unchanged choice stays silent
    EXPECT_EQ(f.log, (std::vector<std::string>{"List2_Click", "List2_Click", "Combo1_Click"}));
}

TEST_F(WindowTest, ComboStylesAndItems) {
    SampleForm& f = Open();
    ComboBox& editable = f.Combo1;
    for (const char* s : {"現金", "普通預金", "当座預金"}) editable.AddItem(s);
    editable.setItemData(2, 42);
    // In the editable combo, text naming an item selects it. Other text sets ListIndex to -1 and
    // is kept as typed.
    editable.setText("普通預金");  // a typed text that names an item selects it
    EXPECT_EQ(editable.ListIndex(), 1);
    editable.setText("101");
    EXPECT_EQ(editable.ListIndex(), -1);
    EXPECT_EQ(editable.Text(), "101");
    // Removing item 0 shifts the rest up with their data, so the 42 of item 2 is now at index 1.
    editable.RemoveItem(0);
    EXPECT_EQ(editable.ListCount(), 2);
    EXPECT_EQ(editable.ItemData(1), 42);
    editable.setListIndex(1);
    // Inserting at 0 moves the selected item from index 1 to 2, and NewIndex reports the insertion
    // place.
    editable.AddItem("小口現金", 0);
    EXPECT_EQ(editable.ListIndex(), 2);
    EXPECT_EQ(editable.NewIndex(), 0);

    ComboBox& list = f.Combo2;
    list.AddItem("1月");
    list.AddItem("2月");
    // The drop-down list style takes only text that names an item and ignores typing; Clear
    // empties both the items and the text.
    list.setText("2月");
    EXPECT_EQ(list.ListIndex(), 1);
    list.setText("13月");  // no such item: stays
    EXPECT_EQ(list.Text(), "2月");
    list.UserEdit("typed");
    EXPECT_EQ(list.Text(), "2月");
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
}

// A run of blanks (or a list's own mark byte) at every place of a line and of every length
// around the shortest kept run reads back as it was: lines are looked at many bytes at a time.
TEST_F(WindowTest, ListLinesKeepRunsOfBlanksAtEveryPlace) {
    SampleForm& f = Open();
    ListBox& list = f.List2;
    std::vector<std::string> lines;
    // 40 prefixes times 13 run lengths times 4 tails make 2080 lines, each compared with what was
    // added.
    for (int before = 0; before < 40; ++before)
        for (int run : {1, 2, 3, 4, 15, 16, 17, 18, 33, 254, 255, 256, 258})
            for (const char* after : {"", "y", "y  ", "\x01z   "}) {
                lines.push_back(std::string(static_cast<std::size_t>(before), 'x') +
                                std::string(static_cast<std::size_t>(run), ' ') + after);
                list.AddItem(lines.back());
            }
    ASSERT_EQ(list.ListCount(), static_cast<int>(lines.size()));
    for (int i = 0; i < list.ListCount(); ++i) ASSERT_EQ(list.List(i), lines[i]) << i;
}

// A list keeps its lines exactly (runs of blanks of any length, control characters, empty
// lines) through many adds, replacements and removals, with each line's item data.
TEST_F(WindowTest, ListLinesReadBackExactlyThroughAddsReplacementsAndRemovals) {
    SampleForm& f = Open();
    ListBox& list = f.List2;
    const std::vector<std::string> samples = {"",
                                              " ",
                                              "  a  ",
                                              "現金   普通預金" + std::string(254, ' ') + "x",
                                              std::string(255, ' ') + "|" + std::string(256, ' '),
                                              std::string(600, ' '),
                                              "\x01\x01   \x01\x02 \t",
                                              "24/04/01(月) 1 売上" + std::string(40, ' ') + "288,814 "};
    std::vector<std::pair<std::string, long>> expected;
    // Every fifth line is inserted at the front and every third gets its index appended.
    // `expected` mirrors each step with the line's item data.
    for (int i = 0; i < 3000; ++i) {
        const std::string text = samples[i % samples.size()] + (i % 3 == 0 ? std::to_string(i) : "");
        const int at = i % 5 == 0 ? 0 : list.ListCount();
        list.AddItem(text, at);
        list.setItemData(list.NewIndex(), i);
        expected.insert(expected.begin() + at, {text, i});
    }
    for (int round = 0; round < 40000; ++round) {  // enough to leave most stored bytes behind
        // The stride of 7919 spreads the touched positions over the list; the modulo keeps them in
        // range.
        const int i = (round * 7919) % list.ListCount();
        // Every fourth round removes a line and the others replace one. Whenever the count drops
        // below 1000 a line is appended, so the list never empties.
        if (round % 4 == 0) {
            list.RemoveItem(i);
            expected.erase(expected.begin() + i);
        } else {
            const std::string text = samples[round % samples.size()] + std::to_string(round);
            list.setList(i, text);
            expected[i].first = text;
        }
        if (list.ListCount() < 1000) {
            list.AddItem(samples[round % samples.size()]);
            list.setItemData(list.NewIndex(), -round);
            expected.push_back({samples[round % samples.size()], -round});
        }
    }
    ASSERT_EQ(list.ListCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.ListCount(); ++i) {
        ASSERT_EQ(list.List(i), expected[i].first) << i;
        ASSERT_EQ(list.ItemData(i), expected[i].second) << i;
    }
    // After Clear the list must still take and return a line exactly.
    list.Clear();
    list.AddItem(samples[4]);
    EXPECT_EQ(list.List(0), samples[4]);
}

TEST_F(WindowTest, TextSelectionCountsCharacters) {
    SampleForm& f = Open();
    f.Text1.setText("仕訳入力");
    f.Text1.setSelStart(0);
    // Lengths are clamped and counted in characters: 99 becomes 4 for four kanji, and start 2,
    // length 1 selects the third character.
    f.Text1.setSelLength(99);
    EXPECT_EQ(f.Text1.SelLength(), 4);
    f.Text1.setSelStart(2);
    f.Text1.setSelLength(1);
    EXPECT_EQ(f.Text1.SelText(), "入");
}

TEST_F(WindowTest, LockedAndDisabledBoxesRefuseTheUser) {
    SampleForm& f = Open();
    // A locked box ignores user edits, a disabled box cannot take the focus (nothing is active),
    // and a disabled button delivers no click.
    f.Text1.setLocked(true);
    f.Text1.UserEdit("x");
    EXPECT_EQ(f.Text1.Text(), "");
    f.Text8[1].setEnabled(false);
    f.Text8[1].SetFocus();
    EXPECT_EQ(f.ActiveControl(), nullptr);
    f.Command1[0].setEnabled(false);
    f.Command1[0].UserClick();
    EXPECT_TRUE(f.log.empty());
}

TEST_F(WindowTest, TabOrderEnterAsTabAndKeyPreview) {
    SampleForm& f = Open();
    f.Text8[0].SetFocus();
    f.UserKey(keys::Tab);
    EXPECT_EQ(f.ActiveControl(), &f.Text8[1]);
    f.UserKey(keys::Tab, keys::ShiftMask);
    EXPECT_EQ(f.ActiveControl(), &f.Text8[0]);

    // With KeyPreview the form's KeyDown sees each key before the box; the first entry is 49, the
    // code of "1".
    f.setKeyPreview(true);
    f.log.clear();
    f.UserType("12\r");  // Enter is eaten and sent on as Tab
    EXPECT_EQ(f.Text8[0].Text(), "12");
    EXPECT_EQ(f.ActiveControl(), &f.Text8[1]);
    EXPECT_EQ(f.log.front(), "Form_KeyDown 49");

    // Tab skips controls that cannot take the focus and wraps around.
    f.Text8[2].setVisible(false);
    f.Text8[1].SetFocus();
    f.UserKey(keys::Tab);
    EXPECT_EQ(f.ActiveControl(), &f.Text8[10]);
}

TEST_F(WindowTest, TabPagesOwnTheirControls) {
    SampleForm& f = Open();
    // Option9 is on page 1, so it can take the focus only once that page is shown.
    EXPECT_FALSE(f.Option9.CanFocus());
    f.SSTab1.setTab(1);
    EXPECT_TRUE(f.Option9.CanFocus());
    f.SSTab1.UserSelectTab(0);
    // The program's setTab(1) fired a click recording page 0; the user's switch back recorded page
    // 1.
    EXPECT_EQ(f.log, (std::vector<std::string>{"SSTab1_Click 0", "SSTab1_Click 1"}));
    f.Image1.UserClick();
    EXPECT_EQ(f.log.back(), "Image1_Click");
}

TEST_F(WindowTest, ShowLoadsOnceAndTheRunEndsWithTheLastWindow) {
    // Showing a loaded window returns the same window without loading it again; an unregistered
    // name returns nullptr.
    Window* first = windows.Show("SampleForm");
    Window* again = windows.Show("SampleForm");
    EXPECT_EQ(first, again);
    EXPECT_EQ(windows.LoadCount("SampleForm"), 1);
    EXPECT_EQ(windows.Show("NoSuchForm"), nullptr);
    EXPECT_TRUE(windows.Running());

    auto& f = static_cast<SampleForm&>(*first);
    f.Command1[9].UserClick();  // "終了" unloads the window from its own handler
    EXPECT_FALSE(windows.IsLoaded("SampleForm"));
    EXPECT_FALSE(windows.Running());
    // After the unload is collected, Show builds a fresh window and LoadCount rises to 2.
    windows.Collect();

    windows.Show("SampleForm");
    EXPECT_EQ(windows.LoadCount("SampleForm"), 2);
}

// A window that meets two things to tell while it loads, says a notice of its own as it stands,
// and tells again from a button.
class TellingForm : public Window {
  public:
    explicit TellingForm(WindowContext& context) : Window(context, "TellingForm") {
        Command1.Add(0, {0, 0, 900, 300});
        Command1.OnClick(&TellingForm::Command1_Click);
    }
    void Form_Load() override {
        // Of the load's two messages only this one passes true, and the host records one beep for
        // the load.
        MsgBoxOverWindow("refused", MsgIcon::Critical, true);
        MsgBoxOverWindow("told", MsgIcon::Exclamation);
    }
    void Form_Shown() override { MsgBox("notice"); }
    void Command1_Click(int) { MsgBoxOverWindow("pressed", MsgIcon::Critical, true); }
    ControlArray<CommandButton> Command1{*this, "Command1"};
};

TEST_F(WindowTest, WhatALoadMeetsIsSaidOverTheWindowOnceItStandsBeforeItsNotice) {
    windows.Register<TellingForm>("TellingForm");
    testing::ShownWatch watch(host);
    windows.setObserver(&watch);
    auto& form = windows.Show<TellingForm>("TellingForm");
    auto texts = [&] {
        std::vector<std::string> said;
        for (const auto& m : host.Messages()) said.push_back(m.text + "/" + std::to_string(static_cast<int>(m.icon)));
        return said;
    };
    const auto critical = "/" + std::to_string(static_cast<int>(MsgIcon::Critical));
    // When the window came to stand, the host had recorded no messages. The two load messages
    // follow it, then Form_Shown's notice, in that order.
    EXPECT_EQ(watch.saidBeforeShown, (std::vector<std::size_t>{0}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"refused" + critical,
                                                  "told/" + std::to_string(static_cast<int>(MsgIcon::Exclamation)),
                                                  "notice/" + std::to_string(static_cast<int>(MsgIcon::None))}));
    EXPECT_EQ(host.BeepCount(), 1);
    // Standing: said at once, once; brought to the front again, nothing is said again.
    host.ClearRecord();
    form.Command1[0].UserClick();
    windows.Show("TellingForm");
    EXPECT_EQ(texts(), (std::vector<std::string>{"pressed" + critical}));
    EXPECT_EQ(host.BeepCount(), 1);
    // The watch is a local that dies before the fixture's manager, so the manager must not keep
    // pointing to it.
    windows.setObserver(nullptr);
}

TEST(ScriptedHostTest, AnswersFromTheQueueAndFailsClearlyWhenEmpty) {
    ScriptedHost host;
    // An OK-only box answers itself. A Yes/No box takes the next queued answer, throws on an empty
    // queue, and throws when the queued Yes does not fit OK/Cancel. Boxes that throw are not
    // recorded, hence the count of 2.
    EXPECT_EQ(host.MsgBox("登録しました"), MsgResult::Ok);  // OK boxes answer themselves
    host.QueueAnswer(MsgResult::No);
    EXPECT_EQ(host.MsgBox("登録します よろしいですか？", MsgButtons::YesNo, "仕訳入力"), MsgResult::No);
    EXPECT_THROW(host.MsgBox("削除します よろしいですか？", MsgButtons::YesNo), ScriptedHostError);
    host.QueueAnswer(MsgResult::Yes);
    EXPECT_THROW(host.MsgBox("x", MsgButtons::OkCancel), ScriptedHostError);
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[1].title, "仕訳入力");
    EXPECT_EQ(host.Messages()[1].buttons, MsgButtons::YesNo);

    // File answers are taken in queue order: nullopt comes back as no file, and an empty queue
    // throws. printer() throws while no printer was set.
    host.QueueOpenFile(std::nullopt);
    host.QueueOpenFile("/data/第1期.mdb");
    EXPECT_FALSE(host.ShowOpen({"開く", "*.mdb|*.mdb", "", ""}).has_value());
    EXPECT_EQ(host.ShowOpen({}).value(), "/data/第1期.mdb");
    EXPECT_THROW(host.ShowOpen({}), ScriptedHostError);
    EXPECT_THROW(host.printer(), ScriptedHostError);

    host.SetNow({{2025, 3, 31}, 23, 59, 58});
    EXPECT_EQ(host.Now().date.month, 3);
}

}  // namespace
}  // namespace zorv
