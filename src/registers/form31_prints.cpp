// Form31, tab "帳票印刷": the choice of setup lists and the print button.
#include "setup/form31.h"

namespace zorv {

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
    static const char* kChoices[] = {"会社基本情報、期首残高、銀行、消費税設定",
                                     "定型仕訳一覧表",
                                     "勘定科目一覧表（マスター台帳 ）",
                                     "使用勘定科目一覧表",
                                     "取引先一覧表",
                                     "固定資産台帳",
                                     "リース物件台帳",
                                     "勘定科目（マスター台帳 ）の説明文",
                                     "使用勘定科目説明文",
                                     "業種別勘定科目"};
    for (int i = 0; i < 10; ++i) {
        onPage(Check1.Add(i, {960, 1440 + 420 * i, 5400, 300}));
        Check1[i].setCaption(kChoices[i]);
    }
    onPage(Command1.Add(6, {960, 5880, 1500, 480}));
    Command1[6].setCaption("印刷");
}

}  // namespace zorv
