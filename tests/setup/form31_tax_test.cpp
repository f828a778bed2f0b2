// The setup window's tab "消費税設定": the four settings stored by their option buttons, the
// rate table rewritten from the screen in one go, the window's tax look-up (the journal
// window's routine), and the industry name column that a new account fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "setup/industry_names.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

class Form31TaxTest : public Form31Fixture {
  protected:
    Form31& Open() {
        Form31& form = Form31Fixture::Open();
        form.SSTab1.UserSelectTab(Form31::kTaxPage);
        return form;
    }
    Form31& OpenForEdit() {
        Form31& form = Open();
        form.Command5[0].UserClick();
        return form;
    }
    // The stored rate table in date order: "yyyy-mm-dd rate simplified" per row.
    std::vector<std::string> StoredRates() {
        std::vector<std::string> rows;
        auto rs = db_->OpenRecordset("Q_消費税率", RecordsetType::Snapshot);
        for (rs->MoveFirst(); !rs->IsEmpty() && !rs->Eof(); rs->MoveNext())
            rows.push_back(rs->Text("日付") + " " + rs->Text("税率") + " " +
                           (rs->IsNull("簡易税率") ? "-" : rs->Text("簡易税率")));
        return rows;
    }
    void EnterRateRow(int i, const std::string& year, const std::string& month, const std::string& day,
                      const std::string& rate, const std::string& simplified) {
        Enter(form_->Combo14[i], year);
        Enter(form_->Combo15[i], month);
        Enter(form_->Combo16[i], day);
        Enter(form_->Text2[i], rate);
        Enter(form_->Text12[i], simplified);
    }
    void SeedRates() {
        db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率")
                        VALUES ('2019-10-01', 10, 8), ('2014-04-01', 8, 6))");
    }
};

TEST_F(Form31TaxTest, EachOptionIsStoredWhenClickedInEditModeOnly) {
    db_->Execute(
        R"(UPDATE "会計設定" SET "申告区分" = '3', "処理方法" = '2', "消費税計算" = 0, "端数処理" = '1')");
    Form31& form = Open();
    // Editing off: the file keeps its code and the window shows it (after saying why).
    form.Option1[1].UserClick();
    EXPECT_TRUE(form.Option1[2].Value());
    EXPECT_EQ(Stored("申告区分"), "3");
    EXPECT_EQ(host_.LastMessage(), kNotInEditMode);

    form.Command5[0].UserClick();
    struct Case {
        ControlArray<OptionButton>& options;
        int index;
        const char* field;
        const char* stored;
    };
    const Case cases[] = {
        {form.Option1, 0, "申告区分", "1"},   {form.Option1, 1, "申告区分", "2"},
        {form.Option1, 2, "申告区分", "3"},   {form.Option2, 0, "処理方法", "1"},
        {form.Option2, 2, "処理方法", "3"},   {form.Option2, 3, "処理方法", "4"},
        {form.Option4, 0, "消費税計算", "1"}, {form.Option4, 1, "消費税計算", "0"},
        {form.Option5, 2, "端数処理", "3"},   {form.Option5, 1, "端数処理", "2"},
        {form.Option5, 0, "端数処理", "1"},
    };
    for (const Case& c : cases) {
        c.options[c.index].UserClick();
        EXPECT_EQ(Stored(c.field), c.stored) << c.field << " " << c.index;
    }
    // Opened again, the window shows what was stored and stores nothing while filling.
    windows_->UnloadAll();
    windows_->Collect();
    Form31& again = Open();
    EXPECT_TRUE(again.Option1[2].Value());
    EXPECT_TRUE(again.Option2[3].Value());
    EXPECT_TRUE(again.Option4[1].Value());
    EXPECT_TRUE(again.Option5[0].Value());
}

TEST_F(Form31TaxTest, TheRateTableIsRewrittenFromTheScreenInDateOrderKeepingSimplifiedRates) {
    SeedRates();
    db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = '3')");
    Form31& form = Open();
    // The stored rows fill the screen in date order, simplified rates included.
    EXPECT_EQ(form.Combo14[0].Text() + form.Text2[0].Text() + "/" + form.Text12[0].Text(), "2014年8/6");
    EXPECT_EQ(form.Combo14[1].Text() + form.Text2[1].Text() + "/" + form.Text12[1].Text(), "2019年10/8");

    form.Command5[0].UserClick();
    // A row dated before the others goes in below them. An empty year ends the list, so a
    // filled row after it would be lost: the update is refused at the empty year.
    EnterRateRow(2, "1997年", "4月", "1日", "5", "");
    EnterRateRow(4, "2030年", "1月", "1日", "12", "10");
    form.Command4[3].UserClick();
    EXPECT_EQ(host_.LastMessage(),
              "4行目の実施年月日または税率が正しくありません。消費税率表は更新していません。");
    EXPECT_EQ(StoredRates(), (std::vector<std::string>{"2014-04-01 8 6", "2019-10-01 10 8"}));
    EnterRateRow(4, "", "", "", "", "");
    host_.ClearRecord();
    form.Command4[3].UserClick();
    EXPECT_EQ(host_.Messages().size(), 0u);
    EXPECT_EQ(StoredRates(),
              (std::vector<std::string>{"1997-04-01 5 -", "2014-04-01 8 6", "2019-10-01 10 8"}));

    // The window's look-up reads the new rows: a rate applies on and after its own date.
    struct Look {
        Date date;
        bool simplified;
        int rate;
    };
    const Look looks[] = {{{1997, 3, 31}, false, 0},  {{1997, 4, 1}, false, 5}, {{2019, 9, 30}, false, 8},
                          {{2019, 10, 1}, false, 10}, {{2019, 10, 1}, true, 8}, {{1998, 1, 1}, true, 0}};
    for (const Look& l : looks)
        EXPECT_EQ(form.LookupTaxRate(l.date, true, l.simplified), l.rate)
            << ToIsoText(l.date) << l.simplified;
    EXPECT_EQ(form.LookupTaxRate({2020, 1, 1}, false, false), 0);
    // 切り上げ is a true ceiling in 64 bits: 100.1 yen of tax is 101, 100.0 is 100.
    EXPECT_EQ(form.CalcTaxExclusive({2020, 1, 1}, 1001, true, false), 101);
    EXPECT_EQ(form.CalcTaxExclusive({2020, 1, 1}, 1000, true, false), 100);
    EXPECT_EQ(form.CalcTaxExclusive({2020, 1, 1}, 2147483647, true, false), 214748365);
    EXPECT_EQ(form.CalcTaxExclusive({2020, 1, 1}, 1001, false, false), 0);

    // An empty first year above the other rows is refused: the rates and the look-ups stay.
    Enter(form.Combo14[0], "");
    form.Command4[3].UserClick();
    EXPECT_EQ(host_.LastMessage(),
              "1行目の実施年月日または税率が正しくありません。消費税率表は更新していません。");
    EXPECT_EQ(StoredRates().size(), 3u);
    EXPECT_EQ(form.LookupTaxRate({2020, 1, 1}, true, false), 10);
}

TEST_F(Form31TaxTest, ABadRowRefusesTheWholeUpdateAndTheStoredRatesStay) {
    SeedRates();
    const std::vector<std::string> before = StoredRates();
    struct Case {
        const char* what;
        const char* month;
        const char* day;
        const char* rate;
        const char* simplified;
    };
    const Case cases[] = {
        {"no calendar day", "2月", "30日", "5", ""},
        {"no month", "月", "1日", "5", ""},
        {"empty rate", "4月", "1日", "", ""},
        {"rate not a number", "4月", "1日", "abc", ""},
        {"rate with a fraction", "4月", "1日", "1.5", ""},
        {"rate above 100", "4月", "1日", "120", ""},
        {"bad simplified rate", "4月", "1日", "5", "x"},
    };
    Form31& form = OpenForEdit();
    for (const Case& c : cases) {
        host_.ClearRecord();
        EnterRateRow(2, "1997年", c.month, c.day, c.rate, c.simplified);
        form.Command4[3].UserClick();
        EXPECT_EQ(host_.BeepCount(), 1) << c.what;
        EXPECT_EQ(host_.LastMessage(),
                  "3行目の実施年月日または税率が正しくありません。消費税率表は更新していません。")
            << c.what;
        EXPECT_EQ(StoredRates(), before) << c.what;
    }
    // With editing off the button beeps and says why.
    EnterRateRow(2, "1997年", "4月", "1日", "5", "");
    form.Command5[0].UserClick();
    host_.ClearRecord();
    form.Command4[3].UserClick();
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(host_.LastMessage(), kNotInEditMode);
    EXPECT_EQ(StoredRates(), before);
}

TEST_F(Form31TaxTest, ANewAccountsNameGoesIntoTheColumnOfTheCompanysIndustry) {
    struct Case {
        Value industry;
        const char* column;  // nullptr: no column written
    };
    const Case cases[] = {{Value(0), "標準勘定科目名"}, {Value(2), "製造業勘定科目名"},
                          {Value(6), "農業勘定科目名"}, {Value(7), nullptr},
                          {Value(-1), nullptr},         {Value(), nullptr}};
    int code = 900;
    for (const Case& c : cases) {
        auto chart = db_->OpenRecordset("Q_勘定科目コード表");
        chart->AddNew();
        chart->SetField("勘定科目コード", std::to_string(code));
        chart->SetField("勘定科目名", "新科目");
        SetIndustryName(*chart, c.industry, "新科目");
        chart->Update();
        for (const IndustryColumns& columns : kIndustryColumns) {
            const Value stored = db_->QueryValue("SELECT \"" + std::string(columns.nameColumn) +
                                                     "\" FROM \"T_勘定科目\" WHERE \"勘定科目コード\" = ?",
                                                 {std::to_string(code)});
            const bool expected = c.column && std::string(c.column) == columns.nameColumn;
            EXPECT_EQ(stored.IsNull() ? "(null)" : stored.Text(), expected ? "新科目" : "(null)")
                << c.industry.Text() << " " << columns.nameColumn;
        }
        ++code;
    }
}

}  // namespace
}  // namespace zorv::testing
