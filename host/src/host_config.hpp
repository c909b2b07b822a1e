#pragma once
// The host's configuration, fixed at build time.

#include <QSize>
#include <QString>

namespace vespera::host {

struct HostConfig {
  QString productName = QStringLiteral("Vespera");
  QString windowTitle = QStringLiteral("VESPERA");
  QString applicationId = QStringLiteral("app.vespera");
  QString version;
  QSize windowSize{1280, 800};
  QSize minimumSize{960, 640};
  QString updateUrl;
  QString updatePublicKey;
  QString vaultKey;
  QString supportEmail;
};

HostConfig buildHostConfig();

// The scheme and origin the embedded page is served under.
inline const QByteArray kPageScheme = QByteArrayLiteral("vespera");
inline const QString kPageHost = QStringLiteral("app");
QString pageOrigin();

}  // namespace vespera::host
