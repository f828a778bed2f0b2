#include "statements/statement_options.h"

#include "closing/form34.h"

namespace zorv::statements {

StoredOptions ReadStoredOptions(const Recordset& settings) {
    StoredOptions options;
    if (settings.IsEmpty() || settings.Eof() || settings.Bof()) return options;
    options.eraDates = settings.Bool(kEraDatesField);
    options.triangle = settings.Bool(kTriangleField);
    options.unit = ParseAmountUnit(settings.Text(kUnitField));
    options.statementsB5 = settings.Bool(kStatementsB5Field);
    options.reportsB5 = settings.Bool(kReportsB5Field);
    return options;
}

void StoreOption(Recordset& settings, std::string_view field, const Value& value) {
    settings.Edit();
    try {
        settings.SetField(field, value);
        settings.Update();
    } catch (...) {
        settings.CancelUpdate();
        throw;
    }
}

}  // namespace zorv::statements

// --- The option controls of the closing window's tabs 2 and 8 ---

namespace zorv {

namespace {

// A stored option's pair: member 0 on or off.
bool FirstOn(ControlArray<OptionButton>& pair) {
    return pair.Exists(0) && pair[0].Value();
}

// "全て選択" (member 0) ticks or unticks the six boxes after it.
void SelectAll(ControlArray<CheckBox>& boxes, int index) {
    if (index != 0) return;
    const int value = boxes[0].Value() == CheckBox::Checked ? 1 : 0;
    for (int i = 1; i <= 6; ++i) boxes[i].setValue(value);
}

}  // namespace

// Each handler reads member 0 of its own pair and stores the choice at once; while the refresh
// shows the stored options (ShowingStoredOptions()) they store nothing.
void Form34::Option9_Click(int /*Index*/) {
    if (!ShowingStoredOptions()) statements::StoreOption(Settings(), statements::kEraDatesField, FirstOn(Option9));
}
void Form34::Option10_Click(int /*Index*/) {
    if (!ShowingStoredOptions()) statements::StoreOption(Settings(), statements::kTriangleField, FirstOn(Option10));
}
void Form34::Option4_Click(int /*Index*/) {
    if (!ShowingStoredOptions())
        statements::StoreOption(Settings(), statements::kUnitField, FirstOn(Option4) ? "円" : "百万円");
}
void Form34::Option3_Click(int /*Index*/) {
    if (!ShowingStoredOptions()) statements::StoreOption(Settings(), statements::kStatementsB5Field, FirstOn(Option3));
}
void Form34::Option6_Click(int /*Index*/) {
    if (!ShowingStoredOptions()) statements::StoreOption(Settings(), statements::kReportsB5Field, FirstOn(Option6));
}
void Form34::Check1_Click(int Index) {
    SelectAll(Check1, Index);
}
void Form34::Check2_Click(int Index) {
    SelectAll(Check2, Index);
}

}  // namespace zorv
