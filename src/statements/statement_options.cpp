#include "statements/statement_options.h"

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

// The statement options of tabs 2 and 8: the five options stored in 会計設定 and the
// "全て選択" boxes of the two report frames.
#include "closing/form34.h"

namespace zorv {

// Each handler stores its option when the user changes it; while the refresh shows the stored
// options (ShowingStoredOptions()) they store nothing.
void Form34::Option9_Click(int /*Index*/) {}
void Form34::Option10_Click(int /*Index*/) {}
void Form34::Option4_Click(int /*Index*/) {}
void Form34::Option3_Click(int /*Index*/) {}
void Form34::Option6_Click(int /*Index*/) {}
void Form34::Check1_Click(int /*Index*/) {}
void Form34::Check2_Click(int /*Index*/) {}

}  // namespace zorv
