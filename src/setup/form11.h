#pragma once
// Form11, the bank and branch master ("金融機関台帳"): the national bank list of a period file,
// banks on the left and branches on the right, each with its edit boxes, use mark and the
// buttons that update, add and delete a row. Only banks and branches marked in use are offered
// to the rest of the program (Q_使用銀行, Q_使用銀行支店).
//
// The window keeps its own connection to the period file it was opened on; it never touches
// SharedDatabase. The setup window opens it with OpenBankMaster, on the setup window's own file.
#include <memory>
#include <optional>
#include <string>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"
#include "shell/entry_snapshot.h"

namespace zorv {

class WindowManager;

// Shows the bank master on `periodFile` (the caller's own period file, not whatever
// CurrentDatabasePath names by now). A bank master open on that file is only brought to the
// front; one open on another file is opened again on this one, after asking when it holds typing
// not yet stored (No keeps it as it is). Returns the window, or nullptr when it could not be
// opened (the failure has been shown).
Window* OpenBankMaster(WindowManager& windows, const std::string& periodFile);

// A code typed into a code box: blanks around it dropped, digits only, at most `width` of them,
// zero-padded to `width`. Nothing for anything else.
std::optional<std::string> PaddedCode(const std::string& text, int width);

class Form11 : public Window {
  public:
    explicit Form11(WindowContext& context);

    void Form_Load() override;
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }
    // A bank or branch row whose boxes differ from the row last picked, or from the emptied boxes.
    bool HoldsUnstoredTyping() const override { return bankRow_.Changed() || branchRow_.Changed(); }
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index);  // banks: 0 "更新", 1 "銀行追加", 2 "削除", 9 "終了"
    void Command2_Click(int Index);  // branches: 0 "更新", 1 "支店追加", 2 "削除"
    void FillBankMasterList();
    void FillBranchMasterList();
    void List1_Click();
    void List2_Click();
    void Text1_GotFocus(int Index);
    void Text2_GotFocus(int Index);

    // The period file the window works on.
    const std::string& DatabasePath() const { return db_->path(); }

    // The controls (public: the tests and the front end reach them by name as well).
    ControlArray<Label> Label3{*this, "Label3"};
    ControlArray<Label> Label1{*this, "Label1"};  // box headings
    ControlArray<Label> Label2{*this, "Label2"};  // help lines above the buttons
    ControlArray<TextBox> Text1{*this, "Text1"};
    ControlArray<TextBox> Text2{*this, "Text2"};
    ControlArray<CheckBox> Check1{*this, "Check1"};
    ControlArray<CommandButton> Command1{*this, "Command1"};
    ControlArray<CommandButton> Command2{*this, "Command2"};
    ListBox List1{*this, "List1"};
    ListBox List2{*this, "List2"};

  private:
    void PlaceControls();
    void UpdateBank();
    void AddBank();
    void DeleteBank();
    void UpdateBranch();
    void AddBranch();
    void DeleteBranch();
    // Moves `master` to the row of `list`'s selected line; false when no line is selected.
    static bool MoveToSelectedRow(Recordset& master, const ListBox& list);
    // A wrong entry: a beep and the focus back on the box.
    void Refuse(TextBox& box);
    // Runs a write of the masters as one transaction; a failure is shown and nothing is written.
    bool Write(const std::function<void()>& body);
    void ReopenBanks();
    void ReopenBranches();
    bool RefuseWhileHeld(const char* field, const std::string& code, const std::string& name, bool outOfUse);
    // How many rows of a master other than the row `rid` hold `value` in `field`.
    std::int64_t CountOthers(const std::string& master, const std::string& field, const std::string& value,
                             std::int64_t rid);

    // The bank row (Text1, Check1(0)) and the branch row (Text2, Check1(1)) as last filled.
    void MarkBankRow();
    void MarkBranchRow();
    EntrySnapshot bankRow_, branchRow_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_;  // 会計設定
    std::unique_ptr<Recordset> banks_;     // Q_銀行コードﾏｽﾀｰ
    std::unique_ptr<Recordset> branches_;  // Q_支店コードﾏｽﾀｰ
};

}  // namespace zorv
