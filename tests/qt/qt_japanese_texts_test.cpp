// Qt's own texts in Japanese: the standard buttons of the host's message boxes, with their
// default button, Esc and access keys, and the printer-setup dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "qt/qt_host.h"
#include "qt/qt_printer.h"
#include "qt/qt_translation.h"
#include "qt_test_support.h"

namespace zorv::qt {
namespace {

using qt_test::WhenShown;

// The user's key, where the keyboard's focus is in the dialog.
void PressKey(QWidget* dialog, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, key);
}

// Button texts in a fixed order, readable in a failure.
std::string Sorted(QStringList texts) {
    texts.sort();
    return texts.join(" / ").toStdString();
}

struct BoxCase {
    MsgButtons buttons;
    QStringList captions;   // the buttons' texts, access keys marked by '&'
    QString defaultButton;  // the caption of the box's default button (none for a lone OK)
    Qt::Key key;            // what the user presses
    MsgResult answer;
    const char* picture;    // a picture of the box to look at, or null
};

TEST(QtJapaneseTexts, MessageBoxButtonsSpeakJapaneseAndKeepTheirKeys) {
    const QString yes = QString::fromUtf8("はい(&Y)"), no = QString::fromUtf8("いいえ(&N)");
    const QString ok = QStringLiteral("OK"), cancel = QString::fromUtf8("キャンセル");
    const BoxCase cases[] = {
        {MsgButtons::YesNo, {yes, no}, yes, Qt::Key_Return, MsgResult::Yes, "message_box_yes_no.png"},
        {MsgButtons::YesNo, {yes, no}, yes, Qt::Key_Escape, MsgResult::No, nullptr},
        {MsgButtons::YesNoDefaultNo, {yes, no}, no, Qt::Key_Return, MsgResult::No, nullptr},
        {MsgButtons::YesNoDefaultNo, {yes, no}, no, Qt::Key_Y, MsgResult::Yes, nullptr},
        {MsgButtons::YesNo, {yes, no}, yes, Qt::Key_N, MsgResult::No, nullptr},
        {MsgButtons::OkCancel, {ok, cancel}, ok, Qt::Key_Escape, MsgResult::Cancel, "message_box_ok_cancel.png"},
        {MsgButtons::OkCancel, {ok, cancel}, ok, Qt::Key_Return, MsgResult::Ok, nullptr},
        {MsgButtons::Ok, {ok}, {}, Qt::Key_Escape, MsgResult::Ok, nullptr},
        {MsgButtons::Ok, {ok}, {}, Qt::Key_Return, MsgResult::Ok, nullptr},
    };
    QtHost host;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.captions.join(' ').toStdString() + " key " + std::to_string(c.key));
        WhenShown<QMessageBox>([&c](QMessageBox* box) {
            QStringList captions;
            for (QAbstractButton* button : box->buttons()) captions << button->text();
            EXPECT_EQ(Sorted(captions), Sorted(c.captions));  // the style orders the buttons
            EXPECT_EQ((box->defaultButton() ? box->defaultButton()->text() : QString()).toStdString(),
                      c.defaultButton.toStdString());
            if (c.picture) box->grab().save(qt_test::ArtifactPath(c.picture));
            PressKey(box, c.key);
        });
        EXPECT_EQ(host.MsgBox("この伝票を削除しますか？", c.buttons, "仕訳入力", MsgIcon::Question), c.answer);
    }
}

TEST(QtJapaneseTexts, PrinterSetupDialogSpeaksJapanese) {
    QtPrinter printer;
    printer.SetPdfOutput(qt_test::ArtifactPath("printer_setup_unused.pdf"));
    WhenShown<QPrintDialog>([](QPrintDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("プリンタの設定"));
        QStringList captions;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) captions << button->text();
        for (const char* caption : {"印刷(&P)", "キャンセル", "プロパティ(&R)"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption << " in " << Sorted(captions);
        dialog->grab().save(qt_test::ArtifactPath("printer_setup_dialog.png"));
        dialog->reject();
    });
    EXPECT_FALSE(printer.ShowSetupDialog(nullptr));
}

TEST(QtJapaneseTexts, WithoutTheCatalogueNothingIsInstalled) {
    const auto empty = qt_test::FreshTestFolder("no_qt_catalogue");
    EXPECT_FALSE(InstallQtJapanese(*QCoreApplication::instance(), QString::fromStdString(empty.string())));
}

}  // namespace
}  // namespace zorv::qt
