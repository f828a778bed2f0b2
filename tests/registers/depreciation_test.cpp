#include "registers/depreciation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "shell/shared_state.h"

namespace zorv {
namespace {

// Fiscal years from 1 April to 31 March, named by the year they start in.
Date YearStart(int year) { return {year, 4, 1}; }
Date YearEnd(int year) { return {year + 1, 3, 31}; }

double Remaining() { return Shared().RemainingBookValue; }

TEST(DepreciationTest, RevisedRateFollowsTheTables) {
    const struct {
        double rate, revised;
    } cases[] = {{0.200, 0.250}, {0.400, 0.500}, {0.250, 0.334}, {0.313, 0.334}, {0.109, 0.112},
                 {0.042, 0.044}, {0.833, 1.000}, {0.500, 1.000}, {0.100, 0.112}, {0.067, 0.072},
                 {0.333, 0.334}, {0.0, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(o::RevisedDepreciationRate(c.rate), c.revised) << c.rate;
}

// The public tables' figures for an asset of 1,000,000 yen acquired on the first day of a fiscal
// year, year by year. The walk from the acquisition finds each year's charge and opening book
// value; the preview from that opening value gives the same charge; the last charge leaves 1 yen
// and a written-off asset is charged nothing.
TEST(DepreciationTest, OracleFiguresYearByYear) {
    const struct {
        const char* method;
        int life;
        double ratePercent, guaranteePercent;
        std::vector<double> charges;
    } cases[] = {
        {"定率法", 10, 20.0, 6.552,
         {200000, 160000, 128000, 102400, 81920, 65536, 65536, 65536, 65536, 65535}},
        {"定率法", 5, 40.0, 10.8, {400000, 240000, 144000, 108000, 107999}},
        {"定額法", 10, 10.0, 0,
         {100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 99999}},
    };
    const int acquiredIn = 2015;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.life));
        double opening = 1000000;
        for (std::size_t i = 0; i <= c.charges.size(); ++i) {
            const int year = acquiredIn + static_cast<int>(i);
            const double expected = i < c.charges.size() ? c.charges[i] : 0;
            SCOPED_TRACE("year " + std::to_string(i + 1));
            EXPECT_EQ(o::CalcDepreciationSinceAcquisition(YearStart(year), YearEnd(year), c.method, {acquiredIn, 4, 1},
                                                          1000000, c.ratePercent, 1000000, c.life, c.guaranteePercent),
                      expected);
            EXPECT_EQ(Remaining(), opening);
            Shared().RemainingBookValue = -7;
            EXPECT_EQ(o::CalcDepreciationThisPeriod(YearStart(year), YearEnd(year), c.method, {acquiredIn, 4, 1},
                                                    1000000, c.ratePercent, opening, c.life, c.guaranteePercent),
                      expected);
            if (opening > 1) {
                EXPECT_EQ(Remaining(), opening - expected);
            } else {
                EXPECT_EQ(Remaining(), -7) << "a written-off asset leaves the remaining value alone";
            }
            opening -= expected;
        }
        EXPECT_EQ(opening, 1);
    }
}

// A mid-year acquisition takes its months' share in the first year and is still written off to
// exactly 1 yen: straight line one fiscal year later than an asset bought on the first day,
// declining balance (its charge fixed after the switch) in as many fiscal years.
TEST(DepreciationTest, MidYearAcquisitionTakesItsMonthsShare) {
    const struct {
        const char* method;
        double ratePercent, guaranteePercent;
        double firstCharge, secondCharge;
        std::size_t lastYear;
        double lastCharge;
    } cases[] = {
        {"定率法", 20.0, 6.552, 100000, 180000, 9, 73727},
        {"定額法", 10.0, 0, 50000, 100000, 10, 49999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        std::vector<double> charges;
        for (int year = 2015; year <= 2027; ++year) {
            charges.push_back(o::CalcDepreciationSinceAcquisition(YearStart(year), YearEnd(year), c.method,
                                                                  {2015, 10, 15}, 1000000, c.ratePercent, 1000000,
                                                                  10, c.guaranteePercent));
        }
        EXPECT_EQ(charges[0], c.firstCharge);
        EXPECT_EQ(charges[1], c.secondCharge);
        EXPECT_EQ(std::accumulate(charges.begin(), charges.end(), 0.0), 999999);
        EXPECT_EQ(charges[c.lastYear], c.lastCharge);
        EXPECT_EQ(charges[c.lastYear + 1], 0);
    }
}

// Assets written off year by year to the yen: the walk from the acquisition gives each year's
// charge and opening book value, the preview from that opening value gives the same charge, the
// charges stop when 1 yen is left and add up to the price less 1 yen. Only the year of
// acquisition takes a months' share; the old rules stop at 95 % of the price and charge the rest
// less 1 yen in five parts from the year after, but not in a year starting before 2007-04-01.
TEST(DepreciationTest, WrittenOffToOneYen) {
    struct YearsCharge {
        int year;
        double charge;
    };
    const struct {
        const char* what;
        const char* method;
        Date acquired;
        std::int32_t price;
        double ratePercent;
        std::int16_t life;
        int lastYear;
        std::vector<YearsCharge> pinned;
    } cases[] = {
        {"straight line bought mid-year, rate × life = 1", "定額法", {2020, 5, 15}, 123456789, 5.0, 20, 2040,
         {{2020, 5658436}, {2021, 6172839}, {2039, 6172839}, {2040, 514411}}},
        {"old straight line", "定額法", {2003, 4, 1}, 1000000, 10.0, 10, 2018,
         {{2003, 90000}, {2012, 90000}, {2013, 50000}, {2014, 9999}, {2017, 9999}, {2018, 10003}}},
        {"old declining balance, at 5 % before the old rules ended", "定率法", {2001, 4, 1}, 1000000, 50.0, 4, 2011,
         {{2001, 500000}, {2004, 62500}, {2005, 12500}, {2006, 0}, {2007, 9999}, {2011, 10003}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double opening = c.price;
        for (int year = c.acquired.year; year <= c.lastYear + 1; ++year) {
            SCOPED_TRACE(year);
            const double charge =
                o::CalcDepreciationSinceAcquisition(YearStart(year), YearEnd(year), c.method, c.acquired, c.price,
                                                    c.ratePercent, c.price, c.life, 0);
            EXPECT_EQ(Remaining(), opening);
            EXPECT_EQ(charge, std::nearbyint(charge)) << "whole yen";
            for (const auto& pinned : c.pinned) {
                if (pinned.year == year) {
                    EXPECT_EQ(charge, pinned.charge);
                }
            }
            if (year > c.lastYear) {
                EXPECT_EQ(charge, 0);
            }
            if (opening > 1) {
                EXPECT_EQ(o::CalcDepreciationThisPeriod(YearStart(year), YearEnd(year), c.method, c.acquired, c.price,
                                                        c.ratePercent, opening, c.life, 0),
                          charge);
                EXPECT_EQ(Remaining(), opening - charge);
            }
            opening -= charge;
        }
        EXPECT_EQ(opening, 1);
    }
}

// 一括償却: whole-yen parts that add up to the price, the last year taking what is left.
TEST(DepreciationTest, LumpSumPartsAddUpToThePrice) {
    const struct {
        std::int32_t price;
        std::int16_t life;
        std::vector<double> charges;
    } cases[] = {
        {100001, 2, {50000, 50001}},
        {100000, 3, {33333, 33333, 33334}},
        {300000, 3, {100000, 100000, 100000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        for (std::size_t i = 0; i <= c.charges.size(); ++i) {
            const int year = 2024 + static_cast<int>(i);
            const double expected = i < c.charges.size() ? c.charges[i] : 0;
            EXPECT_EQ(o::CalcDepreciationSinceAcquisition(YearStart(year), YearEnd(year), "一括償却", {2024, 10, 15},
                                                          c.price, 0, c.price, c.life, 0),
                      expected);
            EXPECT_EQ(Remaining(), c.price);
            EXPECT_EQ(o::CalcDepreciationThisPeriod(YearStart(year), YearEnd(year), "一括償却", {2024, 10, 15},
                                                    c.price, 0, c.price, c.life, 0),
                      expected);
            EXPECT_EQ(Remaining(), c.price);
        }
    }
}

// Worked values of single calls: shares, the old rules, 一括償却, and the cases that give 0.
TEST(DepreciationTest, WorkedValues) {
    enum Routine { ThisPeriod, SinceAcquisition };
    const struct {
        const char* what;
        Routine routine;
        const char* method;
        Date acquired;
        int year;
        std::int32_t price;
        double ratePercent, value;
        std::int16_t life;
        double guaranteePercent;
        double charge, remaining;
    } cases[] = {
        {"straight line, acquired in the period", ThisPeriod, "定額法", {2024, 10, 15}, 2024, 1000000, 20, 1000000, 5, 0,
         100000, 900000},
        {"straight line, life ends in the period: a full year's charge", ThisPeriod, "定額法", {2024, 10, 15}, 2029,
         1000000, 20, 1000000, 5, 0, 200000, 800000},
        {"straight line, last year leaves 1 yen", SinceAcquisition, "定額法", {2024, 10, 15}, 2029, 1000000, 20, 9, 5, 0,
         99999, 100000},
        {"straight line, life ends in a full year", ThisPeriod, "定額法", {2024, 4, 10}, 2029, 1000000, 20, 1000000, 5, 0,
         200000, 800000},
        {"old straight line, stops at 95 % of the price", ThisPeriod, "定額法", {2005, 6, 1}, 2008, 1000000, 10, 90000,
         10, 0, 40000, 50000},
        {"old straight line, never below 5 % of the price", ThisPeriod, "定額法", {2005, 6, 1}, 2008, 1000000, 10,
         80000, 10, 0, 30000, 50000},
        {"old declining balance, first-year share", ThisPeriod, "定率法", {2005, 10, 1}, 2005, 1000000, 20, 500000, 10,
         0, 50000, 450000},
        {"old declining balance, walked", SinceAcquisition, "定率法", {2005, 4, 1}, 2007, 1000000, 20, 9, 10, 0, 128000,
         640000},
        {"lump sum, year of acquisition", ThisPeriod, "一括償却", {2024, 10, 15}, 2024, 300000, 0, 300000, 3, 0, 100000,
         300000},
        {"lump sum, third year", SinceAcquisition, "一括償却", {2024, 10, 15}, 2026, 300000, 0, 300000, 3, 0, 100000,
         300000},
        {"lump sum, after its life", ThisPeriod, "一括償却", {2024, 10, 15}, 2027, 300000, 0, 300000, 3, 0, 0, 300000},
        {"declining balance walked to the third year", SinceAcquisition, "定率法", {2022, 4, 1}, 2024, 1000000, 40, 5, 5,
         10.8, 144000, 360000},
        {"inexact method text", ThisPeriod, "定率", {2024, 4, 1}, 2024, 1000000, 20, 1000000, 5, 0, 0, 1000000},
        {"a life of 0", ThisPeriod, "一括償却", {2024, 4, 1}, 2024, 1000000, 20, 700000, 0, 0, 0, 700000},
        {"a life of 0, walked", SinceAcquisition, "定額法", {2020, 4, 1}, 2024, 1000000, 20, 700000, 0, 0, 0, 700000},
        {"a negative life", ThisPeriod, "定率法", {2020, 4, 1}, 2024, 1000000, 20, 700000, -3, 10, 0, 700000},
        {"acquired after the period", ThisPeriod, "定率法", {2025, 4, 1}, 2024, 1000000, 40, 1000000, 5, 10.8, 0,
         1000000},
        {"acquired after the period, walked", SinceAcquisition, "定額法", {2026, 1, 1}, 2024, 1000000, 20, 1000000, 5,
         0, 0, 1000000},
        {"a book value of 1.5 is computed", ThisPeriod, "定額法", {2020, 4, 1}, 2024, 1000000, 20, 1.5, 5, 0, 0.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double charge =
            c.routine == ThisPeriod
                ? o::CalcDepreciationThisPeriod(YearStart(c.year), YearEnd(c.year), c.method, c.acquired, c.price,
                                                c.ratePercent, c.value, c.life, c.guaranteePercent)
                : o::CalcDepreciationSinceAcquisition(YearStart(c.year), YearEnd(c.year), c.method, c.acquired, c.price,
                                                      c.ratePercent, c.value, c.life, c.guaranteePercent);
        EXPECT_EQ(charge, c.charge);
        EXPECT_EQ(Remaining(), c.remaining);
    }
}

TEST(DepreciationTest, BookValueOfOneYenOrLessLeavesTheRemainingValueAlone) {
    for (double value : {1.0, 0.0, -5.0}) {
        Shared().RemainingBookValue = 4321;
        EXPECT_EQ(o::CalcDepreciationThisPeriod(YearStart(2024), YearEnd(2024), "定額法", {2020, 4, 1}, 1000000, 20,
                                                value, 5, 0),
                  0);
        EXPECT_EQ(o::CalcDepreciationSinceAcquisition(YearStart(2024), YearEnd(2024), "定額法", {2020, 4, 1}, 1000000,
                                                      20, value, 5, 0),
                  0);
        EXPECT_EQ(Remaining(), 4321);
    }
}

}  // namespace
}  // namespace zorv
