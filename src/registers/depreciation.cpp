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
    double price = 0;
    double rate = 0;             // fraction
    double guaranteeAmount = 0;  // price × guarantee rate
    int usefulLife = 0;
    int firstYearMonths = 12;    // months held in the fiscal year of acquisition
    int lastYearMonths = 12;     // months held in the fiscal year in which the life ends
    int yearsAfterAcquisition = 0;  // fiscal years after the year of acquisition, the current one included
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
    asset.lastYearMonths = 12 - months % 12;
    asset.firstYearMonths = months % 12 == 0 ? 12 : months % 12;
    asset.yearsAfterAcquisition = (months - asset.firstYearMonths) / 12;
    return asset;
}

// The fiscal year `back` years before the current one.
FiscalYear YearBefore(const FiscalYear& current, int back) {
    return {ShiftYears(current.start, -back), ShiftYears(current.end, -back)};
}

double WholeYen(double value) { return std::nearbyint(value); }  // halves to the even yen

// One fiscal year's charge from the book value at its start. `revisedBase` is the opening book
// value of the year in which new-rule 定率法 switched to the revised rate, once it has.
double YearCharge(const Asset& asset, const FiscalYear& year, double bookValue, std::optional<double>& revisedBase) {
    const bool acquiredInYear = year.Contains(asset.acquired);
    const bool lifeEndsInYear = year.Contains(ShiftYears(asset.acquired, asset.usefulLife));
    double charge = 0;
    if (asset.method == Method::StraightLine) {
        const double fullYear = asset.newRules ? asset.rate * asset.price : asset.price * 0.9 * asset.rate;
        charge = fullYear;
        if (acquiredInYear) charge = fullYear * asset.firstYearMonths / 12.0;
        if (asset.newRules && lifeEndsInYear) charge = fullYear * asset.lastYearMonths / 12.0;
    } else {
        if (asset.newRules && !revisedBase && bookValue * asset.rate < asset.guaranteeAmount) revisedBase = bookValue;
        charge = revisedBase ? *revisedBase * RevisedDepreciationRate(asset.rate) : bookValue * asset.rate;
        if (acquiredInYear) charge = charge * asset.firstYearMonths / 12.0;
    }
    return std::clamp(WholeYen(charge), 0.0, std::max(0.0, bookValue - 1));
}

// The walk from the acquisition up to the start of the current fiscal year: the book value
// there and, for new-rule 定率法, the switch to the revised rate if it came before.
struct WalkResult {
    double bookValue = 0;
    std::optional<double> revisedBase;
};

WalkResult WalkToCurrentYear(const Asset& asset, const FiscalYear& current) {
    WalkResult walk;
    walk.bookValue = asset.price;
    for (int back = asset.yearsAfterAcquisition; back > 0; --back) {
        walk.bookValue -= YearCharge(asset, YearBefore(current, back), walk.bookValue, walk.revisedBase);
    }
    return walk;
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
    if (method == Method::LumpSum) {
        // Equal shares in the year of acquisition and the years after it, for the useful life.
        return asset.yearsAfterAcquisition < usefulLife ? static_cast<double>(price) / usefulLife : 0.0;
    }
    const FiscalYear current{periodStart, periodEnd};
    WalkResult walk = WalkToCurrentYear(asset, current);
    if (routine == Routine::SinceAcquisition) {
        remaining = walk.bookValue;
        return YearCharge(asset, current, walk.bookValue, walk.revisedBase);
    }
    const double charge = YearCharge(asset, current, bookValue, walk.revisedBase);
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
