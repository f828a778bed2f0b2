// Form31, tab "固定資産／リース資産管理": the fixed-asset register. One row of Q_固定資産台帳
// per asset, with this period's depreciation charge that the closing window posts as it stands.
// The charge is previewed from the opening book value, or found by walking the asset's fiscal
// years from its acquisition, and kept with 更新.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/form9.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "registers/depreciation.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "shell/messages.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

constexpr const char* kNoInput = "データが入力されていません";
constexpr const char* kNoSuchAccount = "勘定科目名が登録されていません";
constexpr const char* kRateChangesInYear =
    "年度途中で償却率が変わるため、計算できません　残存価格を入力して「今期減価償却計算」をしてください";
constexpr const char* kRegisterTitle = "固定資産台帳";
constexpr const char* kDeleteQuestion = "選択された固定資産を削除します　よろしいですか？";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A rate box in percent: digits with grouping commas and a decimal part, or empty for no value.
// False when the text is no number.
bool ReadRateBox(const std::string& text, std::optional<double>& rate) {
    std::string digits = Trimmed(text);
    rate.reset();
    if (digits.empty()) return true;
    std::erase(digits, ',');
    if (digits.find_first_not_of("+-.0123456789") != std::string::npos) return false;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return false;
    rate = value;
    return true;
}

// The number at the start of a box ("5年" gives 5): leading blanks skipped, digits with an
// optional decimal point; 0 when the text starts with no number.
double LeadingValue(const std::string& text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string::npos) return 0;
    std::size_t end = pos;
    bool point = false;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    return end == pos ? 0 : std::strtod(text.substr(pos, end - pos).c_str(), nullptr);
}

// True when a box starts with a minus sign before a number other than 0 ("-5年").
bool StartsNegative(const std::string& text) {
    const std::size_t pos = text.find_first_not_of(' ');
    return pos != std::string::npos && text[pos] == '-' && LeadingValue(text.substr(pos + 1)) != 0;
}

// An amount box: an empty box is 0, otherwise a number within the signed 32-bit range.
std::optional<std::int32_t> ParseAmountBox(const std::string& text) {
    if (Trimmed(text).empty()) return 0;
    return ParseAmountText(text);
}

std::string FormatOrEmpty(const Recordset& rs, int field, std::string_view pattern) {
    if (rs.IsNull(field)) return {};
    const Value v = rs.Field(field);
    if (v.IfReal()) return Format(v.Real(), pattern);
    return Format(v.Int64(), pattern);
}

// One line of the list: the row's columns fitted to their byte widths or right-aligned.
std::string FixedAssetListLine(const Recordset& rs) {
    auto fit = [](std::string text, int width) {
        if (text.empty()) text = " ";
        return o::FitToByteWidth(text, width);
    };
    // A number right-aligned in its column; a longer one widens the column for this line.
    auto right = [&rs](const char* field, std::string_view pattern, int width, const char* suffix = "") {
        const int i = rs.FieldIndex(field);
        return RightAlignWhole(rs.IsNull(i) ? std::string() : FormatOrEmpty(rs, i, pattern) + suffix, width);
    };
    std::string line;
    line += fit(rs.Text("管理番号"), 10) + " ";
    line += fit(rs.Text("名称"), 16) + " ";
    line += right("数量", kWholeNumber, 4) + "    ";
    line += fit(rs.Text("勘定科目名"), 12) + " ";
    line += fit(Format(rs.DateField("取得年月日"), " yyyy/mm/dd"), 18) + "  ";
    line += right("取得価格", kAmount, 14) + " ";
    line += fit(rs.Text("償却方法"), 10);
    line += right("耐用年数", kWholeNumber, 4, "年") + "  \u3000";
    line += right("償却率", "#0.000", 6) + "  ";
    line += right("保証率", "#0.000", 8) + " ";
    line += right("残存価格", "##,###,##0", 10);
    // The charge follows the book value without a blank: a widened charge keeps one before it.
    const std::string charge = right("減価償却費", "##,###,##0", 10);
    line += (charge.front() == ' ' ? "" : " ") + charge + " ";
    line += fit(rs.Text("使用部署名"), 10) + " ";
    line += fit(rs.Text("備考"), 10);
    return line;
}

}  // namespace

// The boxes of the input row, checked and converted.
struct Form31::AssetBoxes {
    std::int32_t quantity = 0;
    std::int32_t price = 0;
    std::int32_t bookValue = 0;
    Date acquired;
    std::int16_t usefulLife = 0;
    std::optional<double> rate;       // empty box: no value
    std::optional<double> guarantee;  // empty box: no value
    std::optional<std::int32_t> charge;
};

void Form31::FillFixedAssetList() {
    List5.Clear();
    Recordset& rs = *fixedAssets_;
    if (rs.IsEmpty()) return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) List5.AddItem(FixedAssetListLine(rs));
}

// Moves the register to the row of the selected list line; false when no line is selected.
bool Form31::MoveToSelectedAsset() {
    Recordset& rs = *fixedAssets_;
    const int line = List5.ListIndex();
    if (rs.IsEmpty() || line < 0) return false;
    rs.MoveFirst();
    for (int i = 0; i < line && !rs.Eof(); ++i) rs.MoveNext();
    return !rs.Eof();
}

void Form31::List5_Click() {
    if (!MoveToSelectedAsset()) return;
    const Recordset& rs = *fixedAssets_;
    auto text = [&rs](const char* field, std::string_view pattern) {
        return FormatOrEmpty(rs, rs.FieldIndex(field), pattern);
    };
    Text4[0].setText(rs.Text("管理番号"));
    Text4[1].setText(rs.Text("名称"));
    Combo6[0].setText(text("数量", kWholeNumber));
    Combo6[1].setText(rs.Text("勘定科目名"));
    const Date acquired = rs.DateField("取得年月日");
    Combo6[2].setText(acquired.isNull() ? "" : Format(acquired, "yyyy") + "年");
    Combo6[3].setText(acquired.isNull() ? "" : Format(acquired, "mm") + "月");
    Combo6[4].setText(acquired.isNull() ? "" : Format(acquired, "dd") + "日");
    Combo6[5].setText(rs.Text("償却方法"));
    Text4[2].setText(text("取得価格", kAmount));
    const std::string life = text("耐用年数", kWholeNumber);
    Combo6[6].setText(life.empty() ? "" : life + "年");
    Combo6[7].setText(text("償却率", "#0.000"));
    Text4[3].setText(text("残存価格", kAmount));
    Text4[4].setText(text("保証率", "#0.000"));
    Text4[5].setText(text("減価償却費", kAmount));
    Combo6[8].setText(rs.Text("使用部署名"));
    Text4[6].setText(rs.Text("備考"));
    MarkStored(EntryRow::FixedAsset);
}

// The checks of the preview, 登録 and 更新: required boxes, numbers, the date, then the
// conversions of the other number boxes. A refusal beeps and says why; a box that holds no
// number, or one its field cannot hold, gets the focus back.
std::optional<Form31::AssetBoxes> Form31::ReadAssetBoxes(AssetAction action) {
    std::vector<std::string> required = {Text4[0].Text(), Text4[1].Text(), Text4[2].Text()};
    for (int i = 0; i <= 5; ++i) required.push_back(Combo6[i].Text());
    if (action == AssetAction::Update) required.push_back(Combo6[6].Text());
    for (const std::string& text : required) {
        if (text.empty()) {
            Beep();
            MsgBox(kNoInput);
            return std::nullopt;
        }
    }
    auto refuse = [this](Control& box, const char* message) {
        Beep();
        MsgBox(message);
        box.SetFocus();
        return std::nullopt;
    };
    AssetBoxes boxes;
    const auto quantity = ParseAmountBox(Combo6[0].Text());
    if (!quantity) return refuse(Combo6[0], kBadNumber);
    const auto price = ParseAmountBox(Text4[2].Text());
    if (!price) return refuse(Text4[2], kBadNumber);
    const auto bookValue = ParseAmountBox(Text4[3].Text());
    if (!bookValue) return refuse(Text4[3], kBadNumber);
    boxes.quantity = *quantity;
    boxes.price = *price;
    boxes.bookValue = *bookValue;

    boxes.acquired = {LeadingNumber(Combo6[2].Text()), LeadingNumber(Combo6[3].Text()),
                      LeadingNumber(Combo6[4].Text())};
    if (!IsEntryDate(boxes.acquired)) {
        Beep();
        MsgBox(kBadDate);
        return std::nullopt;
    }

    const double life = std::nearbyint(LeadingValue(Combo6[6].Text()));
    if (life > INT16_MAX) return refuse(Combo6[6], kBadNumber);
    boxes.usefulLife = static_cast<std::int16_t>(life);
    if (!ReadRateBox(Combo6[7].Text(), boxes.rate)) return refuse(Combo6[7], kBadNumber);
    if (!ReadRateBox(Text4[4].Text(), boxes.guarantee)) return refuse(Text4[4], kBadNumber);
    if (action != AssetAction::Preview && !Trimmed(Text4[5].Text()).empty()) {
        const auto charge = ParseAmountText(Text4[5].Text());
        if (!charge) return refuse(Text4[5], kBadNumber);
        boxes.charge = *charge;
    }
    // The charge is posted as it stands and the book value, the rates and the life carry the
    // asset's figures on, so none of them is kept below 0; the preview only shows what the boxes
    // give.
    if (action != AssetAction::Preview) {
        const struct {
            Control& box;
            const char* heading;
            bool negative;
        } figures[] = {
            {Combo6[0], "数量", boxes.quantity < 0},
            {Text4[2], "取得価格", boxes.price < 0},
            {Combo6[6], "耐用年数", StartsNegative(Combo6[6].Text())},
            {Combo6[7], "償却率", boxes.rate.value_or(0) < 0},
            {Text4[4], "保証率", boxes.guarantee.value_or(0) < 0},
            {Text4[3], "期首残存価格", boxes.bookValue < 0},
            {Text4[5], "減価償却費", boxes.charge.value_or(0) < 0},
        };
        for (const auto& figure : figures) {
            if (RefusedNegativeFigure(figure.box, figure.heading, figure.negative)) return std::nullopt;
        }
    }
    return boxes;
}

bool Form31::RefusedNegativeFigure(Control& box, const char* heading, bool negative) {
    if (!negative) return false;
    Beep();
    MsgBox(std::string(heading) + "にマイナスの数値は入力できません\n0以上の数値を入力してください");
    box.SetFocus();
    return true;
}

bool Form31::RefusedForDepreciationPeriod() {
    // Without sound dates the charge would come out of a year that is not there (0, or a charge
    // for the wrong months), and 更新 would keep it for the depreciation journal.
    const std::optional<std::string> refusal =
        UnsoundPeriodRefusal(FiscalPeriodOf(*settings_), "減価償却費を計算できません。");
    if (!refusal) return false;
    Beep();
    MsgBox(*refusal);
    return true;
}

void Form31::Text4_LostFocus(int Index) {
    if (Index == 2) {
        if (LeadingValue(Text4[3].Text()) == 0) Text4[3].setText(Text4[2].Text());
        return;
    }
    if (Index != 3) return;
    if (!ParseAmountBox(Text4[3].Text())) {
        Beep();
        Text4[3].SetFocus();
        return;
    }
    const auto boxes = ReadAssetBoxes(AssetAction::Preview);
    if (!boxes || RefusedForDepreciationPeriod()) return;
    const double charge = o::CalcDepreciationThisPeriod(
        settings_->DateField("会計期間開始日"), settings_->DateField("会計期間終了日"), Combo6[5].Text(),
        boxes->acquired, boxes->price, boxes->rate.value_or(0), boxes->bookValue, boxes->usefulLife,
        boxes->guarantee.value_or(0));
    Text4[5].setText(Format(charge, kAmount));
}

// 登録 adds a row, 更新 rewrites the selected one; either writes every field from the boxes in
// one save, then reads the register again and refills the list.
void Form31::StoreAsset(AssetAction action) {
    const auto boxes = ReadAssetBoxes(action);
    if (!boxes) return;
    // The depreciation journal posts against this account, so it must be one in use.
    Recordset& accounts = *accountsInUse_;
    accounts.FindFirst("勘定科目名", Combo6[1].Text());
    if (accounts.NoMatch()) {
        Beep();
        MsgBox(kNoSuchAccount);
        return;
    }
    auto orNull = [](const auto& value) { return value ? Value(*value) : Value(); };
    Recordset& rs = *fixedAssets_;
    try {
        if (action == AssetAction::Register)
            rs.AddNew();
        else
            rs.Edit();
        rs.SetField("管理番号", Text4[0].Text());
        rs.SetField("名称", Text4[1].Text());
        rs.SetField("数量", boxes->quantity);
        rs.SetField("勘定科目コード", accounts.Text("勘定科目コード"));
        rs.SetField("取得年月日", boxes->acquired);
        rs.SetField("取得価格", boxes->price);
        rs.SetField("償却方法", Combo6[5].Text());
        rs.SetField("耐用年数", boxes->usefulLife);
        rs.SetField("償却率", orNull(boxes->rate));
        rs.SetField("残存価格", boxes->bookValue);
        rs.SetField("保証率", orNull(boxes->guarantee));
        rs.SetField("減価償却費", orNull(boxes->charge));
        rs.SetField("使用部署名", Combo6[8].Text());
        rs.SetField("備考", Text4[6].Text());
        rs.Update();
    } catch (const DbError& error) {
        rs.CancelUpdate();
        ReportWriteFailure(error);
        return;
    }
    MarkStored(EntryRow::FixedAsset);
    rs.Reopen();
    FillFixedAssetList();
}

void Form31::Command6_Click(int Index) {
    switch (Index) {
        case 0: {  // the charge and the opening book value, from the acquisition
            if (!MoveToSelectedAsset()) {
                Beep();
                return;
            }
            if (RefusedForDepreciationPeriod()) return;
            const Recordset& rs = *fixedAssets_;
            // A row stored before its figures were checked is not calculated until mended.
            const struct {
                Control& box;
                const char* heading;
                const char* field;
            } figures[] = {
                {Text4[2], "取得価格", "取得価格"}, {Combo6[6], "耐用年数", "耐用年数"},
                {Combo6[7], "償却率", "償却率"},     {Text4[4], "保証率", "保証率"},
                {Text4[3], "期首残存価格", "残存価格"},
            };
            for (const auto& figure : figures) {
                if (RefusedNegativeFigure(figure.box, figure.heading, rs.Field(figure.field).Real() < 0)) return;
            }
            const Date start = settings_->DateField("会計期間開始日"), end = settings_->DateField("会計期間終了日");
            const std::string method = rs.Text("償却方法");
            const Date acquired = rs.DateField("取得年月日");
            if (o::RateChangesInYearOfAcquisition(start, end, method, acquired)) {
                MsgBox(kRateChangesInYear);
                return;
            }
            const double stored = rs.Field("残存価格").Real();
            const double charge = o::CalcDepreciationSinceAcquisition(
                start, end, method, acquired, rs.Int("取得価格"), rs.Field("償却率").Real(), stored,
                static_cast<std::int16_t>(rs.Int("耐用年数")), rs.Field("保証率").Real());
            Text4[5].setText(Format(charge, kAmount));
            // A written-off asset keeps the value it has; the routine then computes none.
            const bool writtenOff = stored <= 1;
            Text4[3].setText(writtenOff ? FormatOrEmpty(rs, rs.FieldIndex("残存価格"), kAmount)
                                        : Format(Shared().RemainingBookValue, kAmount));
            return;
        }
        case 1:
            ClearAssetInputs();
            return;
        case 2:
            if (EditModeOrSay(*this)) StoreAsset(AssetAction::Register);
            return;
        case 3:
            if (!EditModeOrSay(*this)) return;
            if (!MoveToSelectedAsset()) {
                MsgBox(kNoLineSelected);
                return;
            }
            StoreAsset(AssetAction::Update);
            return;
        case 4: {
            if (!EditModeOrSay(*this) || fixedAssets_->IsEmpty()) return;
            if (!MoveToSelectedAsset()) {
                MsgBox(kNoLineSelected);
                return;
            }
            if (MsgBox(kDeleteQuestion, MsgButtons::YesNo, kRegisterTitle) != MsgResult::Yes) return;
            try {
                fixedAssets_->Delete();
            } catch (const DbError& error) {
                ReportWriteFailure(error);
                return;
            }
            MarkStored(EntryRow::FixedAsset);
            fixedAssets_->Reopen();
            FillFixedAssetList();
            return;
        }
        default:
            return;
    }
}

}  // namespace zorv
