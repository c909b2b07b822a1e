/*
 * Hosts the application page in a web view and turns it into A4 PDFs with no margins. HostPage
 * keeps the view on the host's own origin, hands http, https and mailto link clicks to the system,
 * refuses new windows and passes page warnings and errors to standard error. MainWindow owns the
 * view and page and prints in two ways: through a print dialog when the page asks to print, or
 * through printToPdfWhenReady, which polls the page with a script until the report says it is
 * ready and then writes the file. Both ways share reportPageLayout and keep their state in shared
 * pointers captured by lambdas.
 */
#include "main_window.hpp"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <iostream>
#include <memory>

#include "host_config.hpp"

namespace vespera::host {
namespace {

// Polled every 100 ms for up to 60 s, so at most about 600 readiness checks run before the attempt
// gives up.
constexpr int kReadyPollMs = 100;
constexpr int kReadyTimeoutMs = 60'000;

// The first chart is drawn, and the hidden report has caught up with it and fetched its fonts.
constexpr const char* kReportReadyScript = R"js((() => {
  if (document.documentElement?.dataset.vesperaReady !== 'true') return false;
  const report = document.getElementById('print-report-root');
  // No report at all: the page stopped at an error, which prints as it is.
  if (!report) return true;
  if (report.dataset.reportCurrent !== 'true') return false;
  return !report.classList.contains('print-report') || report.dataset.reportFonts === 'ready';
})())js";

// The report brings its own white space on every sheet; printer margins would leave white borders
// around its coloured pages.
QPageLayout reportPageLayout() {
  // Both print paths use this layout, so the dialog and the direct PDF give the same pages.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// "<Documents>/<title>.pdf", with characters no file system takes replaced.
QString suggestedPdfPath(const QString& title) {
  QString name = title;
  // Each backslash, slash, colon, asterisk, question mark, quote, angle bracket, bar or control
  // character becomes an underscore, so a title like "A/B:C" is saved as "A_B_C.pdf".
  name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])")), QStringLiteral("_"));
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the platform reports no Documents location.
  return QDir(dir.isEmpty() ? QDir::homePath() : dir).filePath(name + QStringLiteral(".pdf"));
}

// Both scheme and host must match; the scheme is compared as UTF-8 bytes against kPageScheme.
bool isOurs(const QUrl& url) { return url.scheme().toUtf8() == kPageScheme && url.host() == kPageHost; }

}  // namespace

bool HostPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // Any URL on the host's own origin loads, whatever started the navigation.
  if (isOurs(url)) return true;
  // Only a click in the top frame on a web or mail link goes to the system; the page itself stays,
  // because the function still returns false below.
  if (type == NavigationTypeLinkClicked && isMainFrame &&
      (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http") ||
       url.scheme() == QLatin1String("mailto")))
    QDesktopServices::openUrl(url);
  // Every other navigation is refused, including typed or scripted ones and clicks inside
  // subframes.
  return false;
}

// Returning no page refuses every request for a new window, such as window.open or links that
// target a new tab.
QWebEnginePage* HostPage::createWindow(WebWindowType) { return nullptr; }

void HostPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                        const QString& source) {
  // Info-level messages are dropped; warnings and errors go to standard error with their source
  // and line.
  if (level == InfoMessageLevel) return;
  std::cerr << "[page] " << message.toStdString() << " (" << source.toStdString() << ":" << line << ")\n";
}

MainWindow::MainWindow(const HostConfig& config, QWebEngineProfile* profile)
    : view_(new QWebEngineView(this)), page_(new HostPage(profile, view_)) {
  setWindowTitle(config.windowTitle);
  resize(config.windowSize);
  setMinimumSize(config.minimumSize);
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::DefaultContextMenu);
  setCentralWidget(view_);
  // A print request from the page opens the print dialog rather than printing at once.
  connect(view_, &QWebEngineView::printRequested, this, &MainWindow::printWithDialog);
}

void MainWindow::loadPage(const QString& document) { page_->load(QUrl(pageOrigin() + QStringLiteral("/") + document)); }

void MainWindow::printWithDialog() {
  auto requested = std::make_shared<QElapsedTimer>();
  requested->start();
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  // Full-page mode lets the zero-margin layout reach the paper's edges instead of stopping at the
  // printer's printable area.
  printer->setFullPage(true);
  printer->setPageLayout(reportPageLayout());
  // The page titles itself after the client while printing; the saved PDF is offered under that name.
  const QString title = page_->title().trimmed().isEmpty() ? QStringLiteral("VESPERA") : page_->title().trimmed();
  printer->setDocName(title);
  printer->setOutputFileName(suggestedPdfPath(title));
  QPrintDialog dialog(printer.get(), this);
  // Cancelling the dialog returns here, and the shared printer is released without printing.
  if (dialog.exec() != QDialog::Accepted) return;
  // Time spent in the dialog is recorded so the log can separate the user's wait from rendering.
  const qint64 inDialog = requested->elapsed();
  // The printer must live until the page has finished painting into it.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(view_, &QWebEngineView::printFinished, this, [printer, connection, requested, inDialog](bool ok) {
    // The connection removes itself on the first printFinished, which also drops the lambda's copy
    // of the printer.
    QObject::disconnect(*connection);
    std::cerr << "[print] " << (ok ? "finished" : "failed") << " " << requested->elapsed()
              << " ms after the request (" << inDialog << " ms of it in the dialog)\n";
  });
  // Printing is asynchronous: this returns at once and the result arrives through printFinished.
  view_->print(printer.get());
}

void MainWindow::printToPdfWhenReady(const QString& file, std::function<void(bool, QString)> done) {
  auto timer = new QTimer(this);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  connect(timer, &QTimer::timeout, this, [this, timer, clock, file, done] {
    // After 60 s without a ready answer, done is called with a failure message and the timer is
    // removed.
    if (clock->elapsed() > kReadyTimeoutMs) {
      timer->deleteLater();
      done(false, QStringLiteral("ページの準備が完了しませんでした"));
      return;
    }
    // Answers come back asynchronously, so several checks may be in flight at once.
    page_->runJavaScript(QString::fromLatin1(kReportReadyScript),
                         [this, timer, clock, file, done](const QVariant& ready) {
                           // Only the first true answer while the timer still runs starts
                           // printing; later answers find the timer stopped and return, so the PDF
                           // is written once.
                           if (!ready.toBool() || !timer->isActive()) return;
                           timer->stop();
                           timer->deleteLater();
                           auto printing = std::make_shared<QElapsedTimer>();
                           printing->start();
                           connect(page_, &QWebEnginePage::pdfPrintingFinished, this,
                                   [done, printing, clock](const QString&, bool ok) {
                                     // Total elapsed minus time since the print call gives the
                                     // wait for readiness: polling began 4,000 ms ago and printing
                                     // 800 ms ago means the report was ready after 3,200 ms.
                                     std::cout << "print-to-pdf: report ready after " << (clock->elapsed() - printing->elapsed())
                                               << " ms, PDF written " << printing->elapsed() << " ms after the print call"
                                               << std::endl;
                                     // Success passes an empty message; failure passes an error
                                     // text.
                                     done(ok, ok ? QString() : QStringLiteral("PDF を書き出せませんでした"));
                                   });
                           page_->printToPdf(file, reportPageLayout());
                         });
  });
  timer->start(kReadyPollMs);
}

}  // namespace vespera::host
