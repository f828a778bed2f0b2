#include "qt/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

#include "qt/qt_fonts.h"

namespace zorv {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the PDF file at `path` is on the disk whole. The PDF device reports no failed write
// (a full disk leaves the file empty or cut short, and the painter's end still succeeds), so
// the file itself is checked: its data is forced to the disk, it ends with the trailer the
// device writes last ("startxref", the offset of the cross-reference table, "%%EOF"), and that
// table stands at that offset, which it does not when a write in the middle was lost.
bool PdfFileIsWhole(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) return false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    constexpr qint64 kTail = 64;
    if (size <= kTail || !file.seek(size - kTail)) return false;
    const QByteArray tail = file.read(kTail);
    if (tail.size() != kTail) return false;
    // The device ends the file with "startxref\n", the offset, " \n%%EOF\n": to its last byte.
    constexpr std::string_view kEnd = "\n%%EOF\n";
    if (!tail.endsWith(QByteArray(kEnd.data(), kEnd.size()))) return false;
    const qsizetype start = tail.lastIndexOf("startxref\n");
    if (start < 0) return false;
    const QByteArray number =
        tail.mid(start + 10, tail.size() - static_cast<qsizetype>(kEnd.size()) - (start + 10)).trimmed();
    qint64 offset = -1;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), offset);
    if (error != std::errc() || end != number.constData() + number.size() || offset < 0 || offset >= size)
        return false;
    return file.seek(offset) && file.read(4) == "xref";
}

// A device of its own for one job into a PDF file, set up as `settings` (the printer the setup
// dialog configures): the PDF device writes nothing more once a write has failed, so a job cut
// short by a full disk must not leave its device to the jobs after it.
std::unique_ptr<QPrinter> PdfJobDevice(const QPrinter& settings) {
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setResolution(settings.resolution());
    device->setFullPage(settings.fullPage());
    device->setPageLayout(settings.pageLayout());
    device->setColorMode(settings.colorMode());
    device->setDocName(settings.docName());
    device->setCreator(settings.creator());
    device->setPdfVersion(settings.pdfVersion());
    device->setOutputFileName(settings.outputFileName());
    return device;
}

}  // namespace

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setDocName(QStringLiteral("Zorv会計"));
    fallbackFolder_ = QDir::currentPath();
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
}

QtPrinter::~QtPrinter() {
    if (painter_.isActive()) painter_.end();
}

void QtPrinter::SetPdfOutput(const QString& path) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
    pdfChosen_ = true;
}

void QtPrinter::SetPrinterName(const QString& name) {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(name);
    pdfChosen_ = false;
}

bool QtPrinter::printsToPdf() const {
    return printer_->outputFormat() == QPrinter::PdfFormat;
}

QString QtPrinter::pdfPath() const {
    return printsToPdf() ? printer_->outputFileName() : QString();
}

bool QtPrinter::ShowSetupDialog(QWidget* parent) {
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    if (dialog.exec() != QDialog::Accepted) return false;
    pdfChosen_ = printsToPdf() && !printer_->outputFileName().isEmpty();
    return true;
}

void QtPrinter::ChooseOutputForJob() {
    if (!printsToPdf() || (pdfChosen_ && !printer_->outputFileName().isEmpty())) return;
    QDir folder(fallbackFolder_);
    for (int n = 1;; ++n) {
        QString path = folder.filePath(QStringLiteral("印刷%1.pdf").arg(n));
        if (!QFileInfo::exists(path)) {
            printer_->setOutputFileName(path);
            return;
        }
    }
}

double QtPrinter::DevicePerPoint() const {
    return printer_->resolution() / 72.0;
}

QFont QtPrinter::ToQFont(const PrinterFont& font) const {
    QFont f(qt::MapFontFamily(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 9);
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferNoHinting);  // advances scale exactly with the size
    f.setKerning(false);
    return f;
}

double QtPrinter::MeasureWidth(std::string_view text, const PrinterFont& font) const {
    QFontMetricsF metrics(ToQFont(font), printer_.get());
    return metrics.horizontalAdvance(ToQString(text)) / DevicePerPoint();
}

double QtPrinter::MeasureHeight(std::string_view, const PrinterFont& font) const {
    QFontMetricsF metrics(ToQFont(font), printer_.get());
    return metrics.height() / DevicePerPoint();
}

double QtPrinter::PrintableWidth() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).width();
}

double QtPrinter::PrintableHeight() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).height();
}

void QtPrinter::BeginPage(int pageNumber) {
    if (pageNumber == 1) {
        ChooseOutputForJob();
        pdfJob_ = printsToPdf() ? PdfJobDevice(*printer_) : nullptr;
        jobFailed_ = !painter_.begin(&jobDevice());
    } else if (painter_.isActive()) {
        // A page the device refuses makes the job a failed one: it is never reported as printed.
        if (!jobDevice().newPage()) jobFailed_ = true;
    }
}

void QtPrinter::DrawText(double x, double y, std::string_view text, const PrinterFont& font) {
    if (!painter_.isActive()) return;
    QFont f = ToQFont(font);
    painter_.setFont(f);
    QFontMetricsF metrics(f, &jobDevice());
    double k = DevicePerPoint();
    // The position is the top left of the text; QPainter draws from the baseline.
    painter_.drawText(QPointF(x * k, y * k + metrics.ascent()), ToQString(text));
}

void QtPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    if (!painter_.isActive()) return;
    double k = DevicePerPoint();
    painter_.setPen(QPen(Qt::black, 0.5 * k));
    painter_.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

void QtPrinter::DrawBox(double x1, double y1, double x2, double y2) {
    if (!painter_.isActive()) return;
    double k = DevicePerPoint();
    painter_.setPen(QPen(Qt::black, 0.5 * k));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k)));
}

void QtPrinter::FinishJob() {
    bool failed = jobFailed_;
    jobFailed_ = false;
    const bool begun = painter_.isActive();
    if (begun && !painter_.end()) failed = true;
    std::string reason;
    if (begun && printsToPdf()) {
        const QString path = printer_->outputFileName();
        if (!failed && !PdfFileIsWhole(path)) {
            failed = true;
            reason = "PDFファイルを最後まで書き込めませんでした。ディスクの空き容量を確認してください。";
        }
        // An empty or cut file is removed, so it cannot be taken for the whole document.
        if (failed && QFile::exists(path) && !QFile::remove(path))
            reason += "\n書き込みの途中のファイルを削除できませんでした。このファイルは使用しないでください。";
    }
    pdfJob_.reset();
    if (!jobEndHandler_) return;
    if (failed) {
        QString target = printsToPdf() ? printer_->outputFileName() : printer_->printerName();
        std::string message = "印刷できませんでした（出力先: " + target.toStdString() + "）";
        if (!reason.empty()) message += "\n" + reason;
        jobEndHandler_(false, message);
    } else if (printsToPdf()) {
        jobEndHandler_(true, "PDFファイルに出力しました: " + printer_->outputFileName().toStdString());
    }
}

void QtPrinter::AbandonJob() {
    if (painter_.isActive()) {
        jobDevice().abort();
        painter_.end();
    }
    pdfJob_.reset();
    // A PDF file of a half job is removed, so it cannot be taken for the whole document.
    if (printsToPdf() && !printer_->outputFileName().isEmpty() && !jobFailed_)
        QFile::remove(printer_->outputFileName());
    jobFailed_ = false;
}

}  // namespace zorv
