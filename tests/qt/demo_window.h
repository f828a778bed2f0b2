#pragma once
// A small window with one control of each kind, on which the front-end tests drive the widgets.
#include "platform/ui/window.h"

namespace zorv {

class DemoForm : public Window {
  public:
    explicit DemoForm(WindowContext& context);

    void Form_Load() override;
    void Command1_Click(int Index);
    void Text8_LostFocus(int Index);
    void List2_Click();
    void Option8_Click(int Index);
    void SSTab1_Click();

    Label Label6{*this, "Label6"};
    ControlArray<Label> Label2{*this, "Label2"};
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
    Label Label7{*this, "Label7"};
    Image Image1{*this, "Image1"};
    Line Line1{*this, "Line1"};
};

}  // namespace zorv
