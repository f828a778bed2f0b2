#pragma once
// The depreciation routines of the shared module `o`: this period's charge of one fixed asset
// by 定額法 (straight-line), 定率法 (declining balance) or 一括償却 (lump-sum). Assets acquired
// before 2007-04-01 follow the old rules, later ones the new rules.
//
// Both routines take the same arguments: the current fiscal period, the method text, the
// acquisition date and price, the rate in percent (20.00 is 20 %), the book value at the start
// of the period, the useful life in years and the guarantee rate (保証率) in percent. Each call
// that gets past its first test leaves a book value in Shared().RemainingBookValue, which the
// fixed-asset register reads right after the call.
//
// Charges are whole yen. Only the fiscal year of acquisition takes a share of its months. No
// charge takes a book value below 1 yen: the last year's charge leaves exactly 1 yen. Under the
// new rules 定率法 switches, from the first year whose charge (book value × rate) falls below
// the guarantee amount (price × guarantee rate), to that year's opening book value × the
// revised rate, the same every year after. Under the old rules the charges stop at 95 % of the
// price; from the year after (in a fiscal year starting on or after 2007-04-01) the remaining
// 5 % less 1 yen is charged in five equal whole-yen parts, the fifth taking what is left.
// 一括償却 charges equal whole-yen parts of the price for the useful life, the last year taking
// what is left, so that the charges add up to the price.
#include <cstdint>
#include <string>

#include "platform/text/datetime.h"

namespace zorv::o {

// This period's charge from the book value at the start of the period that the user entered.
// Leaves the value that remains after the charge (value − charge).
// A book value of 1 yen or less gives 0 and leaves the remaining value as it was.
double CalcDepreciationThisPeriod(const Date& periodStart, const Date& periodEnd, const std::string& method,
                                  const Date& acquired, std::int32_t price, double ratePercent, double bookValue,
                                  std::int16_t usefulLife, double guaranteePercent);

// This period's charge found by walking the asset's fiscal years from its acquisition. Leaves
// the book value at the start of the current period. The book value argument only decides the
// first test (1 yen or less gives 0 and leaves the remaining value as it was).
double CalcDepreciationSinceAcquisition(const Date& periodStart, const Date& periodEnd, const std::string& method,
                                        const Date& acquired, std::int32_t price, double ratePercent,
                                        double bookValue, std::int16_t usefulLife, double guaranteePercent);

// The revised rate (改定償却率) that goes with a declining-balance rate, both as fractions:
// 1/(k − 1) rounded up to three decimals, where k is 1/rate rounded up (0.200 → 0.250,
// 0.400 → 0.500, 0.250 → 0.334). A rate of 0 or less gives 0; a rate of one half or more gives 1.
double RevisedDepreciationRate(double rate);

// Whether the walk from the acquisition cannot serve a 定率法 asset: one acquired before
// 2012-04-01 in a fiscal year (the current period moved by whole years) that runs past that day,
// so that its rate changed within the year of acquisition.
bool RateChangesInYearOfAcquisition(const Date& periodStart, const Date& periodEnd, const std::string& method,
                                    const Date& acquired);

}  // namespace zorv::o
