#include "journal/consumption_tax.h"

namespace zorv {

namespace {

// numerator / denominator for a non-negative numerator and a positive denominator, rounded by
// the 端数処理 code.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator, std::string_view rounding) {
    if (rounding == kRoundDown) return numerator / denominator;
    if (rounding == kRoundHalfUp) return (2 * numerator + denominator) / (2 * denominator);
    if (rounding == kRoundUp) return (numerator + denominator - 1) / denominator;
    return 0;
}

// The tax of amount × rate / denominator, symmetric in the amount's sign.
std::int64_t SignedTax(std::int64_t amount, int rate, std::int64_t denominator, std::string_view rounding) {
    if (rate <= 0 || amount == 0) return 0;
    const std::int64_t magnitude = amount < 0 ? -amount : amount;
    const std::int64_t tax = RoundedQuotient(magnitude * rate, denominator, rounding);
    return amount < 0 ? -tax : tax;
}

}  // namespace

std::int64_t ComputeTaxExclusive(std::int64_t amount, int rate, std::string_view rounding) {
    return SignedTax(amount, rate, 100, rounding);
}

std::int64_t ComputeTaxInclusive(std::int64_t amount, int rate, std::string_view rounding) {
    return SignedTax(amount, rate, 100 + static_cast<std::int64_t>(rate), rounding);
}

int LookupTaxRate(Recordset& rates, const Date& date, bool taxable, bool simplified) {
    if (!taxable || date.isNull() || rates.IsEmpty()) return 0;
    const int dateField = rates.FieldIndex("日付");
    const int rateField = rates.FieldIndex(simplified ? "簡易税率" : "税率");
    int rate = 0;
    Date latest;
    for (rates.MoveFirst(); !rates.Eof(); rates.MoveNext()) {
        const Date from = rates.DateField(dateField);
        if (from.isNull() || from > date || from < latest) continue;
        latest = from;
        rate = rates.Int(rateField);
    }
    return rate;
}

std::string ReadRounding(Recordset& settings) {
    if (settings.Bof() || settings.Eof()) return {};
    return settings.Text("端数処理");
}

std::int64_t CalcTaxExclusive(Recordset& rates, Recordset& settings, const Date& date, std::int32_t amount,
                              bool taxable, bool simplified) {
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
