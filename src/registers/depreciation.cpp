#include "registers/depreciation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "shell/shared_state.h"

namespace zorv::o {
namespace {

// Assets acquired on or after this day follow the new rules.
constexpr Date kNewRulesFrom{2007, 4, 1};
// Declining-balance rates changed for assets acquired on or after this day.
constexpr Date kRevisedRatesFrom{2012, 4, 1};
// Rounding of a computed fraction that should have come out whole (1/0.2 may be 4.999…).
constexpr double kEpsilon = 1e-9;

enum class Method { StraightLine, DecliningBalance, LumpSum, Unknown };

Method ParseMethod(const std::string& text) {
    if (text == "定額法") return Method::StraightLine;
    if (text == "定率法") return Method::DecliningBalance;
    if (text == "一括償却") return Method::LumpSum;
    return Method::Unknown;
}

// `date` moved by whole years, same month and day; a day the month lacks (29 February), and
// the last day of a month, become the last day of that month.
Date ShiftYears(const Date& date, int years) {
    Date shifted{date.year + years, date.month, date.day};
    const int days = DaysOfMonth(shifted.year, shifted.month);
    if (shifted.day > days || date.day == DaysOfMonth(date.year, date.month)) shifted.day = days;
    return shifted;
}

struct FiscalYear {
    Date start;
    Date end;
    bool Contains(const Date& date) const { return start <= date && date <= end; }
};

struct Asset {
    Method method = Method::Unknown;
    bool newRules = true;
    Date acquired;
    std::int32_t price = 0;
    double rate = 0;             // fraction
    double guaranteeAmount = 0;  // price × guarantee rate
    int usefulLife = 0;
    int firstYearMonths = 12;    // months held in the fiscal year of acquisition
    int yearsAfterAcquisition = 0;  // fiscal years after the year of acquisition, the current one included
    // Old rules: the book value below which the charges stop (5 % of the price, in whole yen),
    // and the yearly part of the five-year remainder that follows (that 5 % less 1 yen, in fifths).
    double oldRulesFloor = 0;
    double remainderPart = 0;
};

// The months from the acquisition month through the month of the period end, both counted,
// split into the first year's months and the whole years after it.
Asset MakeAsset(const Date& periodEnd, Method method, const Date& acquired, std::int32_t price, double ratePercent,
                std::int16_t usefulLife, double guaranteePercent) {
    Asset asset;
    asset.method = method;
    asset.newRules = !(acquired < kNewRulesFrom);
    asset.acquired = acquired;
    asset.price = price;
    asset.rate = ratePercent / 100.0;
    asset.guaranteeAmount = static_cast<double>(price) * guaranteePercent / 100.0;
    asset.usefulLife = usefulLife;
    const int months = (periodEnd.year * 12 + periodEnd.month) - (acquired.year * 12 + acquired.month) + 1;
    asset.firstYearMonths = months % 12 == 0 ? 12 : months % 12;
    asset.yearsAfterAcquisition = (months - asset.firstYearMonths) / 12;
    const std::int64_t floor = (static_cast<std::int64_t>(price) + 19) / 20;  // 5 %, rounded up
    asset.oldRulesFloor = static_cast<double>(floor);
    asset.remainderPart = static_cast<double>(std::max<std::int64_t>(0, (floor - 1) / 5));
    return asset;
}

// The fiscal year `back` years before the current one.
FiscalYear YearBefore(const FiscalYear& current, int back) {
    return {ShiftYears(current.start, -back), ShiftYears(current.end, -back)};
}

double WholeYen(double value) { return std::nearbyint(value); }  // halves to the even yen

// What the years before carry into a year's charge besides the book value.
struct Progress {
    // New-rule 定率法: the opening book value of the year in which it switched to the revised rate.
    std::optional<double> revisedBase;
    // Old rules: the years of the five-year remainder already charged.
    int remainderYears = 0;
};

// An old-rule asset's charge from the book value at the start of the year: the method's charge
// down to 5 % of the price; from the next year, in a fiscal year starting on or after the day
// the old rules ended, the five-year remainder (the fifth year takes what is left above 1 yen).
double OldRulesCharge(const Asset& asset, const FiscalYear& year, double bookValue, double methodCharge,
                      Progress& progress) {
    if (bookValue > asset.oldRulesFloor) return std::min(methodCharge, bookValue - asset.oldRulesFloor);
    if (year.start < kNewRulesFrom) return 0;
    const int done = progress.remainderYears++;
    return done < 4 ? asset.remainderPart : bookValue - 1;
}

// One fiscal year's charge in whole yen from the book value at its start; never below 0 nor
// below a book value of 1 yen. Only the year of acquisition takes a share of months.
double YearCharge(const Asset& asset, const FiscalYear& year, double bookValue, Progress& progress) {
    const bool acquiredInYear = year.Contains(asset.acquired);
    double charge = 0;
    if (asset.method == Method::StraightLine) {
        const double fullYear = asset.newRules ? asset.rate * asset.price : asset.price * 0.9 * asset.rate;
        charge = acquiredInYear ? fullYear * asset.firstYearMonths / 12.0 : fullYear;
    } else {
        if (asset.newRules && !progress.revisedBase && bookValue * asset.rate < asset.guaranteeAmount)
            progress.revisedBase = bookValue;
        charge = progress.revisedBase ? *progress.revisedBase * RevisedDepreciationRate(asset.rate)
                                      : bookValue * asset.rate;
        if (acquiredInYear) charge = charge * asset.firstYearMonths / 12.0;
    }
    charge = WholeYen(charge);
    if (!asset.newRules) charge = OldRulesCharge(asset, year, bookValue, charge, progress);
    return std::clamp(charge, 0.0, std::max(0.0, bookValue - 1));
}

// The walk from the acquisition up to the start of the current fiscal year: the book value
// there and what the years before carry into the current year's charge.
struct WalkResult {
    double bookValue = 0;
    Progress progress;
};

WalkResult WalkToCurrentYear(const Asset& asset, const FiscalYear& current) {
    WalkResult walk;
    walk.bookValue = asset.price;
    for (int back = asset.yearsAfterAcquisition; back > 0; --back) {
        walk.bookValue -= YearCharge(asset, YearBefore(current, back), walk.bookValue, walk.progress);
    }
    return walk;
}

// 一括償却: equal whole-yen parts of the price in the year of acquisition and the years after it,
// for the useful life; the last year takes what is left, so the parts add up to the price.
double LumpSumCharge(const Asset& asset) {
    const std::int64_t part = asset.price / asset.usefulLife;
    const int year = asset.yearsAfterAcquisition;
    if (year < asset.usefulLife - 1) return static_cast<double>(part);
    if (year == asset.usefulLife - 1) return static_cast<double>(asset.price - part * (asset.usefulLife - 1));
    return 0;
}

enum class Routine { ThisPeriod, SinceAcquisition };

double CalcDepreciation(Routine routine, const Date& periodStart, const Date& periodEnd, const std::string& methodText,
                        const Date& acquired, std::int32_t price, double ratePercent, double bookValue,
                        std::int16_t usefulLife, double guaranteePercent) {
    if (bookValue <= 1) return 0;  // fully written off: the remaining value stays as it was
    double& remaining = Shared().RemainingBookValue;
    remaining = price;
    const Method method = ParseMethod(methodText);
    if (method == Method::Unknown || acquired.isNull() || periodEnd < acquired) return 0;
    if (usefulLife <= 0) {
        remaining = bookValue;
        return 0;
    }
    const Asset asset = MakeAsset(periodEnd, method, acquired, price, ratePercent, usefulLife, guaranteePercent);
    if (method == Method::LumpSum) return LumpSumCharge(asset);
    const FiscalYear current{periodStart, periodEnd};
    WalkResult walk = WalkToCurrentYear(asset, current);
    if (routine == Routine::SinceAcquisition) {
        remaining = walk.bookValue;
        return YearCharge(asset, current, walk.bookValue, walk.progress);
    }
    const double charge = YearCharge(asset, current, bookValue, walk.progress);
    remaining = bookValue - charge;
    return charge;
}

}  // namespace

double RevisedDepreciationRate(double rate) {
    if (rate <= 0) return 0;
    const double k = std::ceil(1.0 / rate - kEpsilon);
    if (k <= 2) return 1.0;
    return std::ceil(1000.0 / (k - 1) - kEpsilon) / 1000.0;
}

double CalcDepreciationThisPeriod(const Date& periodStart, const Date& periodEnd, const std::string& method,
                                  const Date& acquired, std::int32_t price, double ratePercent, double bookValue,
                                  std::int16_t usefulLife, double guaranteePercent) {
    return CalcDepreciation(Routine::ThisPeriod, periodStart, periodEnd, method, acquired, price, ratePercent,
                            bookValue, usefulLife, guaranteePercent);
}

double CalcDepreciationSinceAcquisition(const Date& periodStart, const Date& periodEnd, const std::string& method,
                                        const Date& acquired, std::int32_t price, double ratePercent,
                                        double bookValue, std::int16_t usefulLife, double guaranteePercent) {
    return CalcDepreciation(Routine::SinceAcquisition, periodStart, periodEnd, method, acquired, price, ratePercent,
                            bookValue, usefulLife, guaranteePercent);
}

bool RateChangesInYearOfAcquisition(const Date& periodStart, const Date& periodEnd, const std::string& method,
                                    const Date& acquired) {
    if (ParseMethod(method) != Method::DecliningBalance || acquired.isNull() || !(acquired < kRevisedRatesFrom))
        return false;
    const FiscalYear current{periodStart, periodEnd};
    const int back = periodEnd.year - acquired.year;
    for (int k = back - 1; k <= back + 1; ++k) {
        const FiscalYear year = YearBefore(current, k);
        if (year.Contains(acquired)) return year.Contains(kRevisedRatesFrom) && year.start < kRevisedRatesFrom;
    }
    return false;
}

}  // namespace zorv::o
