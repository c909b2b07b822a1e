/*
 * Copies the build-time constants into a HostConfig, leaving its other fields at their declared
 * defaults, and forms the page origin.
 */
#include "host_config.hpp"

#include "build_settings.hpp"

namespace vespera::host {

HostConfig buildHostConfig() {
  HostConfig config;
  config.version = QString::fromUtf8(build::kVersion);
  config.updateUrl = QString::fromUtf8(build::kUpdateUrl);
  config.updatePublicKey = QString::fromUtf8(build::kUpdatePublicKey);
  config.vaultKey = QString::fromUtf8(build::kVaultKey);
  config.supportEmail = QString::fromUtf8(build::kSupportEmail);
  return config;
}

QString pageOrigin() { return QString::fromLatin1(kPageScheme) + QStringLiteral("://") + kPageHost; }

}  // namespace vespera::host
