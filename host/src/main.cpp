// VESPERA desktop host: one window with the embedded page, and the operations the page may call.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "bridge.hpp"
#include "commands/background_vault.hpp"
#include "commands/dialog.hpp"
#include "commands/files.hpp"
#include "commands/sql.hpp"
#include "commands/updater.hpp"
#include "commands/vault.hpp"
#include "graphics_backend.hpp"
#include "host_config.hpp"
#include "main_window.hpp"
#include "page_scheme.hpp"
#include "quit_on_signal.hpp"

namespace {

using namespace vespera::host;

// main prints this on standard error, above the exception text, whenever run throws.
constexpr const char* kStartupFailure = "VESPERA の起動に失敗しました";

struct Options {
  QString printToPdf;
  std::optional<int> debuggingPort;
  bool emptyPage = false;  // the web engine's own start-up, a yardstick for the page's start
  bool aishoReport = false;  // the page opens on the compatibility report of the start chart
};

// Read before the application object exists: the debugging switch must be set in the environment first.
Options readOptions(int argc, char** argv) {
  Options options;
  // Unrecognised arguments are skipped. The break at the last argument keeps a value option from
  // reading past argv, so a trailing --print-to-pdf is ignored.
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--empty-page") options.emptyPage = true;
    if (name == "--aisho-report") options.aishoReport = true;
    if (i + 1 == argc) break;  // the options below take a value
    if (name == "--print-to-pdf") options.printToPdf = QString::fromLocal8Bit(argv[++i]);
    else if (name == "--remote-debugging-port") {
      bool ok = false;
      const int port = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
      // A non-numeric or out-of-range port throws, and main reports it as a start-up failure.
      if (!ok || port <= 0 || port > 65535) throw std::runtime_error("--remote-debugging-port には 1〜65535 を指定してください");
      options.debuggingPort = port;
    }
  }
  return options;
}

// Built on a worker thread with a generous stack, as the embedded file table may grow large.
HostConfig buildConfigOnWorker() {
  HostConfig config;
  std::optional<std::string> failure;
  // The lambda writes through references, and wait() joins the thread before they are read, so the
  // failure is rethrown on the calling thread.
  std::unique_ptr<QThread> worker(QThread::create([&] {
    config = buildHostConfig();
    if (!QFile::exists(QStringLiteral(":/page/index.html"))) failure = "埋め込みページ index.html がありません";
  }));
  worker->setStackSize(8u * 1024u * 1024u);
  worker->start();
  worker->wait();
  if (failure) throw std::runtime_error(*failure);
  return config;
}

QString dataDirectory() {
  // AppDataLocation is derived from the application name, so this runs only after
  // setApplicationName.
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dir.isEmpty()) throw std::runtime_error("アプリのデータフォルダを特定できません");
  QDir().mkpath(dir);
  return dir;
}

Json titleArgument(const Json& args) {
  // The first of "title" or "value" that is a string wins. Null tells set_title that the argument
  // is missing.
  for (const char* name : {"title", "value"})
    if (const std::string* title = stringArgument(args, name)) return *title;
  return nullptr;
}

int run(int argc, char** argv) {
  const Options options = readOptions(argc, argv);
  if (options.debuggingPort)
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArray("127.0.0.1:") + QByteArray::number(*options.debuggingPort));

  // The page scheme and AA_ShareOpenGLContexts are both set before the application object, which
  // Qt WebEngine needs for the OpenGL-sharing attribute.
  registerPageScheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  composeInSoftwareWithoutGraphicsCard();  // before the web engine or any window starts
  // A Japanese program whatever the desktop's locale: the web engine takes its language (date
  // fields, number formats, its own dialogs) from the default locale when it starts.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  quitOnTerminationSignals();
  QCoreApplication::setApplicationName(QStringLiteral("app.vespera"));
  QGuiApplication::setDesktopFileName(QStringLiteral("app.vespera"));  // matches the installed desktop entry
  const HostConfig config = buildConfigOnWorker();
  QCoreApplication::setApplicationVersion(config.version);
  const std::filesystem::path program = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  // The loader captures the program folder and key by value. resolveError is left empty, since
  // resourceDirectory always yields a path.
  BackgroundTextVault vault([program, key = config.vaultKey.toStdString()] {
    return loadTextVault(resourceDirectory(program), {}, key);
  }, &app);

  const QString data = dataDirectory();
  // A named profile keeps web storage and cache under the data folder and serves the page through
  // the custom scheme handler.
  auto* profile = new QWebEngineProfile(config.applicationId, &app);
  profile->setPersistentStoragePath(data + QStringLiteral("/web"));
  profile->setCachePath(data + QStringLiteral("/web-cache"));
  profile->setHttpAcceptLanguage(QStringLiteral("ja-JP,ja"));
  profile->installUrlSchemeHandler(kPageScheme, new PageSchemeHandler(&app));
  QWebEngineScript script;
  script.setName(QStringLiteral("vespera-bridge"));
  script.setSourceCode(bridgeScript(config));
  // Injected at document creation, in the main world of the top frame only, so the bridge script
  // is in place before the page's own scripts run.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  profile->scripts()->insert(script);

  MainWindow window(config, profile);
  // The bridge gets a callable for the page's current URL rather than a fixed value, and both the
  // bridge and the channel are owned by the window.
  auto* bridge = new HostBridge([&window] { return window.page()->url(); }, &window);
  auto* channel = new QWebChannel(&window);
  channel->registerObject(QStringLiteral("vespera"), bridge);
  window.page()->setWebChannel(channel);

  // Dialogs, updater, process control, the SQL bridge, then the program's own commands.
  auto savePaths = std::make_shared<SavePaths>();
  bridge->add("plugin:dialog|open", [&window](const Json& args, auto, auto reply) { reply(openDialog(&window, args)); });
  bridge->add("plugin:dialog|save", [&window, savePaths](const Json& args, auto, auto reply) {
    reply(saveDialog(&window, args, *savePaths));
  });

  const auto publicKey = parseMinisignPublicKey(config.updatePublicKey.toStdString());
  // A malformed update key stops start-up instead of leaving an updater that could not verify
  // installers.
  if (!publicKey) throw std::runtime_error("アップデート署名の公開鍵が不正です");
  // With no extra certificates the updater uses the default trust store. Installers land in a temp
  // subfolder and are started detached with no arguments.
  auto* updater = new Updater(
      Updater::Settings{.manifestUrl = config.updateUrl,
                        .currentVersion = config.version.toStdString(),
                        .platform = platformKey(),
                        .publicKey = *publicKey,
                        .extraCertificates = {},
                        .downloadDirectory = QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                             QStringLiteral("/vespera-update"),
                        .launch = [](const QString& path) { return QProcess::startDetached(path, {}); }},
      &window);
  bridge->add("plugin:updater|check", [updater](const Json&, auto, auto reply) { updater->check(reply); });
  bridge->add("plugin:updater|download_and_install", [updater](const Json& args, auto event, auto reply) {
    // The handle is accepted either wrapped under "handle" or as the arguments themselves.
    updater->downloadAndInstall(args.contains("handle") ? args["handle"] : args, event, reply);
  });

  bridge->add("plugin:process|restart", [](const Json&, auto, auto reply) {
    // Restarts with the same arguments minus the program name. The reply is sent before quitting,
    // and the app keeps running if the new process could not start.
    const bool started = QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                                 QCoreApplication::arguments().mid(1));
    reply(started ? CommandResult::success() : CommandResult::failure("再起動できませんでした"));
    if (started) QCoreApplication::quit();
  });
  bridge->add("plugin:app|version", [&config](const Json&, auto, auto reply) {
    reply(CommandResult::success(config.version.toStdString()));
  });
  bridge->add("plugin:window|set_title", [&window](const Json& args, auto, auto reply) {
    const Json title = titleArgument(args);
    if (!title.is_string()) return reply(CommandResult::failure(missingArgument("plugin:window|set_title", "title")));
    window.setWindowTitle(QString::fromStdString(title.get<std::string>()));
    reply(CommandResult::success());
  });

  // One SqlDatabases instance is shared by the four sql commands, so a database loaded through one
  // command is seen by the others.
  auto sql = std::make_shared<SqlDatabases>(data.toStdString());
  bridge->add("plugin:sql|load", [sql](const Json& args, auto, auto reply) { reply(sql->load(args)); });
  bridge->add("plugin:sql|execute", [sql](const Json& args, auto, auto reply) { reply(sql->execute(args)); });
  bridge->add("plugin:sql|select", [sql](const Json& args, auto, auto reply) { reply(sql->select(args)); });
  bridge->add("plugin:sql|close", [sql](const Json& args, auto, auto reply) { reply(sql->close(args)); });

  bridge->add("load_text_vault", [&vault](const Json&, auto, auto reply) { vault.request(reply); });
  bridge->add("save_text_file", [savePaths](const Json& args, auto, auto reply) { reply(saveTextFile(args, *savePaths)); });

  // --empty-page takes precedence over --aisho-report.
  window.loadPage(options.emptyPage     ? QStringLiteral("empty.html")
                  : options.aishoReport ? QStringLiteral("index.html#aisho-report")
                                        : QStringLiteral("index.html"));
  // PDF mode never shows the window. The callback sets the exit status and ends the event loop,
  // and any other non-zero exit code becomes 1.
  if (!options.printToPdf.isEmpty()) {
    int status = 0;
    window.printToPdfWhenReady(options.printToPdf, [&status](bool ok, const QString& message) {
      if (!ok) std::cerr << message.toStdString() << "\n";
      status = ok ? 0 : 1;
      QCoreApplication::exit(status);
    });
    return app.exec() == 0 ? status : 1;
  }
  window.show();
  return app.exec();
}

}  // namespace

// Any exception from run, such as a bad option or a missing embedded page, prints the start-up
// failure message and exits with status 1.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << kStartupFailure << "\n" << e.what() << "\n";
  } catch (...) {
    std::cerr << kStartupFailure << "\n";
  }
  return 1;
}
