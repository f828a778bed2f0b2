#pragma once
// The year-update window: makes the next period's file from the period file it loaded, with
// the balances rolled over, and then works on the new file.
#include <memory>
#include <string>

#include "closing/year_update.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"

namespace zorv {

class Form37 : public Window {
  public:
    static constexpr const char* kTitle = "年次更新";
    static constexpr const char* kQuestion = "会計システムの年次更新を行います　よろしいですか？";
    static constexpr const char* kQuestionTitle = "会計年次更新";
    static constexpr const char* kDone = "年次更新処理は終了しました";

    explicit Form37(WindowContext& context);

    void Form_Load() override;
    // The period file the window loaded (also after a run, which moves its connection on).
    std::string WorkingFile() const override { return loadedPath_; }
    // 0 年度更新: RunYearUpdate; 1 終了.
    void Command1_Click(int Index);
    // After a confirmation, the next period's file of the file this window loaded; this
    // window's own connection then moves to the new file.
    void RunYearUpdate();

    // The period file the window loaded: the file the year update copies and numbers from.
    const std::string& LoadedPath() const { return loadedPath_; }
    // The database the window works on now (the new file after a completed run).
    const std::shared_ptr<Database>& database() const { return db_; }
    // The totals pass and the checkpoints the run uses (tests make a step fail).
    YearUpdateOptions& options() { return options_; }

    ControlArray<Label> Label1{*this, "Label1"};
    ControlArray<Label> Label2{*this, "Label2"};
    ControlArray<CommandButton> Command1{*this, "Command1"};

  private:
    void ShowRefusal(const std::string& text);

    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_;  // 会計設定
    std::string loadedPath_;
    YearUpdateOptions options_;
};

}  // namespace zorv
