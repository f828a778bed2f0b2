#pragma once
// The compact menu: the current period file's business name and period, and one button per
// function window. No other window opens it.
#include <memory>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"

namespace zorv {

class Form2 : public Window {
  public:
    static constexpr const char* kTitle = "会計総合メニュー";

    explicit Form2(WindowContext& context);

    // Opens the period file at CurrentDatabasePath as a function window does and shows its
    // settings; a file that cannot be read is reported and the window closes again.
    void Form_Load() override;
    // 0 仕訳入力, 1 現金出納帳、取引銀行他, 2 総勘定元帳, 3 決算処理, 4 導入初期設定, 5 年度更新
    // open their window on this menu's period file, which becomes the current one as a main menu
    // button makes its line's file current; 9 終了.
    void Command2_Click(int Index);
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }

  private:
    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_;

    ControlArray<Label> Label3{*this, "Label3"};
    ControlArray<CommandButton> Command2{*this, "Command2"};
};

}  // namespace zorv
