#pragma once
// Update check and install: the release manifest, version comparison, the signed download.

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "command_result.hpp"
#include "minisign.hpp"

class QNetworkAccessManager;

namespace vespera::host {

struct ReleasePlatform {
  std::string url;
  std::string signature;
};

struct ReleaseManifest {
  std::string version;
  std::string notes;
  std::string pubDate;
  std::map<std::string, ReleasePlatform> platforms;
  Json raw;
};

// Throws std::runtime_error with a description when the text is not a release manifest.
ReleaseManifest parseReleaseManifest(std::string_view text);

// Negative, zero or positive as a is older than, equal to or newer than b ("1.2.10" > "1.2.9";
// a pre-release such as "1.0.0-beta" is older than "1.0.0").
int compareVersions(std::string_view a, std::string_view b);

// The platform key of this build, e.g. "linux-x86_64" or "windows-x86_64".
std::string platformKey();

// null when the manifest offers nothing newer for this platform, else the handle the page keeps.
Json updateHandle(const ReleaseManifest& manifest, std::string_view currentVersion, std::string_view platform);

class Updater : public QObject {
 public:
  struct Settings {
    QString manifestUrl;
    std::string currentVersion;
    std::string platform;
    MinisignPublicKey publicKey;
    QList<QSslCertificate> extraCertificates;  // trusted in addition to the system's (tests)
    QString downloadDirectory;
    // Starts a verified installer; returns false when it could not be started.
    std::function<bool(const QString& path)> launch;
  };

  using Reply = std::function<void(CommandResult)>;
  using Event = std::function<void(const Json&)>;

  explicit Updater(Settings settings, QObject* parent = nullptr);

  // plugin:updater|check
  void check(Reply reply);
  // plugin:updater|download_and_install — events Started {contentLength?}, Progress {chunkLength}, Finished.
  void downloadAndInstall(const Json& handle, Event onEvent, Reply reply);

 private:
  Settings settings_;
  QNetworkAccessManager* network_;
};

}  // namespace vespera::host
