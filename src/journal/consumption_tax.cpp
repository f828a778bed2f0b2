/*
 * Computes consumption tax in whole units from an amount, a whole-percent rate and a 端数処理 code,
 * and finds the rate in force at a date from the rate recordset. CalcTaxExclusive and
 * CalcTaxInclusive chain three steps: LookupTaxRate reads the rows into a TaxRateTable and picks
 * the rate, ReadRounding takes the code from the settings row, and the Compute functions apply
 * them. Both Compute functions share SignedTax and RoundedQuotient.
 */
#include "journal/consumption_tax.h"

namespace zorv {

namespace {

// numerator / denominator for a non-negative numerator and a positive denominator, rounded by
// the 端数処理 code.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator, std::string_view rounding) {
    if (rounding == kRoundDown) return numerator / denominator;
    // Half up by doubling both sides. 1050/100 gives (2100+100)/200 = 11, and 1049/100 gives
    // 2198/200 = 10.
    if (rounding == kRoundHalfUp) return (2 * numerator + denominator) / (2 * denominator);
    // Ceiling division: 1001/100 gives 1100/100 = 11.
    if (rounding == kRoundUp) return (numerator + denominator - 1) / denominator;
    // An unknown rounding code yields no tax at all.
    return 0;
}

// The tax of amount × rate / denominator, symmetric in the amount's sign.
std::int64_t SignedTax(std::int64_t amount, int rate, std::int64_t denominator, std::string_view rounding) {
    if (rate <= 0 || amount == 0) return 0;
    // The magnitude is rounded and then the sign is put back. So -1050 at 1% with half up gives
    // -11, as 1050 gives 11.
    const std::int64_t magnitude = amount < 0 ? -amount : amount;
    const std::int64_t tax = RoundedQuotient(magnitude * rate, denominator, rounding);
    return amount < 0 ? -tax : tax;
}

}  // namespace

std::int64_t ComputeTaxExclusive(std::int64_t amount, int rate, std::string_view rounding) {
    return SignedTax(amount, rate, 100, rounding);
}

std::int64_t ComputeTaxInclusive(std::int64_t amount, int rate, std::string_view rounding) {
    // The tax contained in a gross amount. 1100 at 10% is 1100×10/110 = 100.
    return SignedTax(amount, rate, 100 + static_cast<std::int64_t>(rate), rounding);
}

TaxRateTable::TaxRateTable(Recordset& rates) {
    if (rates.IsEmpty()) return;
    const int dateField = rates.FieldIndex("日付");
    const int rateField = rates.FieldIndex("税率"), simplifiedField = rates.FieldIndex("簡易税率");
    // The cursor of `rates` is moved by this walk and is left past the last row.
    for (rates.MoveFirst(); !rates.Eof(); rates.MoveNext())
        rows_.push_back({rates.DateField(dateField), rates.Int(rateField), rates.Int(simplifiedField)});
}

int TaxRateTable::RateOn(const Date& date, bool simplified) const {
    if (date.isNull()) return 0;
    int rate = 0;
    Date latest;
    for (const Row& row : rows_) {
        // Only a row dated earlier than the one kept is skipped. A row of the same date replaces
        // it, so the later of two same-dated rows wins, whatever order the other rows are in.
        if (row.from.isNull() || row.from > date || row.from < latest) continue;
        latest = row.from;
        rate = simplified ? row.simplifiedRate : row.rate;
    }
    return rate;
}

int LookupTaxRate(Recordset& rates, const Date& date, bool taxable, bool simplified) {
    if (!taxable || date.isNull()) return 0;
    // A whole table is read for this single lookup; callers taxing many rows can build one
    // TaxRateTable instead.
    return TaxRateTable(rates).RateOn(date, simplified);
}

std::string ReadRounding(Recordset& settings) {
    // Before the first row or after the last, there is no 端数処理 to read, and the empty code gives
    // no tax.
    if (settings.Bof() || settings.Eof()) return {};
    return settings.Text("端数処理");
}

std::int64_t CalcTaxExclusive(Recordset& rates, Recordset& settings, const Date& date, std::int32_t amount,
                              bool taxable, bool simplified) {
    // A non-taxable account returns before either recordset is touched.
    if (!taxable) return 0;
    return ComputeTaxExclusive(amount, LookupTaxRate(rates, date, taxable, simplified),
                               ReadRounding(settings));
}

std::int64_t CalcTaxInclusive(Recordset& rates, Recordset& settings, const Date& date, std::int32_t amount,
                              bool taxable, bool simplified) {
    if (!taxable) return 0;
    return ComputeTaxInclusive(amount, LookupTaxRate(rates, date, taxable, simplified),
                               ReadRounding(settings));
}

}  // namespace zorv
