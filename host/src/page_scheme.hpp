#pragma once
// Serves the embedded page files under the host's own scheme.

#include <QWebEngineUrlSchemeHandler>

namespace vespera::host {

// Registers the scheme with the web engine; must run before the application object exists.
void registerPageScheme();

// Media type for a file path by its extension.
QByteArray mediaTypeFor(const QString& path);

// The resource path of an embedded file for a URL path ("/" is "/index.html"), or an empty string.
QString embeddedFileFor(const QString& urlPath);

class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace vespera::host
