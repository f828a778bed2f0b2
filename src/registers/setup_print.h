#pragma once
// The setup lists of the setup window's tab "帳票印刷": the settings report, the account lists,
// the two account description lists, the industry account names and the four register lists.
// Each prints into an open print job from the top of a page, with a page header on every page,
// and ends with a page end; a list whose table has no row prints nothing at all. Long lists
// continue on a new page with their header when their line count or the sheet is full.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/text/datetime.h"

namespace zorv::setup_print {

// What every list needs besides its table: the printer, the business name of the page headers
// and the clock (the time in a header is taken when that header is printed).
struct ListContext {
    Printer& printer;
    std::string businessName;
    std::function<DateTime()> now;
};

// The settings report from the settings record, the company's bank accounts and the rate table.
void PrintSettingsReport(const ListContext& context, Recordset& settings, Recordset& companyBanks,
                         Recordset& taxRates);

// The chart with classes, opening balance, side and totals: the master chart (with its in-use
// mark) or the accounts in use.
void PrintMasterAccountList(const ListContext& context, Recordset& chart);
void PrintUsedAccountList(const ListContext& context, Recordset& accountsInUse);
// Code, name and description of each account.
void PrintMasterAccountDescriptions(const ListContext& context, Recordset& chart);
void PrintUsedAccountDescriptions(const ListContext& context, Recordset& accountsInUse);
// The account names of the seven industry sets.
void PrintIndustryAccountNames(const ListContext& context, Recordset& chart);

// A closing day or payment term in the customer list and its print: the number and its unit
// right-aligned in `width` characters; for 0 blanks as wide as such a column, so that the
// columns after it stay in line.
std::string DayColumn(std::int64_t days, const char* unit, int width);

void PrintTemplateList(const ListContext& context, Recordset& templates);
void PrintCustomerList(const ListContext& context, Recordset& customers);
void PrintFixedAssetRegister(const ListContext& context, Recordset& fixedAssets);
void PrintLeaseRegister(const ListContext& context, Recordset& leases);

}  // namespace zorv::setup_print
