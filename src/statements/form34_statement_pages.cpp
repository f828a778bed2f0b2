// The layout of the closing window's statement tabs (1 to 8): titles, period texts, units,
// column headings, the statement lists and totals, and the print, option and CSV controls.
// The statements' own routines fill them.
#include "closing/form34.h"
#include "shell/window_look.h"

namespace zorv {

namespace {

// Tab numbers handed to SetContainer through on(); the shift at the end of PlaceStatementPages
// moves every control placed here on tab 1 or later.
enum Page {
    kTrialBalancePage = 1,
    kClosingReportPage = 2,
    kIncomeStatementPage = 3,
    kBalanceSheetPage = 4,
    kSgaPage = 5,
    kManufacturingPage = 6,
    kPrintPage = 8,
};

// The space under the tab row: what stands on a page starts this far down.
constexpr int kTop = 300;

const Font kTitleFont{"ＭＳ Ｐゴシック", 12, false};
const Font kPeriodFont{"ＭＳ Ｐゴシック", 9.75, false};

// A fixed-pitch font keeps the columns within each line of a statement list under one another.
void StyleStatementList(ListBox& list) {
    list.setFont("ＭＳ ゴシック", 9);
    list.setBackColor(colors::ButtonFace);
}

}  // namespace

void Form34::PlaceStatementPages() {
    // on() hangs a control on a tab page and returns it, so Move can follow in the same
    // expression; in() does the same for a frame, whose children keep positions relative to it.
    auto on = [this](Control& c, int page) -> Control& {
        c.SetContainer(SSTab1, page);
        return c;
    };
    auto in = [](Control& c, Control& frame) -> Control& {
        c.SetContainer(frame);
        return c;
    };
    // A statement's title, period text and unit over its list.
    auto header = [&](Label& title, const char* caption, int periodIndex, Label* unit, int page, int left) {
        // The period text starts 3000 to the right of the title and the unit 7920; with left 360
        // they land at 3360 and 8280.
        on(title, page).Move(left, 240, 2895, 330);
        title.setCaption(caption);
        title.setFont(kTitleFont);
        // Label4 is indexed by periodIndex: 0 trial balance, 1 balance sheet, 2 income statement,
        // 3 SG&A, 4 manufacturing.
        on(Label4.Add(periodIndex), page).Move(left + 3000, 285, 4815, 255);
        Label4[periodIndex].setFont(kPeriodFont);
        if (unit) {
            on(*unit, page).Move(left + 7920, 285, 1575, 255);
            unit->setFont(kPeriodFont);
        }
    };

    // Tab 1: the trial balance.
    header(Label8.Add(2), "合計残高試算表", 0, &Label9.Add(0), kTrialBalancePage, 480);
    // Only the trial balance, SG&A and manufacturing units get a caption here; the income
    // statement's and balance sheet's unit labels are left without one.
    Label9[0].setCaption("（単位：円）");
    struct Heading {
        int index;
        const char* caption;
        Geometry place;
    };
    // Two heading rows: 借方 and 貸方 span their 残高 and 合計 columns, which sit 240 below, and 勘定科目 is
    // 495 tall so it covers both rows; the debit side is 残高, 合計 and the credit side mirrors it as
    // 合計, 残高.
    static const Heading kTrialHeadings[] = {
        {0, "借方", {360, 600, 3135, 255}},   {1, "残高", {360, 840, 1575, 255}},
        {2, "合計", {1920, 840, 1575, 255}},  {3, "勘定科目", {3480, 600, 1935, 495}},
        {4, "貸方", {5400, 600, 3135, 255}},  {5, "合計", {5400, 840, 1575, 255}},
        {6, "残高", {6960, 840, 1575, 255}},
    };
    // on() returns a Control&, so it is cast back to Label for StyleColumnHeading.
    for (const Heading& h : kTrialHeadings) StyleColumnHeading(static_cast<Label&>(on(Label6.Add(h.index, h.place), kTrialBalancePage)), h.caption);
    // Wide enough for the whole line beside the vertical scroll bar.
    on(List3, kTrialBalancePage).Move(360, 1080, 8655, 7260);
    StyleStatementList(List3);

    // Tab 2: the closing report with its stored options.
    static const char* kReportParts[] = {"全て選択", "表紙", "貸借対照表", "損益計算書", "販売費及び一般管理費内訳書",
                                         "製造原価報告書（製造業）", "報告文、代表者名"};
    // Frame1 is shared across tabs: 0 here, 1 to 4 the choices below, 5 to 7 on tab 8.
    Frame& statements = Frame1.Add(0, {480, 360, 4335, 4335});
    on(statements, kClosingReportPage);
    statements.setCaption("財務諸表");
    // Seven checks 360 apart, starting at 360, end at 2820, so the layout options below start at
    // 3000.
    for (int i = 0; i < 7; ++i) {
        in(Check2.Add(i, {240, 360 + 360 * i, 3735, 300}), statements);
        Check2[i].setCaption(kReportParts[i]);
    }
    in(Option2.Add(0, {240, 3000, 1335, 300}), statements);
    in(Option2.Add(1, {1680, 3000, 1575, 300}), statements);
    Option2[0].setCaption("表形式");
    Option2[1].setCaption("報告書形式");
    in(Command1.Add(11, {240, 3480, 1215, 495}), statements);
    Command1[11].setCaption("印刷");

    struct Choice {
        ControlArray<OptionButton>& options;
        int frame;
        const char* title;
        const char* captions[2];
        Geometry place;
    };
    const Choice kChoices[] = {
        {Option3, 1, "用紙サイズ", {"Ｂ５サイズ", "Ａ４サイズ"}, {5040, 360, 3255, 1095}},
        {Option9, 2, "年号表記", {"元号", "西暦"}, {5040, 1560, 3255, 735}},
        {Option10, 3, "金額マイナス表記", {"△", "-（マイナス）"}, {5040, 2400, 3255, 735}},
        {Option4, 4, "金額単位", {"円", "百万円"}, {5040, 3240, 3255, 735}},
    };
    // Each choice gets its own frame stacked in the right column, with its two options 1440 apart
    // inside it.
    for (const Choice& c : kChoices) {
        Frame& frame = Frame1.Add(c.frame, c.place);
        on(frame, kClosingReportPage);
        frame.setCaption(c.title);
        for (int k = 0; k < 2; ++k) {
            in(c.options.Add(k, {240 + 1440 * k, 300, 1395, 300}), frame);
            c.options[k].setCaption(c.captions[k]);
        }
    }
    // 枠印刷 sits in the paper-size frame below its options, which is why that frame is 1095 tall and
    // the others 735.
    in(Check4, Frame1[1]).Move(240, 660, 1395, 300);
    Check4.setCaption("枠印刷");

    // Tab 3: the income statement, account layout and report layout.
    header(Label8.Add(0), "損益計算書", 2, &Label9.Add(2), kIncomeStatementPage, 360);
    static const char* kSides[] = {"費　用", "収　益"};
    // The 費用 column starts at 360 and the 収益 column at 4440, each 3975 wide.
    for (int k = 0; k < 2; ++k) {
        const int left = 360 + 4080 * k;
        StyleColumnHeading(static_cast<Label&>(on(Label12.Add(k, {left, 600, 3975, 255}), kIncomeStatementPage)),
                           kSides[k]);
        on(List5.Add(k, {left, 840, 3975, 7500}), kIncomeStatementPage);
        StyleStatementList(List5[k]);
        // Each total box sits under its list, flush with the list's right edge (1800 + 2175 =
        // 3975).
        on(Text3.Add(k, {left + 1800, 8400, 2175, 300}), kIncomeStatementPage);
        Text3[k].setAlignment(Alignment::Right);
    }
    StyleColumnHeading(static_cast<Label&>(on(Label8.Add(4, {8640, 600, 6135, 255}), kIncomeStatementPage)),
                       "報告書様式");
    on(List5.Add(2, {8640, 840, 6135, 7860}), kIncomeStatementPage);
    StyleStatementList(List5[2]);

    // Tab 4: the balance sheet, account layout (three lists) and report layout.
    header(Label8.Add(1), "貸借対照表", 1, &Label9.Add(1), kBalanceSheetPage, 360);
    // Label7 indices do not follow screen order: 0 to 3 are the top headings, 4 to 7 the total
    // captions, 8 and 9 the capital headings halfway down the right column.
    static const Heading kSheetHeadings[] = {
        {0, "資産の部", {360, 600, 3135, 255}},       {2, "金額", {3480, 600, 1335, 255}},
        {1, "負債の部", {5040, 600, 3135, 255}},      {3, "金額", {8160, 600, 1335, 255}},
        {8, "資本の部", {5040, 4920, 3135, 255}},     {9, "金額", {8160, 4920, 1335, 255}},
        {4, "資産合計", {360, 8520, 3135, 300}},       {6, "負債合計", {5040, 4680, 3135, 255}},
        {7, "資本合計", {5040, 8280, 3135, 255}},      {5, "負債、資本合計", {5040, 8520, 3135, 300}},
    };
    for (const Heading& h : kSheetHeadings)
        StyleColumnHeading(static_cast<Label&>(on(Label7.Add(h.index, h.place), kBalanceSheetPage)), h.caption);
    on(List4.Add(0, {360, 840, 4455, 7620}), kBalanceSheetPage);
    // Liabilities end at 4620, just above 負債合計 at 4680; capital starts at 5160 below its heading
    // and ends at 8220, above 資本合計.
    on(List4.Add(1, {5040, 840, 4455, 3780}), kBalanceSheetPage);
    on(List4.Add(2, {5040, 5160, 4455, 3060}), kBalanceSheetPage);
    // Text2 0 to 3 sit beside 資産合計, 負債合計, 資本合計 and 負債、資本合計, the same order as
    // BalanceSheetAccountForm's totals.
    static const Geometry kSheetTotals[] = {
        {3480, 8520, 1335, 300}, {8160, 4680, 1335, 255}, {8160, 8280, 1335, 255}, {8160, 8520, 1335, 300}};
    for (int k = 0; k < 4; ++k) {
        on(Text2.Add(k, kSheetTotals[k]), kBalanceSheetPage);
        Text2[k].setAlignment(Alignment::Right);
    }
    StyleColumnHeading(static_cast<Label&>(on(Label8.Add(5, {9720, 600, 5055, 255}), kBalanceSheetPage)),
                       "報告書様式");
    on(List4.Add(3, {9720, 840, 5055, 7980}), kBalanceSheetPage);
    for (int k = 0; k < 4; ++k) StyleStatementList(List4[k]);

    // Tab 5: the SG&A schedule.
    header(Label8.Add(3), "販売費及び一般管理費内訳書", 3, &Label9.Add(3), kSgaPage, 480);
    Label9[3].setCaption("（単位：円）");
    // Its long title needs more room than the others.
    Label8[3].Move(480, 240, 3735, 330);
    Label4[3].Move(4320, 285, 4815, 255);
    Label9[3].Move(9240, 285, 1575, 255);
    on(List7, kSgaPage).Move(480, 720, 9015, 8340);
    StyleStatementList(List7);

    // Tab 6: the manufacturing cost report.
    header(Label13.Add(0), "製造原価報告書", 4, &Label9.Add(4), kManufacturingPage, 480);
    Label9[4].setCaption("（単位：円）");
    on(List6, kManufacturingPage).Move(480, 720, 9015, 8340);
    StyleStatementList(List6);

    // Tab 8: the single reports, their paper size and the CSV export.
    static const char* kReports[] = {"全て選択",     "決算仕訳",      "合計残高試算表",           "貸借対照表",
                                     "損益計算書",   "製造原価報告書", "販売費及び一般管理費内訳書"};
    // Same geometry as the tab 2 frame, so both selection boxes fill the same spot on their tabs.
    Frame& reports = Frame1.Add(5, {480, 360, 4335, 4335});
    on(reports, kPrintPage);
    reports.setCaption("各種帳票印刷");
    for (int i = 0; i < 7; ++i) {
        in(Check1.Add(i, {240, 360 + 360 * i, 3735, 300}), reports);
        Check1[i].setCaption(kReports[i]);
    }
    in(Option5.Add(0, {240, 3000, 1335, 300}), reports);
    in(Option5.Add(1, {1680, 3000, 1575, 300}), reports);
    Option5[0].setCaption("表形式");
    Option5[1].setCaption("報告書形式");
    in(Command1.Add(6, {240, 3480, 1215, 495}), reports);
    Command1[6].setCaption("印刷");

    Frame& paper = Frame1.Add(6, {5040, 360, 3255, 735});
    on(paper, kPrintPage);
    paper.setCaption("用紙サイズ");
    static const char* kPapers[] = {"B５サイズ", "A４サイズ"};
    for (int k = 0; k < 2; ++k) {
        in(Option6.Add(k, {240 + 1440 * k, 300, 1395, 300}), paper);
        Option6[k].setCaption(kPapers[k]);
    }

    Frame& csv = Frame1.Add(7, {480, 4920, 7815, 1335});
    on(csv, kPrintPage);
    csv.setCaption("CSVファイル作成");
    in(Check3.Add(0, {240, 360, 5175, 300}), csv);
    Check3[0].setCaption("貸借対照表、損益計算書（実績、予算、過去5年）");
    in(Command1.Add(8, {5640, 360, 1935, 495}), csv);
    Command1[8].setCaption("CSVファイル作成");

    // The options as designed, before the refresh shows the stored ones.
    for (ControlArray<OptionButton>* first : {&Option9, &Option10, &Option4, &Option2, &Option5})
        (*first)[0].setValue(true);
    // Paper size starts on A4 in both frames, unlike the other choices, which start on their first
    // option.
    Option3[1].setValue(true);
    Option6[1].setValue(true);

    // The tops above are counted from below the tab row.
    for (Control* c : Controls())
        if (c->Container() == &SSTab1 && c->ContainerPage() >= kTrialBalancePage)
            c->Move(c->Left(), c->Top() + kTop, c->Width(), c->Height());
}

}  // namespace zorv
