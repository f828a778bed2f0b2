#pragma once
// The main menu: the start-up window. It finds the period file to work on (QXDBPATH.txt or the
// open-file dialog), lists the period files of its folder and opens the function windows on
// the selected one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "platform/ui/window.h"

namespace zorv {

class Form1 : public Window {
  public:
    // The menu's caption (the gaps are full-width spaces).
    static constexpr const char* kCaption = "Local　Zorv会計　24.1.1 2024/09/04";

    explicit Form1(WindowContext& context);

    void Form_Load() override;
    // The menu buttons: 1 仕訳入力, 2 現金出納帳他, 3 総勘定元帳, 4 導入初期設定, 5 年度更新,
    // 6 決算処理 open their window on the selected period file; 9 終了 closes the menu.
    void Command2_Click(int Index);
    // The index of the menu button that opens the function window `formName`; -1 for none.
    static int MenuButtonOf(std::string_view formName);
    // The pictures: 0 the printer setup, 1 the choice of another database file.
    void Image2_Click(int Index);

    // Refills List1 with the period files of DataFolder, one line per file, and selects the
    // line of CurrentFileName (else the first).
    void ListPeriodFiles();

    // The file names behind List1's lines, line i showing name i.
    const std::vector<std::string>& PeriodFileNames() const { return fileNames_; }

  private:
    void SetMenuCaption(const std::string& text) { setCaption(text); }
    // One list line: business name (40 bytes), period (8), "yyyy/mm/dd～yyyy/mm/dd " and the
    // file name (40). A file that cannot be read shows only its name.
    std::string PeriodFileLine(const std::string& fileName);

    std::shared_ptr<Workspace> workspace_;
    std::vector<std::string> fileNames_;

    ControlArray<Label> Label1{*this, "Label1"};
    ListBox List1{*this, "List1"};
    Frame Frame1{*this, "Frame1"};
    ControlArray<CommandButton> Command2{*this, "Command2"};
    ControlArray<Label> Label2{*this, "Label2"};
    ControlArray<Image> Image2{*this, "Image2"};
};

}  // namespace zorv
