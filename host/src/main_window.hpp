#pragma once
// The one application window: the page in a web view, its printing, and what it may navigate to.

#include <QMainWindow>
#include <QWebEnginePage>

class QWebEngineView;
class QWebEngineProfile;

namespace vespera::host {

struct HostConfig;

// Loads only the host's own pages; links elsewhere go to the system browser; no new windows.
class HostPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
};

class MainWindow : public QMainWindow {
 public:
  MainWindow(const HostConfig& config, QWebEngineProfile* profile);

  HostPage* page() const { return page_; }
  QWebEngineView* view() const { return view_; }

  // Loads one of the embedded documents, "index.html" unless told otherwise.
  void loadPage(const QString& document = QStringLiteral("index.html"));
  // Waits until the page marks itself ready, prints it to an A4 PDF and calls `done(ok, message)`.
  void printToPdfWhenReady(const QString& file, std::function<void(bool, QString)> done);

 private:
  void printWithDialog();

  QWebEngineView* view_;
  HostPage* page_;
};

}  // namespace vespera::host
