// Form31, tab "取引先管理": the customer register.
#include "setup/form31.h"
#include "shell/window_look.h"

namespace zorv {

void Form31::PlaceCustomersPage() {
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kCustomersPage);
        return c;
    };
    Label& title = Label9.Add(0, {240, 480, 2400, 360});
    title.setCaption("取引先管理");
    title.setFont("ＭＳ Ｐゴシック", 12, true);
    title.setForeColor(colors::Blue);
    onPage(title);
    Label& hidden = Label9.Add(1, {2760, 540, 2400, 255});
    hidden.setVisible(false);
    onPage(hidden);

    const char* buttons[] = {"入力クリア", "登録", "更新", "削除"};
    for (int i = 0; i < 4; ++i) {
        onPage(Command3.Add(i, {5400 + 1200 * i, 420, 1080, 420}));
        Command3[i].setCaption(buttons[i]);
    }
    Command3.OnClick(&Form31::Command3_Click);

    // One row of boxes under their headings: 取引先, 登録番号, 取引内容, ランク, 締日, 締後支払日,
    // 住所, 代表者名, 電話番号, メールアドレス.
    struct Column {
        const char* caption;
        bool combo;
        int index;
        int width;
    };
    const Column columns[] = {{"取引先", false, 0, 2040},     {"登録番号", false, 6, 1320}, {"取引内容", false, 1, 1680},
                              {"ランク", true, 3, 720},       {"締日", true, 1, 780},       {"締後支払日", true, 2, 1080},
                              {"住所", false, 2, 2520},       {"代表者名", false, 3, 1320}, {"電話番号", false, 4, 1320},
                              {"メールアドレス", false, 5, 1980}};
    int left = 120;
    for (int k = 0; k < 10; ++k) {
        const Column& c = columns[k];
        Label& heading = Label9.Add(2 + k, {left, 1020, c.width, 255});
        StyleColumnHeading(heading, c.caption);
        onPage(heading);
        if (c.combo)
            onPage(Combo10.Add(c.index, {left, 1280, c.width, 300}));
        else
            onPage(Text10.Add(c.index, {left, 1280, c.width, 300}));
        left += c.width;
    }
    // The hidden closing-day box of the register's first design.
    ComboBox& unused = Combo10.Add(0, {120, 1640, 720, 300});
    unused.setVisible(false);
    onPage(unused);

    onPage(List4).Move(120, 1740, 15000, 8400);
    List4.setFont("ＭＳ ゴシック", 9);
    List4.setBackColor(colors::White);
}

void Form31::FillCustomerList() {
    // The customer list is filled here once the customer register is built.
}

void Form31::Command3_Click(int /*Index*/) {
    NotAvailableYet();  // 入力クリア, 登録, 更新, 削除 of a customer
}

}  // namespace zorv
