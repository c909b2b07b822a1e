/*
 * Runs page commands by wire name through a table that add fills, after checking the page's
 * current URL against the configured scheme and host. invoke turns the callId into a reply
 * callback and a progress callback. Both callbacks hold a QPointer, so a command that answers
 * after the bridge is gone emits nothing. Unknown commands, unparsable arguments and exceptions
 * thrown while the command runs all go back through that same reply. bridgeScript joins the
 * channel library and the bridge wrapper into one script.
 */
#include "bridge.hpp"

#include <QFile>
#include <QPointer>

#include "host_config.hpp"

namespace vespera::host {

HostBridge::HostBridge(std::function<QUrl()> pageUrl, QObject* parent) : QObject(parent), pageUrl_(std::move(pageUrl)) {}

void HostBridge::add(const std::string& wireName, Command command) { commands_[wireName] = std::move(command); }

void HostBridge::invoke(int callId, const QString& command, const QString& argsJson) {
  QPointer<HostBridge> self(this);
  // Values are dumped with the replace error handler, so invalid UTF-8 inside a string becomes
  // replacement characters instead of throwing while the reply is built.
  const Reply reply = [self, callId](CommandResult result) {
    if (!self) return;
    emit self->replied(callId, result.ok,
                       QString::fromStdString(result.ok ? result.value.dump(-1, ' ', false, Json::error_handler_t::replace)
                                                        : result.error));
  };
  // Only our own page may reach the host, whatever else might have loaded into the view.
  const QUrl url = pageUrl_();
  if (url.scheme().toUtf8() != kPageScheme || url.host() != kPageHost)
    return reply(CommandResult::failure("このページからはアプリの機能を使えません"));

  const auto found = commands_.find(command.toStdString());
  if (found == commands_.end())
    return reply(CommandResult::failure("未知のコマンドです: " + command.toStdString()));
  // With exceptions off, bad JSON yields a discarded value, which is checked next, instead of an
  // exception.
  const Json args = Json::parse(argsJson.toStdString(), nullptr, false);
  if (args.is_discarded()) return reply(CommandResult::failure("コマンドの引数を読み取れません"));

  const Event event = [self, callId](const Json& payload) {
    if (self) emit self->progressed(callId, QString::fromStdString(payload.dump()));
  };
  // Only exceptions thrown before the command returns are caught here; a reply the command gives
  // later runs outside this try.
  try {
    found->second(args, event, reply);
  } catch (const std::exception& e) {
    reply(CommandResult::failure(e.what()));
  }
}

QString bridgeScript(const HostConfig& config) {
  QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QFile wrapper(QStringLiteral(":/host/bridge.js"));
  // If either resource cannot be opened, the result is an empty script rather than a partial one.
  if (!channel.open(QIODevice::ReadOnly) || !wrapper.open(QIODevice::ReadOnly)) return {};
  // JSON text is a valid script literal, so the address reaches the page exactly as configured.
  const Json settings = {{"supportEmail", config.supportEmail.toStdString()}};
  QString bridge = QString::fromUtf8(wrapper.readAll());
  bridge.replace(QStringLiteral("__VESPERA_HOST_SETTINGS__"), QString::fromStdString(settings.dump()));
  // The channel library comes first, so its definitions exist before the wrapper's text runs.
  return QString::fromUtf8(channel.readAll()) + QStringLiteral("\n") + bridge;
}

}  // namespace vespera::host
