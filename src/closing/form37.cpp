/*
 * Builds the year-update window: the constructor lays out labels and two buttons, and Form_Load
 * opens the window's database and its 会計設定 recordset and records the loaded path. Button 0 plans
 * the update from that path, asks for confirmation, and builds the next period's file. It then
 * moves this window's connection, and the shared database, onto the new file. Finally it refreshes
 * the menu's file list and reports the result. Any refusal is shown as a message and stops the
 * run; loadedPath_ itself never changes after Form_Load.
 */
#include "closing/form37.h"

#include <filesystem>

#include "platform/db/db_error.h"
#include "shell/database_file.h"
#include "shell/form1.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form37", Form37);

namespace {

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kMadeAt = "作成したファイル：";
constexpr const char* kBanksByCode =
    "次の口座は金融機関台帳に銀行名または支店名がないため、コードのまま期首残高を繰り越しました：";

// True when the file at `path` lies in `folder`.
bool SameFolder(const std::string& folder, const std::string& path) {
    std::error_code ec;
    // equivalent reports false on any error, such as a missing folder, so the caller then adds the
    // full path to the end message.
    return std::filesystem::equivalent(folder, std::filesystem::path(path).parent_path(), ec);
}

}  // namespace

Form37::Form37(WindowContext& context) : Window(context, "Form37") {
    setCaption("ファイルの初期化を行います");
    setWindowState(WindowState::Maximized);
    setDesignSize(15360, 7200);

    Label& title = Label1.Add(0, {360, 360, 9000, 480});
    title.setCaption("財務会計　年度更新処理");
    title.setFont(kFont, 14.25, true);
    title.setForeColor(colors::Blue);
    Label1.Add(1, {360, 1200, 14640, 360})
        .setCaption("年度更新開始で最初にファイルをコピーし、新年度用のファイルを作成します"
                    "　ファイル名はXXXX第XX期　XX次期会計年度");
    Label1.Add(2, {360, 1800, 9000, 360}).setCaption("更新処理を行います");
    for (int i : {1, 2}) Label1[i].setFont(kFont, 12, true);

    struct Step {
        int index, top;
        const char* caption;
    };
    // index is the Label2 slot and top the vertical position, so the slots appear top to bottom in
    // the order 1, 0, 5, 4, 2.
    const Step steps[] = {{1, 2280, "①総勘定科目の残高更新"},
                          {0, 2760, "②会計期間内の仕訳レコード削除"},
                          {5, 3240, "③銀行仕訳レコード削除"},
                          {4, 3720, "④銀行期首残高更新"},
                          {2, 4200, "⑤会計年度及び会計期間の更新"}};
    for (const Step& s : steps) {
        Label& label = Label2.Add(s.index, {360, s.top, 9000, 360});
        label.setCaption(s.caption);
        label.setFont(kFont, 12);
    }

    Command1.Add(0, {600, 5040, 1815, 735}).setCaption("年度更新");
    Command1.Add(1, {2640, 5040, 1815, 735}).setCaption("終了");
    Command1.OnClick(&Form37::Command1_Click);
}

void Form37::Form_Load() {
    try {
        db_ = OpenWindowDatabase();
        loadedPath_ = db_->path();
        settings_ = db_->OpenRecordset("会計設定", RecordsetType::Dynaset);
        o::SetFormCaption(*this, *settings_, kTitle);
    } catch (const DbError& e) {
        MsgBox(e.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
        // Without a database the window would have nothing to work on, so it closes.
        Unload();
    }
}

void Form37::Command1_Click(int Index) {
    // Only indexes 0 and 1 act; any other index does nothing.
    if (Index == 0) RunYearUpdate();
    if (Index == 1) Unload();
}

void Form37::ShowRefusal(const std::string& text) {
    MsgBox(text, MsgButtons::Ok, kQuestionTitle, MsgIcon::Exclamation);
}

void Form37::RunYearUpdate() {
    YearUpdatePlan plan;
    try {
        // Planning runs before the question, so a refused update never asks for confirmation.
        plan = PlanYearUpdate(loadedPath_);
    } catch (const YearUpdateError& e) {
        ShowRefusal(e.what());
        return;
    } catch (const DbError& e) {
        ShowRefusal(e.what());
        return;
    }
    if (MsgBox(kQuestion, MsgButtons::YesNo, kQuestionTitle) != MsgResult::Yes) return;
    YearUpdateOutcome outcome;
    try {
        outcome = BuildNextPeriodFile(plan, options_);
    } catch (const YearUpdateError& e) {
        ShowRefusal(e.what());
        return;
    }

    // This window now works on the new file; the other windows keep their own databases.
    settings_.reset();
    db_.reset();
    SharedState& state = Shared();
    state.SharedWorkspace = DefaultWorkspace();
    try {
        db_ = state.SharedWorkspace->OpenDatabase(plan.targetPath);
        state.SharedDatabase = db_;
        settings_ = db_->OpenRecordset("会計設定", RecordsetType::Dynaset);
    } catch (const DbError& e) {
        // The new file already exists at this point, so the run still goes on to the menu refresh
        // and the end message.
        ShowRefusal(e.what());
    }
    // The menu lists its folder again: the new file is among them when it is the folder of the
    // file updated; otherwise the end message says where the new file is.
    if (auto* menu = dynamic_cast<Form1*>(windows().Find("Form1"))) menu->ListPeriodFiles();
    std::string done = kDone;
    // For example, if the listing folder is /data and the target is /data/X第3期, no path is added;
    // a target in /other gets its path appended.
    if (!SameFolder(o::ListingFolder(state.DataFolder), plan.targetPath))
        done += "\n" + std::string(kMadeAt) + plan.targetPath;
    // These are the accounts whose 期首残高 was carried by bank and branch code, one line each.
    if (!outcome.bankAccountsByCode.empty()) {
        done += "\n\n" + std::string(kBanksByCode);
        for (const std::string& account : outcome.bankAccountsByCode) done += "\n" + account;
    }
    MsgBox(done, MsgButtons::Ok);
}

}  // namespace zorv
