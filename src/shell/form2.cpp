/*
 * Builds the compact menu and opens function windows on the file it loaded. Form_Load opens the
 * window's database and the 会計設定 recordset and fills the two labels, and any DbError closes the
 * window. Command2_Click takes the path from db_, so it does nothing after a failed load.
 */
#include "shell/form2.h"

#include <filesystem>
#include <map>

#include "platform/text/format.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form2", Form2);

namespace {

struct MenuButton {
    int index;
    const char* caption;
    const char* window;
};
constexpr MenuButton kButtons[] = {
    {0, "仕訳入力", "Form9"},  {1, "現金出納帳、取引銀行他", "Form14"}, {2, "総勘定元帳", "Form33"},
    {3, "決算処理", "Form34"}, {4, "導入初期設定", "Form31"},           {5, "年度更新", "Form37"},
};

}  // namespace

Form2::Form2(WindowContext& context) : Window(context, "Form2") {
    setDesignSize(9600, 7800);
    Label3.Add(0, {480, 360, 8640, 600}).setFont("ＭＳ Ｐゴシック", 20, true);
    Label3[0].setForeColor(colors::Blue);
    Label3.Add(2, {480, 1080, 8640, 360}).setFont("ＭＳ Ｐゴシック", 11);
    // index / 3 picks the column and index % 3 the row: index 4 sits at left 4920, top 2700.
    for (const MenuButton& b : kButtons) {
        CommandButton& button =
            Command2.Add(b.index, {480 + 4440 * (b.index / 3), 1800 + 900 * (b.index % 3), 4200, 720});
        button.setCaption(b.caption);
        button.setFont("ＭＳ Ｐゴシック", 12, true);
    }
    Command2.Add(9, {4920, 4680, 4200, 720}).setCaption("終了");
    Command2[9].setFont("ＭＳ Ｐゴシック", 12, true);
    Command2.OnClick(&Form2::Command2_Click);
}

void Form2::Form_Load() {
    try {
        db_ = OpenWindowDatabase();
        settings_ = db_->OpenRecordset("会計設定", RecordsetType::Dynaset);
        o::SetFormCaption(*this, *settings_, kTitle);
        std::string name = settings_->Text("事業所名");
        // An empty 事業所名 falls back to the window title.
        Label3[0].setCaption(name.empty() ? kTitle : name);
        Label3[2].setCaption(" 第" + std::to_string(settings_->Int64("会計年度")) + "期　" + "自" +
                             Format(settings_->DateField("会計期間開始日"), "yyyy年mm月dd日") + "　至" +
                             Format(settings_->DateField("会計期間終了日"), "yyyy年mm月dd日"));
    } catch (const DbError& e) {
        MsgBox(e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
        Unload();
    }
}

void Form2::Command2_Click(int Index) {
    if (Index == 9) {
        Unload();
        return;
    }
    // db_ stays unset when OpenWindowDatabase threw, so the function buttons then do nothing.
    if (!db_) return;
    // The window works on the period this menu shows: one open on another file is opened again
    // on it, as the main menu's buttons do.
    const std::string path = db_->path();
    // Each index appears once in kButtons, so at most one window opens, and an index not in the
    // table opens none.
    for (const MenuButton& b : kButtons) {
        if (b.index != Index) continue;
        ShowFunctionWindowOn(windows(), b.window, path, b.caption, [&path] {
            SharedState& state = Shared();
            state.CurrentDatabasePath = path;
            // CurrentFileName is the last part of the path, for example 本店第3期.mdb.
            state.CurrentFileName = std::filesystem::path(path).filename().string();
        });
    }
}

}  // namespace zorv
