#pragma once
// The page's door to the host: one QWebChannel object that runs commands by wire name.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <string>

#include "commands/command_result.hpp"

namespace vespera::host {

class HostBridge : public QObject {
  Q_OBJECT

 public:
  using Reply = std::function<void(CommandResult)>;
  using Event = std::function<void(const Json&)>;
  // A command answers through `reply`, at once or later; `event` carries progress to the page.
  using Command = std::function<void(const Json& args, Event event, Reply reply)>;

  explicit HostBridge(std::function<QUrl()> pageUrl, QObject* parent = nullptr);

  void add(const std::string& wireName, Command command);

 public slots:
  // Called from the page: `argsJson` is the JSON text of the named arguments.
  void invoke(int callId, const QString& command, const QString& argsJson);

 signals:
  void replied(int callId, bool ok, const QString& payload);
  void progressed(int callId, const QString& eventJson);

 private:
  std::function<QUrl()> pageUrl_;
  std::map<std::string, Command> commands_;
};

struct HostConfig;

// The script that gives every page of ours `window.__VESPERA_HOST__`: `invoke(cmd, args, onEvent)`
// and the build's `supportEmail`.
QString bridgeScript(const HostConfig& config);

}  // namespace vespera::host
