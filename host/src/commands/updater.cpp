/*
 * Checks a release manifest over HTTPS, then downloads, verifies and starts a newer installer.
 * check fetches the manifest, parseReleaseManifest turns it into a ReleaseManifest, and
 * updateHandle compares its version with the running one through compareVersions and picks this
 * platform's entry. The resulting JSON handle goes to the page, which hands it back to
 * downloadAndInstall. That call streams the file to disk, reads it back, checks its minisign
 * signature against the configured public key and only then launches it. Both calls reply through
 * the Reply callback when the network reply finishes, and both refuse any URL that is not HTTPS.
 */
#include "updater.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSysInfo>
#include <QUrl>

#include <charconv>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vespera::host {
namespace {

constexpr const char* kCheckFailed = "アップデートを確認できませんでした: ";
constexpr const char* kInstallFailed = "アップデートのダウンロードに失敗しました: ";

// Throws std::runtime_error naming the field when it is absent or not a JSON string, so one
// wrongly typed field rejects the whole manifest.
std::string requiredString(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) throw std::runtime_error(std::string(name) + " がありません");
  return found->get<std::string>();
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    parts.emplace_back(text.substr(start, at - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

// Gives -1 for anything that is not wholly a number, such as "", "10a" or a value too big for long
// long, so such a part sorts below every valid part, including a missing one that counts as 0.
long long numberOf(std::string_view part) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  return ec == std::errc{} && end == part.data() + part.size() ? value : -1;
}

// Redirects are followed only when they do not go from HTTPS to plain HTTP. Extra certificates are
// added to the default trust store rather than replacing it. With none, the request keeps Qt's
// default SSL configuration.
QNetworkRequest secureRequest(const QUrl& url, const QList<QSslCertificate>& extra) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  if (!extra.isEmpty()) {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> certificates = ssl.caCertificates();
    certificates.append(extra);
    ssl.setCaCertificates(certificates);
    request.setSslConfiguration(ssl);
  }
  return request;
}

bool isHttps(const QUrl& url) { return url.isValid() && url.scheme() == QLatin1String("https"); }

}  // namespace

ReleaseManifest parseReleaseManifest(std::string_view text) {
  // Parsing without exceptions turns malformed text into a discarded value, which is then reported
  // the same way as a non-object.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw std::runtime_error("マニフェストが JSON オブジェクトではありません");
  ReleaseManifest manifest;
  manifest.version = requiredString(json, "version");
  if (const auto notes = json.find("notes"); notes != json.end() && notes->is_string()) manifest.notes = *notes;
  if (const auto date = json.find("pub_date"); date != json.end() && date->is_string()) manifest.pubDate = *date;
  const auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object()) throw std::runtime_error("platforms がありません");
  // Every platform entry must be an object with string url and signature, and one bad entry
  // rejects the whole manifest.
  for (const auto& [key, entry] : platforms->items()) {
    if (!entry.is_object()) throw std::runtime_error("platforms." + key + " が不正です");
    manifest.platforms[key] = {requiredString(entry, "url"), requiredString(entry, "signature")};
  }
  manifest.raw = json;
  return manifest;
}

// Worked case: "v1.2.10" against "1.2.9" loses the v, splits into 1,2,10 and 1,2,9, and returns 1
// at the third part. Build metadata after '+' is dropped, so "1.0.0+abc" equals "1.0.0". A shorter
// core is padded with zeros, so "1.2" equals "1.2.0".
int compareVersions(std::string_view a, std::string_view b) {
  const auto strip = [](std::string_view v) {
    if (!v.empty() && (v.front() == 'v' || v.front() == 'V')) v.remove_prefix(1);
    const auto build = v.find('+');
    return build == std::string_view::npos ? v : v.substr(0, build);
  };
  a = strip(a);
  b = strip(b);
  const auto dashA = a.find('-'), dashB = b.find('-');
  const auto coreA = split(a.substr(0, dashA), '.'), coreB = split(b.substr(0, dashB), '.');
  for (std::size_t i = 0; i < std::max(coreA.size(), coreB.size()); ++i) {
    const long long x = i < coreA.size() ? numberOf(coreA[i]) : 0;
    const long long y = i < coreB.size() ? numberOf(coreB[i]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  // When the cores are equal, the version with a pre-release tag is the older one, and two tags
  // compare as plain strings, so "alpha" sorts before "beta".
  const bool preA = dashA != std::string_view::npos, preB = dashB != std::string_view::npos;
  if (preA != preB) return preA ? -1 : 1;
  if (!preA) return 0;
  const std::string_view restA = a.substr(dashA + 1), restB = b.substr(dashB + 1);
  return restA == restB ? 0 : restA < restB ? -1 : 1;
}

std::string platformKey() {
#if defined(Q_OS_WIN)
  const std::string os = "windows";
#elif defined(Q_OS_MACOS)
  const std::string os = "darwin";
#else
  const std::string os = "linux";
#endif
  // Qt's "x86_64" and "arm64" become "x86_64" and "aarch64", and any other architecture name
  // passes through unchanged, so a Linux arm64 build yields "linux-aarch64".
  const QString arch = QSysInfo::buildCpuArchitecture();
  return os + "-" + (arch == QLatin1String("x86_64") ? "x86_64" : arch == QLatin1String("arm64") ? "aarch64" : arch.toStdString());
}

// Null when the offered version is equal to or older than the running one, or when the manifest
// has no entry for this platform key. Otherwise it returns a handle carrying the url and signature
// that downloadAndInstall reads back.
Json updateHandle(const ReleaseManifest& manifest, std::string_view currentVersion, std::string_view platform) {
  if (compareVersions(manifest.version, currentVersion) <= 0) return nullptr;
  const auto entry = manifest.platforms.find(std::string(platform));
  if (entry == manifest.platforms.end()) return nullptr;
  return Json{{"version", manifest.version},
              {"currentVersion", std::string(currentVersion)},
              {"date", manifest.pubDate},
              {"body", manifest.notes},
              {"rawJson", manifest.raw},
              {"url", entry->second.url},
              {"signature", entry->second.signature}};
}

Updater::Updater(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), network_(new QNetworkAccessManager(this)) {}

void Updater::check(Reply reply) {
  const QUrl url(settings_.manifestUrl);
  if (!isHttps(url)) return reply(CommandResult::failure(std::string(kCheckFailed) + "HTTPS 以外の配信元は使えません"));
  QNetworkReply* response = network_->get(secureRequest(url, settings_.extraCertificates));
  connect(response, &QNetworkReply::finished, this, [this, response, reply] {
    response->deleteLater();
    if (response->error() != QNetworkReply::NoError)
      return reply(CommandResult::failure(kCheckFailed + response->errorString().toStdString()));
    try {
      const ReleaseManifest manifest = parseReleaseManifest(response->readAll().toStdString());
      // Success may carry null, meaning there is no newer release for this platform. Parse errors
      // from the body are caught below and reported with the check prefix.
      reply(CommandResult::success(updateHandle(manifest, settings_.currentVersion, settings_.platform)));
    } catch (const std::exception& e) {
      reply(CommandResult::failure(kCheckFailed + std::string(e.what())));
    }
  });
}

void Updater::downloadAndInstall(const Json& handle, Event onEvent, Reply reply) {
  const std::string* urlText = stringArgument(handle, "url");
  const std::string* signature = stringArgument(handle, "signature");
  if (!urlText || !signature) return reply(CommandResult::failure(std::string(kInstallFailed) + "更新情報が不正です"));
  const QUrl url(QString::fromStdString(*urlText));
  if (!isHttps(url)) return reply(CommandResult::failure(std::string(kInstallFailed) + "HTTPS 以外の配信元は使えません"));

  QDir().mkpath(settings_.downloadDirectory);
  // The file is named after the last path component of the URL, or a fixed name when the path ends
  // in a slash. Truncate overwrites an earlier download of the same name.
  const QString name = QFileInfo(url.path()).fileName().isEmpty() ? QStringLiteral("vespera-update")
                                                                   : QFileInfo(url.path()).fileName();
  const QString path = QDir(settings_.downloadDirectory).filePath(name);
  // Shared so both signal handlers write to one open file for as long as either connection exists.
  auto file = std::make_shared<QFile>(path);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
    return reply(CommandResult::failure(kInstallFailed + file->errorString().toStdString()));

  QNetworkReply* response = network_->get(secureRequest(url, settings_.extraCertificates));
  // Started is sent once, by whichever of readyRead or finished runs first, and carries
  // contentLength only when the server sent a Content-Length header.
  auto started = std::make_shared<bool>(false);
  const auto start = [response, onEvent, started] {
    if (*started) return;
    *started = true;
    const QVariant length = response->header(QNetworkRequest::ContentLengthHeader);
    onEvent(length.isValid() ? Json{{"event", "Started"}, {"data", {{"contentLength", length.toLongLong()}}}}
                             : Json{{"event", "Started"}, {"data", Json::object()}});
  };
  connect(response, &QNetworkReply::readyRead, this, [response, file, onEvent, start] {
    start();
    const QByteArray chunk = response->readAll();
    file->write(chunk);
    onEvent(Json{{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
  });
  connect(response, &QNetworkReply::finished, this, [this, response, file, path, signature = *signature, onEvent, reply, start] {
    response->deleteLater();
    start();
    // Bytes still buffered when finished fires are written here, so the file is complete before it
    // is closed.
    const QByteArray rest = response->readAll();
    if (!rest.isEmpty()) {
      file->write(rest);
      onEvent(Json{{"event", "Progress"}, {"data", {{"chunkLength", rest.size()}}}});
    }
    file->close();
    // On a network error the partial file is removed. Started and Progress may already have been
    // sent, but Finished never is.
    if (response->error() != QNetworkReply::NoError) {
      QFile::remove(path);
      return reply(CommandResult::failure(kInstallFailed + response->errorString().toStdString()));
    }
    QFile downloaded(path);
    if (!downloaded.open(QIODevice::ReadOnly)) {
      QFile::remove(path);
      return reply(CommandResult::failure(kInstallFailed + downloaded.errorString().toStdString()));
    }
    const QByteArray bytes = downloaded.readAll();
    downloaded.close();
    if (!verifyMinisign(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), signature,
                        settings_.publicKey)) {
      // Never opened, never run: an installer that does not verify is removed at once.
      QFile::remove(path);
      return reply(CommandResult::failure("アップデートの署名を確認できなかったため、インストールを中止しました"));
    }
    // Finished is sent only after the signature has been verified, so a launch failure afterwards
    // follows Finished with a failure reply.
    onEvent(Json{{"event", "Finished"}, {"data", Json::object()}});
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    if (!settings_.launch || !settings_.launch(path))
      return reply(CommandResult::failure("アップデートのインストーラーを起動できませんでした"));
    reply(CommandResult::success());
  });
}

}  // namespace vespera::host
