/*
 * Builds the main menu, finds the period file at load and opens function windows on the selected
 * list line. Form_Load takes the stored path or falls back to the dialog; AdoptChosenDatabase then
 * sets DataFolder, and ListPeriodFiles fills List1 and fileNames_ together, so list line i names
 * fileNames_[i]. Command2_Click turns that line into a path in DataFolder, and Image2_Click
 * chooses another file and refills the list.
 */
#include "shell/form1.h"

#include <map>

#include "platform/db/recordset.h"
#include "platform/fs/fs.h"
#include "platform/text/format.h"
#include "shell/database_file.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form1", Form1);

namespace {

// The windows of the menu buttons.
const std::map<int, const char*> kMenuWindows = {
    {1, "Form9"}, {2, "Form14"}, {3, "Form33"}, {4, "Form31"}, {5, "Form37"}, {6, "Form34"},
};

constexpr Color kMenuBackColor = 0xE0E0E0;  // light grey
// At 105 twips per byte, the 40-byte name fills 4200 twips, so 240 + 60 + 4200 puts the period
// column at 4500; the next 8 + 10 + 2 + 11 = 31 bytes (2 for the separator) take 3255 twips, which
// puts the file name column at 7755, as in headingLefts.
constexpr int kNameBytes = 40;
constexpr int kPeriodBytes = 8;
constexpr int kStartBytes = 10;  // "yyyy/mm/dd"
constexpr int kEndBytes = 11;    // "yyyy/mm/dd "
constexpr int kFileNameBytes = 40;
constexpr const char* kPeriodSeparator = "～";

std::string Fit(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

}  // namespace

Form1::Form1(WindowContext& context) : Window(context, "Form1") {
    setDesignSize(15360, 10200);
    setBackColor(kMenuBackColor);

    const char* headings[] = {"事業所名", "会計年度", "DBファイル名"};
    // A byte of the list's fixed-pitch font is 105 twips wide; the text starts 60 twips inside.
    const int headingLefts[] = {240, 4500, 7755};
    const int headingWidths[] = {4260, 3255, 4200};
    for (int i = 1; i <= 3; ++i) {
        Label& heading = Label1.Add(i, {headingLefts[i - 1], 240, headingWidths[i - 1], 300});
        StyleColumnHeading(heading, headings[i - 1]);
        heading.setFont("ＭＳ Ｐゴシック", 9.75);
    }
    List1.Move(240, 540, 12000, 4440);
    List1.setBackColor(colors::White);
    List1.setFont("ＭＳ ゴシック", 9.75);

    Frame1.Move(240, 5220, 6600, 2880);
    Frame1.setCaption("日常処理");
    const char* dailyButtons[] = {"仕訳入力", "現金出納帳他", "総勘定元帳"};
    for (int i = 1; i <= 3; ++i) {
        CommandButton& button = Command2.Add(i, {240, 300 + 840 * (i - 1), 2160, 600});
        button.setCaption(dailyButtons[i - 1]);
        button.SetContainer(Frame1);
    }
    const char* booksLabels[] = {"現金出納帳",       "取引銀行",   "仕入／買掛金勘定",
                                 "売上／売掛金勘定", "取引先仕訳", "帳票印刷"};
    for (int i = 0; i <= 5; ++i) {
        // Indices 0 to 5 form two columns of three: i / 3 picks the column and i % 3 the row, so
        // index 4 sits at left 4620, top 1280.
        Label& label = Label2.Add(i, {2640 + 1980 * (i / 3), 1020 + 260 * (i % 3), 1900, 240});
        label.setCaption(booksLabels[i]);
        label.SetContainer(Frame1);
    }

    // 決算処理 and 導入初期設定, each with what its window offers beside it.
    Command2.Add(6, {7080, 5340, 2160, 600}).setCaption("決算処理");
    const std::pair<int, const char*> closingLabels[] = {{7, "合計残高試算表"},
                                                         {6, "決算仕訳入力"},
                                                         {8, "貸借対照表"},
                                                         {9, "損益計算書"},
                                                         {10, "販売費及び一般管理費内訳書"},
                                                         {11, "製造原価報告書（製造業）"},
                                                         {12, "各種帳票印刷、ＣＳＶファイル作成"}};
    // Rows follow the array's order, not the indices, so label 7 sits above label 6.
    int row = 0;
    for (const auto& [index, caption] : closingLabels)
        Label2.Add(index, {9420, 5340 + 250 * row++, 4200, 240}).setCaption(caption);
    Command2.Add(4, {7080, 7200, 2160, 600}).setCaption("導入初期設定");
    const char* setupLabels[] = {"会社基本情報", "期首残高設定", "消費税設定", "固定資産／リース資産管理",
                                 "定型仕訳入力", "取引先管理",   "帳票印刷"};
    for (int i = 13; i <= 19; ++i)
        Label2.Add(i, {9420, 7200 + 250 * (i - 13), 4200, 240}).setCaption(setupLabels[i - 13]);
    Command2.Add(5, {7080, 9120, 2160, 600}).setCaption("年度更新");
    Command2.Add(9, {9420, 9120, 2160, 600}).setCaption("終了");
    // This runs after all seven buttons exist, so each of them gets the bold font.
    for (auto [index, button] : Command2) button.setFont("ＭＳ Ｐゴシック", 10.5, true);
    for (auto [index, label] : Label2) label.setBackColor(kMenuBackColor);
    Frame1.setBackColor(kMenuBackColor);
    Command2.OnClick(&Form1::Command2_Click);

    // The printer setup and the choice of the database file, under the frame.
    const char* pictures[] = {"images/printer.png", "images/database.png"};
    for (int i = 0; i <= 1; ++i) {
        Image& image = Image2.Add(i, {240 + 960 * i, 8340, 720, 720});
        image.setPicture(pictures[i]);
        image.setStretch(true);
    }
    Image2.OnClick(&Form1::Image2_Click);
}

void Form1::Form_Load() {
    SharedState& state = Shared();
    SetMenuCaption(kCaption);
    workspace_ = DefaultWorkspace();
    // ProgramFolder must be set before the stored path is read, because QXDBPATH.txt is looked up
    // in it.
    state.ProgramFolder = host().CurrentFolder();

    std::string line = o::ReadStoredDatabasePath(state.ProgramFolder).value_or("");
    if (!line.empty()) {
        // A stored path is used when it names an existing file in a usable folder. One that names
        // a file the menu cannot list, the master file among them (stored by an earlier release),
        // is told as the dialog tells it, and a company's file is asked for instead.
        const o::DatabasePathParts parts = o::SplitPath(line);
        const bool found = parts.usable && fs::FileExists(line);
        // UnlistedFileNotice is asked only about a file that exists; a missing file or an unusable
        // path is dropped without a message, and the dialog follows.
        const std::optional<std::string> unlisted = found ? o::UnlistedFileNotice(line) : std::nullopt;
        if (unlisted) host().MsgBox(*unlisted, MsgButtons::Ok, {}, MsgIcon::Exclamation);
        if (found && !unlisted)
            o::SplitDatabasePath(line, state);
        else
            line.clear();
    }
    if (line.empty()) {
        // A cancelled dialog also returns 0, so the empty ChosenDatabasePath check is what stops
        // the load when nothing has been chosen; List1 then stays empty.
        if (o::ChooseDatabaseFile(host(), state) != 0 || state.ChosenDatabasePath.empty()) return;
        o::SplitDatabasePath(state.ChosenDatabasePath, state);
    }
    o::AdoptChosenDatabase(state);
    ListPeriodFiles();
}

void Form1::Command2_Click(int Index) {
    if (Index == 9) {
        Unload();
        return;
    }
    auto window = kMenuWindows.find(Index);
    int line = List1.ListIndex();
    // Nothing happens with no line selected (ListIndex -1) or a line past fileNames_, which keeps
    // fileNames_[line] in range.
    if (window == kMenuWindows.end() || line < 0 || line >= static_cast<int>(fileNames_.size())) return;
    // The window works on the chosen line's file: one open on another file is opened again on it.
    SharedState& state = Shared();
    const std::string name = fileNames_[line];
    const std::string path = o::DataFolderPath(state.DataFolder, name);
    // The lambda holds references to state, name and path, and name and path end with this call,
    // so the lambda must not be kept for later.
    ShowFunctionWindowOn(windows(), window->second, path, Command2[Index].Caption(), [&state, &name, &path] {
        state.CurrentFileName = name;
        state.CurrentDatabasePath = path;
    });
}

// A linear search of kMenuWindows: "Form31" gives 4, and a name not in the map gives -1.
int Form1::MenuButtonOf(std::string_view formName) {
    for (const auto& [index, form] : kMenuWindows)
        if (formName == form) return index;
    return -1;
}

void Form1::Image2_Click(int Index) {
    if (Index == 0) {
        host().ShowPrinter();
        return;
    }
    SharedState& state = Shared();
    // The same test as at load: a refusal (-1) or no choice leaves the list and the current file
    // as they were.
    if (o::ChooseDatabaseFile(host(), state) != 0 || state.ChosenDatabasePath.empty()) return;
    o::SplitDatabasePath(state.ChosenDatabasePath, state);
    o::AdoptChosenDatabase(state);
    ListPeriodFiles();
}

void Form1::ListPeriodFiles() {
    const SharedState& state = Shared();
    // Cleared first, so that a folder with no period file leaves no old names behind an empty
    // List1.
    fileNames_.clear();
    for (std::string& name : fs::ListFolder(o::ListingFolder(state.DataFolder), "*.mdb"))
        if (IsPeriodFileName(name)) fileNames_.push_back(std::move(name));
    List1.Clear();
    if (fileNames_.empty()) return;
    int selected = 0;
    for (int i = 0; i < static_cast<int>(fileNames_.size()); ++i) {
        List1.AddItem(PeriodFileLine(fileNames_[i]));
        if (fileNames_[i] == state.CurrentFileName) selected = i;
    }
    List1.setListIndex(selected);
}

std::string Form1::PeriodFileLine(const std::string& fileName) {
    // Creates the workspace here if Form_Load has not yet set it.
    if (!workspace_) workspace_ = DefaultWorkspace();
    std::optional<PeriodSettings> settings =
        ReadPeriodSettings(*workspace_, o::DataFolderPath(Shared().DataFolder, fileName));
    if (!settings) {
        // An unreadable file gets 40 + 8 + 10 + 2 + 11 = 71 spaces, so its name still lands in the
        // file name column.
        return std::string(kNameBytes + kPeriodBytes + kStartBytes + 2 + kEndBytes, ' ') +
               Fit(fileName, kFileNameBytes);
    }
    // A missing period number leaves "第期" in the period column.
    const std::string period = settings->period ? std::to_string(*settings->period) : "";
    return Fit(settings->businessName, kNameBytes) + Fit("第" + period + "期", kPeriodBytes) +
           Fit(Format(settings->start, "yyyy/mm/dd"), kStartBytes) + kPeriodSeparator +
           Fit(Format(settings->end, "yyyy/mm/dd "), kEndBytes) + Fit(fileName, kFileNameBytes);
}

}  // namespace zorv
