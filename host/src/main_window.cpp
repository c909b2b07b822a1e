#include "main_window.hpp"

#include <QDesktopServices>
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

constexpr int kReadyPollMs = 100;
constexpr int kReadyTimeoutMs = 60'000;

bool isOurs(const QUrl& url) { return url.scheme().toUtf8() == kPageScheme && url.host() == kPageHost; }

}  // namespace

bool HostPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (isOurs(url)) return true;
  if (type == NavigationTypeLinkClicked && isMainFrame &&
      (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http") ||
       url.scheme() == QLatin1String("mailto")))
    QDesktopServices::openUrl(url);
  return false;
}

QWebEnginePage* HostPage::createWindow(WebWindowType) { return nullptr; }

void HostPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                        const QString& source) {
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
  connect(view_, &QWebEngineView::printRequested, this, &MainWindow::printWithDialog);
}

void MainWindow::loadPage(const QString& document) { page_->load(QUrl(pageOrigin() + QStringLiteral("/") + document)); }

void MainWindow::printWithDialog() {
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(printer.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The printer must live until the page has finished painting into it.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(view_, &QWebEngineView::printFinished, this, [printer, connection](bool) {
    QObject::disconnect(*connection);
  });
  view_->print(printer.get());
}

void MainWindow::printToPdfWhenReady(const QString& file, std::function<void(bool, QString)> done) {
  auto timer = new QTimer(this);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  connect(timer, &QTimer::timeout, this, [this, timer, clock, file, done] {
    if (clock->elapsed() > kReadyTimeoutMs) {
      timer->deleteLater();
      done(false, QStringLiteral("ページの準備が完了しませんでした"));
      return;
    }
    page_->runJavaScript(QStringLiteral("document.documentElement?.dataset.vesperaReady === 'true'"),
                         [this, timer, file, done](const QVariant& ready) {
                           if (!ready.toBool() || !timer->isActive()) return;
                           timer->stop();
                           timer->deleteLater();
                           connect(page_, &QWebEnginePage::pdfPrintingFinished, this,
                                   [done](const QString&, bool ok) {
                                     done(ok, ok ? QString() : QStringLiteral("PDF を書き出せませんでした"));
                                   });
                           page_->printToPdf(file, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                               QMarginsF(0, 0, 0, 0)));
                         });
  });
  timer->start(kReadyPollMs);
}

}  // namespace vespera::host
