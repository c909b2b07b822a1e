/*
 * Serves files built into the application's resources under the host's own URL scheme.
 * registerPageScheme declares the scheme to the web engine. For each request the handler checks
 * host and method, maps the URL path to a resource with embeddedFileFor, reads the whole file into
 * a buffer and replies with the media type from mediaTypeFor.
 */
#include "page_scheme.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "host_config.hpp"

namespace vespera::host {

void registerPageScheme() {
  QWebEngineUrlScheme scheme(kPageScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // A secure, standard origin: modules, WebAssembly, local storage and IndexedDB all need one.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled |
                  QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QByteArray mediaTypeFor(const QString& path) {
  static const QHash<QString, QByteArray> types = {
      {"html", "text/html; charset=utf-8"},     {"htm", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"}, {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},       {"json", "application/json"},
      {"map", "application/json"},              {"webmanifest", "application/manifest+json"},
      {"wasm", "application/wasm"},             {"txt", "text/plain; charset=utf-8"},
      {"png", "image/png"},                     {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},                   {"svg", "image/svg+xml"},
      {"ico", "image/x-icon"},                  {"webp", "image/webp"},
      {"woff", "font/woff"},                    {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},                      {"otf", "font/otf"},
  };
  // Only the last suffix counts, in any letter case: "app.min.JS" gets text/javascript; an unknown
  // or missing suffix gets application/octet-stream.
  return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

QString embeddedFileFor(const QString& urlPath) {
  QString path = urlPath.isEmpty() || urlPath == QLatin1String("/") ? QStringLiteral("/index.html") : urlPath;
  // Any path containing "..", even inside a name like "a..b.js", is treated as not found.
  if (path.contains(QLatin1String(".."))) return {};
  const QString resource = QStringLiteral(":/page") + path;
  if (QFileInfo(resource).isFile()) return resource;
  // Page routes without an extension ("/kantei") are served their document.
  if (QFileInfo(resource + QStringLiteral(".html")).isFile()) return resource + QStringLiteral(".html");
  return {};
}

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  // Other hosts and every method but GET are denied before the path is looked at.
  if (url.host() != kPageHost || job->requestMethod() != QByteArrayLiteral("GET")) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QString file = embeddedFileFor(url.path());
  if (file.isEmpty()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
    return;
  }
  // The buffer is parented to the job, so it is deleted along with the job that reads from it.
  auto* buffer = new QBuffer(job);
  buffer->setData(source.readAll());  // resources are stored compressed and inflate on read
  buffer->open(QIODevice::ReadOnly);
  job->reply(mediaTypeFor(file), buffer);
}

}  // namespace vespera::host
