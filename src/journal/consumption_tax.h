#pragma once
// Consumption tax: the rate in force at a date (Q_消費税率), and the tax on a tax-exclusive
// amount (外税) or contained in a tax-inclusive amount (内税), rounded by 会計設定.端数処理:
// "1" 切捨て (toward zero), "2" 四捨五入 (half away from zero), "3" 切り上げ (away from zero);
// any other value computes no tax. A negative amount gives the negative of the positive
// amount's tax. Products are formed in 64 bits and the division is exact integer arithmetic.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/text/datetime.h"

namespace zorv {

// The rounding codes of 端数処理.
inline constexpr std::string_view kRoundDown = "1";
inline constexpr std::string_view kRoundHalfUp = "2";
inline constexpr std::string_view kRoundUp = "3";

// Pure computations for a known rate (whole percent). A rate of 0 or below gives 0. The amount
// may be a sum beyond 32 bits (a year's sales).
std::int64_t ComputeTaxExclusive(std::int64_t amount, int rate, std::string_view rounding);
std::int64_t ComputeTaxInclusive(std::int64_t amount, int rate, std::string_view rounding);

// The rate table read once, for a walk that taxes many rows: RateOn gives the rate in force on a
// calendar date, 税率 (or 簡易税率 when simplified) of the latest row of `rates` dated on or
// before the date (of two rows of one date, the later one); an empty rate value counts as 0; 0
// when no row applies, or for no date. The recordset is walked from its first row.
class TaxRateTable {
  public:
    explicit TaxRateTable(Recordset& rates);
    int RateOn(const Date& date, bool simplified) const;

  private:
    struct Row {
        Date from;
        int rate = 0, simplifiedRate = 0;
    };
    std::vector<Row> rows_;
};

// The same for one date: 0 when taxable is false (the table is then not read).
int LookupTaxRate(Recordset& rates, const Date& date, bool taxable, bool simplified);

// 端数処理 of the settings record's current row; "" when the recordset has no current row.
std::string ReadRounding(Recordset& settings);

// The tax routines as the windows call them: the rate from `rates` at the date, the rounding
// read from `settings` at every call.
std::int64_t CalcTaxExclusive(Recordset& rates, Recordset& settings, const Date& date, std::int32_t amount,
                              bool taxable, bool simplified);
std::int64_t CalcTaxInclusive(Recordset& rates, Recordset& settings, const Date& date, std::int32_t amount,
                              bool taxable, bool simplified);

}  // namespace zorv
