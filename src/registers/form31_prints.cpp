// Form31, tab "帳票印刷": the choice of setup lists and the print button.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "registers/setup_print.h"
#include "setup/form31.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"
#include "shell/edit_mode.h"

namespace zorv {

namespace {

constexpr int kLists = 10;
constexpr const char* kChooseLists =
    "印刷する帳票が選択されていません\n"
    "「帳票印刷」の一覧から、印刷する帳票にチェックを付けてください（「全て選択」ですべてを選べます）";

// Puts a recordset back on the row it stood on (or on its first row when it had none), so that
// a print leaves every register with its current row.
class KeepPosition {
  public:
    explicit KeepPosition(Recordset& rs) : rs_(rs) {
        if (!rs.IsEmpty() && !rs.Bof() && !rs.Eof()) mark_ = rs.GetBookmark();
    }
    ~KeepPosition() {
        try {
            if (mark_)
                rs_.SetBookmark(*mark_);
            else if (!rs_.IsEmpty())
                rs_.MoveFirst();
        } catch (const std::exception&) {
            // A recordset that can no longer be positioned keeps where the print left it.
        }
    }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

  private:
    Recordset& rs_;
    std::optional<Bookmark> mark_;
};

}  // namespace

void Form31::PlacePrintsPage() {
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kPrintsPage);
        return c;
    };
    Label& title = Label10.Add(0, {600, 480, 4800, 360});
    title.setCaption("帳票印刷");
    title.setFont("ＭＳ Ｐゴシック", 12, true);
    title.setForeColor(colors::Blue);
    onPage(title);
    onPage(Check4).Move(600, 960, 2400, 300);
    Check4.setCaption("全て選択");
    Check4.OnClick(&Form31::Check4_Click);
    static const char* kChoices[kLists] = {"会社基本情報、期首残高、銀行、消費税設定",
                                           "定型仕訳一覧表",
                                           "勘定科目一覧表（マスター台帳 ）",
                                           "使用勘定科目一覧表",
                                           "取引先一覧表",
                                           "固定資産台帳",
                                           "リース物件台帳",
                                           "勘定科目（マスター台帳 ）の説明文",
                                           "使用勘定科目説明文",
                                           "業種別勘定科目"};
    for (int i = 0; i < kLists; ++i) {
        onPage(Check1.Add(i, {960, 1440 + 420 * i, 5400, 300}));
        Check1[i].setCaption(kChoices[i]);
    }
    onPage(Command1.Add(6, {960, 5880, 1500, 480}));
    Command1[6].setCaption("印刷");
}

void Form31::Check4_Click() {
    const int value = Check4.Value() == CheckBox::Checked ? CheckBox::Checked : CheckBox::Unchecked;
    for (int k = 0; k < kLists; ++k) Check1[k].setValue(value);
}

void Form31::PrintSetupLists() {
    auto ticked = [this](int k) { return Check1[k].Value() == CheckBox::Checked; };
    // What each box prints from, and why it prints nothing when its table has no row (the
    // settings report always prints).
    struct ListSource {
        Recordset* table;
        const char* empty;
    };
    const ListSource sources[kLists] = {
        {nullptr, ""},
        {templates_.get(), "定型仕訳が登録されていないため、印刷する定型仕訳一覧表がありません"},
        {chart_.get(), "勘定科目が登録されていないため、印刷する勘定科目一覧表（マスター台帳）がありません"},
        {accountsInUse_.get(), "使用する勘定科目がないため、印刷する使用勘定科目一覧表がありません"},
        {customers_.get(), "取引先が登録されていないため、印刷する取引先一覧表がありません"},
        {fixedAssets_.get(), "固定資産が登録されていないため、印刷する固定資産台帳がありません"},
        {leases_.get(), "リース物件が登録されていないため、印刷するリース物件台帳がありません"},
        {chart_.get(), "勘定科目が登録されていないため、印刷する勘定科目（マスター台帳）の説明文がありません"},
        {accountsInUse_.get(), "使用する勘定科目がないため、印刷する使用勘定科目説明文がありません"},
        {chart_.get(), "勘定科目が登録されていないため、印刷する業種別勘定科目がありません"},
    };
    std::vector<ReportChoice> lists;
    for (int k = 0; k < kLists; ++k) {
        const ListSource source = sources[k];
        lists.push_back({ticked(k), [source] {
                             return source.table && source.table->IsEmpty() ? std::string(source.empty)
                                                                             : std::string();
                         }});
    }
    if (!ChoicesReadyToPrint(host(), lists, kChooseLists)) return;
    if (MsgBox("Ａ４用紙に印刷します 準備はよろしいですか？", MsgButtons::YesNo, kTitle) != MsgResult::Yes) return;
    Printer& printer = host().printer();
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    // The lists leave edit mode and every register's current row as they found them. A run
    // that fails part way is abandoned whole: no half job is printed.
    const EditModeKeeper keepEditMode;
    {
        KeepPosition keep[] = {KeepPosition(*companyBanks_), KeepPosition(*taxRates_),  KeepPosition(*chart_),
                               KeepPosition(*accountsInUse_), KeepPosition(*templates_), KeepPosition(*customers_),
                               KeepPosition(*fixedAssets_),  KeepPosition(*leases_)};
        (void)keep;
        const setup_print::ListContext context{printer, settings_->Text("事業所名"), [this] { return Now(); }};
        PrintOrAbandon(host(), printer, [&] {
            if (ticked(0)) setup_print::PrintSettingsReport(context, *settings_, *companyBanks_, *taxRates_);
            if (ticked(1)) setup_print::PrintTemplateList(context, *templates_);
            if (ticked(2)) setup_print::PrintMasterAccountList(context, *chart_);
            if (ticked(3)) setup_print::PrintUsedAccountList(context, *accountsInUse_);
            if (ticked(4)) setup_print::PrintCustomerList(context, *customers_);
            if (ticked(5)) setup_print::PrintFixedAssetRegister(context, *fixedAssets_);
            if (ticked(6)) setup_print::PrintLeaseRegister(context, *leases_);
            if (ticked(7)) setup_print::PrintMasterAccountDescriptions(context, *chart_);
            if (ticked(8)) setup_print::PrintUsedAccountDescriptions(context, *accountsInUse_);
            if (ticked(9)) setup_print::PrintIndustryAccountNames(context, *chart_);
        }, kTitle);
    }
}

}  // namespace zorv
