#pragma once
// The maintenance window: the printer setup and a position test page. No other window opens it.
#include "platform/ui/window.h"

namespace zorv {

class Form3 : public Window {
  public:
    static constexpr const char* kCaption = "システム保守用";
    // The test page: lines 0 to 66.
    static constexpr int kTestLines = 67;

    explicit Form3(WindowContext& context);

    // 0 プリンタ印刷書式設定: the printer setup; 1 給与・賞与明細書: the position test page;
    // 2 月額算定基礎届: prints nothing. Each ends the print job.
    void Command1_Click(int Index);

  private:
    void PrintPositionTestPage();

    ControlArray<CommandButton> Command1{*this, "Command1"};
};

}  // namespace zorv
