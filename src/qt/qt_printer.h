#pragma once
// The printer of the Qt front end: draws with QPainter on a QPrinter, either on the printer
// chosen in the printer-setup dialog or into a PDF file (when the user picks one, or when the
// system has no printer).
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

#include "platform/print/printer.h"

class QWidget;

namespace zorv {

class QtPrinter : public Printer {
  public:
    QtPrinter();
    ~QtPrinter() override;

    // Prints the following jobs into this PDF file (overwritten by each job).
    void SetPdfOutput(const QString& path);
    // Prints the following jobs on the named system printer.
    void SetPrinterName(const QString& name);
    // True when the jobs go to a PDF file; and its path.
    bool printsToPdf() const;
    QString pdfPath() const;

    // The printer-setup dialog (printer, paper, orientation; or printing to a file). Without
    // any system printer the jobs go to PDF files in `fallbackFolder`. False when cancelled.
    bool ShowSetupDialog(QWidget* parent);
    // Where the jobs go when no printer and no PDF file was chosen: "印刷1.pdf", "印刷2.pdf", …
    // (the first free name) in this folder.
    void SetFallbackFolder(const QString& folder) { fallbackFolder_ = folder; }

    QPrinter& qprinter() { return *printer_; }
    // Called at the end of every job that drew something, with whether it could be printed
    // and a message for the user: where a PDF file was written, or why nothing was printed
    // (the printer or the file could not be opened). The host shows it.
    using JobEndHandler = std::function<void(bool printed, const std::string& message)>;
    void SetJobEndHandler(JobEndHandler handler) { jobEndHandler_ = std::move(handler); }

  protected:
    double MeasureWidth(std::string_view text, const PrinterFont& font) const override;
    double MeasureHeight(std::string_view text, const PrinterFont& font) const override;
    double PrintableWidth() const override;
    double PrintableHeight() const override;
    void BeginPage(int pageNumber) override;
    void DrawText(double x, double y, std::string_view text, const PrinterFont& font) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    void FinishJob() override;
    void AbandonJob() override;

  private:
    QFont ToQFont(const PrinterFont& font) const;
    double DevicePerPoint() const;
    void ChooseOutputForJob();

    // The device the current job paints on: a device of the job's own for a PDF file (made
    // from the printer's settings when the job starts), else the printer itself.
    QPrinter& jobDevice() { return pdfJob_ ? *pdfJob_ : *printer_; }

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrinter> pdfJob_;
    QPainter painter_;
    QString fallbackFolder_;
    bool pdfChosen_ = false;
    bool jobFailed_ = false;
    JobEndHandler jobEndHandler_;
};

}  // namespace zorv
