#pragma once
// What the Qt tests share: the front end set up for tests, the artifacts folder, a fresh temporary folder,
// the built sample files, the poppler tools that read a PDF back, and a user's clicks and typing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qt/qt_front_end.h"
#include "qt/qt_window.h"

namespace zorv::qt_test {

// The folder for pictures and PDF files a person should look at ($ZORV_ARTIFACTS), made.
inline QString ArtifactFolder() {
    QString folder = qEnvironmentVariable("ZORV_ARTIFACTS");
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

inline QString ArtifactPath(const QString& fileName) {
    return QDir(ArtifactFolder()).filePath(fileName);
}

// The temporary folder ($ZORV_TEST_TMP), made.
inline std::filesystem::path TestTmpFolder() {
    QString tmp = qEnvironmentVariable("ZORV_TEST_TMP");
    if (tmp.isEmpty()) tmp = QDir::tempPath();
    std::filesystem::path folder = tmp.toStdString();
    std::filesystem::create_directories(folder);
    return folder;
}

// An empty folder `name` under the temporary folder.
// A test's own folder: ctest runs the tests of one fixture side by side, so the folder is
// named after the running test as well.
inline std::filesystem::path FreshTestFolder(const std::string& name) {
    std::filesystem::path folder = TestTmpFolder() / name;
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
        folder /= std::string(test->test_suite_name()) + "." + test->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A file of the built master data and sample company (build/data).
inline std::string SampleFile(const std::string& name = "さくら商事第1期.mdb") {
    return std::string(ZORV_BUILD_DATA_DIR) + "/" + name;
}

// A copy of the sample company's period file in a fresh folder `folderName`, for a test whose
// window writes its file; its path.
inline std::string SampleCopy(const std::string& folderName) {
    const std::filesystem::path copy = FreshTestFolder(folderName) / "さくら商事第1期.mdb";
    std::filesystem::copy_file(SampleFile(), copy);
    return copy.string();
}

// A list box's lines as its view shows them.
inline int LineCount(const QListView* list) {
    return list->model()->rowCount();
}
inline QString LineText(const QListView* list, int row) {
    return list->model()->index(row, 0).data().toString();
}
// The lines whose text matches `text` (Qt::MatchContains: contains it).
inline QModelIndexList FindLines(const QListView* list, const QString& text, Qt::MatchFlags flags) {
    return list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, -1, flags);
}
inline QModelIndex LineIndex(const QListView* list, int row) {
    return list->model()->index(row, 0);
}

// The Qt front end as the tests use it: windows at their design size, and the application
// kept running when the last one closes.
class TestFrontEnd : public qt::QtFrontEnd {
  public:
    explicit TestFrontEnd(WindowManager& windows, double scale = 1.0) : QtFrontEnd(windows, scale) {
        setMaximize(false);
        setQuitOnLastClosed(false);
    }
};

// The standard output of a tool that must succeed (pdfinfo, pdftotext); a failure is reported.
inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?)";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A child widget of a window by its object name ("Text1(0)"); a missing one fails the test.
template <typename W>
W* Child(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Puts the focus on a widget as a click would, then types into it: Japanese text arrives as
// the input method commits it, other text key by key.
inline void TypeInto(QWidget* widget, const QString& text) {
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
    QLineEdit* line = qobject_cast<QLineEdit*>(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) line = combo->lineEdit();
    if (!line) return;
    line->selectAll();
    bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii) {
        QTest::keyClicks(line, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(line, &commit);
    }
    QApplication::processEvents();
}

// Checks that every word of a PDF file (pdftotext -bbox) stands within `area` (points); returns
// the number of words read.
inline int ExpectWordsWithin(const QString& pdf, const QRectF& area) {
    const QString boxes = RunTool("pdftotext", {"-bbox", pdf, "-"});
    QRegularExpression word(R"re(<word xMin="(-?[0-9.]+)" yMin="(-?[0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)")re");
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
        auto m = it.next();
        EXPECT_GE(m.captured(1).toDouble(), area.left() - 0.5) << m.captured(0).toStdString();
        EXPECT_GE(m.captured(2).toDouble(), area.top() - 0.5) << m.captured(0).toStdString();
        EXPECT_LE(m.captured(3).toDouble(), area.right() + 0.5) << m.captured(0).toStdString();
        EXPECT_LE(m.captured(4).toDouble(), area.bottom() + 0.5) << m.captured(0).toStdString();
    }
    return words;
}

// Runs `act` on the modal dialog of type D once it is shown (the caller then opens it); gives up
// after a few seconds, so that no later test's dialog is taken for it.
template <typename D>
void WhenShown(std::function<void(D*)> act, int triesLeft = 500) {
    QTimer::singleShot(10, [act, triesLeft] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) return act(dialog);
        if (triesLeft > 0) return WhenShown<D>(act, triesLeft - 1);
        ADD_FAILURE() << "the dialog was not shown";
    });
}

// Answers every message box as a user would (OK, or `answer` where the box has it, else its
// default button), once it and the window it stands over have been pictured together as
// `pictureName` + its number + ".png"; records each box's text and whether it stood over a shown
// window.
class AnsweredBoxes {
  public:
    struct Box {
        QString text;
        QWidget* over = nullptr;  // the window under the box
        bool overShownWindow = false;
    };
    explicit AnsweredBoxes(QString pictureName, QMessageBox::StandardButton answer = QMessageBox::NoButton)
        : pictureName_(std::move(pictureName)), answer_(answer) {
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }
    const std::vector<Box>& boxes() const { return boxes_; }

  private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        Box seen{box->text(), box->parentWidget(), box->parentWidget() && box->parentWidget()->isVisible()};
        if (seen.over) {
            QTest::qWait(50);
            // The window's whole design area, with the box in its middle.
            auto* window = qobject_cast<qt::QtWindow*>(seen.over);
            QImage picture = (window ? window->grabDesignArea() : seen.over->grab()).toImage();
            const QImage boxPicture = box->grab().toImage();
            QPainter painter(&picture);
            painter.drawImage((picture.width() - boxPicture.width()) / 2, (picture.height() - boxPicture.height()) / 2,
                              boxPicture);
            painter.end();
            EXPECT_TRUE(picture.save(ArtifactPath(pictureName_ + QString::number(boxes_.size() + 1) + ".png")));
        }
        boxes_.push_back(seen);
        QAbstractButton* answer = box->button(QMessageBox::Ok);
        if (!answer && answer_ != QMessageBox::NoButton) answer = box->button(answer_);
        if (!answer) answer = box->defaultButton();
        if (answer) answer->click();
    }

    QString pictureName_;
    QMessageBox::StandardButton answer_;
    QTimer poll_;
    std::vector<Box> boxes_;
};

inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
}

}  // namespace zorv::qt_test
