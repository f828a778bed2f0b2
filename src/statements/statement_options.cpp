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
