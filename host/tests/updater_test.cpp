// The updater against a manifest and installers served over HTTPS from this machine's loopback.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

#include "updater.hpp"

namespace vespera::host {
namespace {

// Each case gives the expected sign of compareVersions(a, b). The cases cover numeric rather than
// textual parts (10 beats 9), a pre-release ordering below its release, a leading "v", a missing
// patch part and ignored build metadata.
TEST(Versions, CompareNumericallyWithPreReleasesFirst) {
  struct Case { const char* a; const char* b; int sign; };
  for (const Case& c : {Case{"0.1.0", "0.1.0", 0}, Case{"0.2.0", "0.1.0", 1}, Case{"1.2.10", "1.2.9", 1},
                        Case{"1.0.0-beta", "1.0.0", -1}, Case{"v1.0.0", "1.0.0", 0}, Case{"1.0", "1.0.0", 0},
                        Case{"1.0.0+build.7", "1.0.0", 0}, Case{"0.9.9", "0.10.0", -1}}) {
    const int r = compareVersions(c.a, c.b);
    // (r > 0) - (r < 0) reduces any result to -1, 0 or 1, so only the sign is checked; a return of
    // 7 for "1.2.10" vs "1.2.9" becomes 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(ReleaseManifest, ParsesAndOffersOnlyNewerReleasesForThisPlatform) {
  const std::string text = R"({"version": "0.2.0", "notes": "改善", "pub_date": "2026-12-01T00:00:00Z",
    "platforms": {"linux-x86_64": {"url": "https://x/i.bin", "signature": "c2ln"}}})";
  const ReleaseManifest manifest = parseReleaseManifest(text);
  // updateHandle renames notes to body and pub_date to date, and keeps the whole manifest under
  // rawJson.
  const Json handle = updateHandle(manifest, "0.1.0", "linux-x86_64");
  EXPECT_EQ(handle["version"], "0.2.0");
  EXPECT_EQ(handle["currentVersion"], "0.1.0");
  EXPECT_EQ(handle["body"], "改善");
  EXPECT_EQ(handle["date"], "2026-12-01T00:00:00Z");
  EXPECT_EQ(handle["rawJson"]["version"], "0.2.0");
  // A null handle means no offer: the current version here equals the manifest's, and in the next
  // check the platform key is not listed.
  EXPECT_TRUE(updateHandle(manifest, "0.2.0", "linux-x86_64").is_null());
  EXPECT_TRUE(updateHandle(manifest, "0.1.0", "windows-x86_64").is_null());

  // The inputs are a non-object, a missing version, missing platforms, a platform without a
  // signature and text that is not JSON, and each must throw std::runtime_error.
  for (const char* bad : {"[]", "{}", R"({"version": "1"})", R"({"version": "1", "platforms": {"a": {"url": "u"}}})", "x"})
    EXPECT_THROW(parseReleaseManifest(bad), std::runtime_error) << bad;
  // rfind from position 0 returns 0 only when the key starts with "linux-", so any Linux
  // architecture passes.
  EXPECT_EQ(platformKey().rfind("linux-", 0), 0u);
}

// Closing stdin gives a tool that reads input end-of-file instead of hanging. The call counts as
// success only if the program finishes within 30 seconds with exit code 0.
bool run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.closeWriteChannel();
  return process.waitForFinished(30'000) && process.exitCode() == 0;
}

// A file that cannot be opened reads as empty bytes, not as an error.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small HTTPS server: each path answers with fixed bytes.
class LoopbackServer {
 public:
  explicit LoopbackServer(const QString& dir) {
    EXPECT_TRUE(run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2",
                                "-keyout", dir + "/tls.key", "-out", dir + "/tls.crt"}));
    certificate = QSslCertificate(readFile(dir + "/tls.crt"));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(QSslKey(readFile(dir + "/tls.key"), QSsl::Ec));
    server.setSslConfiguration(tls);
    // Each accepted socket gets a readyRead handler. Bytes accumulate in request until the blank
    // line that ends the headers arrives. The second space-separated token of the request line is
    // then taken as the path.
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this] {
      while (auto* socket = qobject_cast<QSslSocket*>(server.nextPendingConnection())) {
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
          request += socket->readAll();
          if (!request.contains("\r\n\r\n")) return;
          const QByteArray path = request.split(' ').value(1);
          request.clear();
          const QByteArray body = files.value(path);
          // An unknown path gets 404 with an empty body. Content-Length, Connection: close and the
          // disconnect tell the client where the response ends.
          socket->write((files.contains(path) ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                        QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
      }
    });
    // Port 0 lets the system choose a free port, and url() reads it back through serverPort.
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  }
  QString url(const char* path) const { return QString("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }

  QSslServer server;
  QSslCertificate certificate;
  QMap<QByteArray, QByteArray> files;
  QByteArray request;
};

// SetUp runs once per test. It starts the server, creates a minisign key pair, writes a
// 200000-byte installer and signs it, serves an unsigned same-size file at /tampered.bin, and
// publishes a manifest that points at the real installer.
class UpdaterOverHttps : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<LoopbackServer> server;
  std::optional<MinisignPublicKey> key;
  QStringList launched;

  void SetUp() override {
    server = std::make_unique<LoopbackServer>(dir.path());
    // -W creates a key without a password, so neither this call nor the signing call waits for
    // input.
    ASSERT_TRUE(run("minisign", {"-G", "-W", "-p", dir.path() + "/key.pub", "-s", dir.path() + "/key.sec"}));
    key = parseMinisignPublicKey(readFile(dir.path() + "/key.pub").toStdString());
    ASSERT_TRUE(key);
    const QByteArray installer(200'000, 'I');
    QFile out(dir.path() + "/installer.bin");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(installer);
    out.close();
    ASSERT_TRUE(run("minisign", {"-S", "-W", "-s", dir.path() + "/key.sec", "-m", dir.path() + "/installer.bin"}));
    server->files["/installer.bin"] = installer;
    server->files["/tampered.bin"] = QByteArray(200'000, 'X');
    // The manifest's signature field is the whole .minisig file encoded as base64.
    const std::string signature = readFile(dir.path() + "/installer.bin.minisig").toBase64().toStdString();
    server->files["/latest.json"] = QByteArray::fromStdString(
        Json{{"version", "0.2.0"}, {"notes", "新しい版"}, {"pub_date", "2026-12-01T00:00:00Z"},
             {"platforms", {{"linux-x86_64", {{"url", server->url("/installer.bin").toStdString()}, {"signature", signature}}}}}}
            .dump());
  }

  // Every Updater built from these settings reports 0.1.0 on linux-x86_64 and receives the
  // loopback certificate as an extra certificate. It downloads under dir/downloads, and its launch
  // callback only records the path and returns true.
  Updater::Settings settings(const QString& manifestUrl) {
    return {.manifestUrl = manifestUrl, .currentVersion = "0.1.0", .platform = "linux-x86_64", .publicKey = *key,
            .extraCertificates = {server->certificate}, .downloadDirectory = dir.path() + "/downloads",
            .launch = [this](const QString& path) { launched << path; return true; }};
  }

  // Runs an asynchronous call and spins a local event loop until the callback stores a result, or
  // until 20 seconds pass and a "timed out" failure is returned.
  template <class F>
  CommandResult wait(F&& start) {
    std::optional<CommandResult> result;
    QEventLoop loop;
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    start([&](CommandResult r) { result = std::move(r); loop.quit(); });
    // A callback that fires inside start has already called quit before the loop runs. Without
    // this check, exec would wait for the full timeout.
    if (!result) loop.exec();
    return result.value_or(CommandResult::failure("timed out"));
  }
};

// Happy path: the event list must open with Started, which carries the full contentLength, and
// close with Finished. The Progress chunkLength values must add up to the file size, and the
// verified file must be launched exactly once.
TEST_F(UpdaterOverHttps, ChecksDownloadsVerifiesAndStarts) {
  Updater updater(settings(server->url("/latest.json")));
  const CommandResult checked = wait([&](auto done) { updater.check(done); });
  ASSERT_TRUE(checked.ok) << checked.error;
  ASSERT_EQ(checked.value["version"], "0.2.0");

  std::vector<Json> events;
  const CommandResult installed =
      wait([&](auto done) { updater.downloadAndInstall(checked.value, [&](const Json& e) { events.push_back(e); }, done); });
  ASSERT_TRUE(installed.ok) << installed.error;
  // Three events are the least that can hold Started, one Progress and Finished.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front()["event"], "Started");
  EXPECT_EQ(events.front()["data"]["contentLength"], 200'000);
  EXPECT_EQ(events.back()["event"], "Finished");
  long long total = 0;
  for (const Json& e : events)
    if (e["event"] == "Progress") total += e["data"]["chunkLength"].get<long long>();
  EXPECT_EQ(total, 200'000);
  ASSERT_EQ(launched.size(), 1);
  EXPECT_EQ(readFile(launched.front()).size(), 200'000);
}

TEST_F(UpdaterOverHttps, AnInstallerThatDoesNotVerifyIsDeletedAndNeverStarted) {
  Updater updater(settings(server->url("/latest.json")));
  Json handle = wait([&](auto done) { updater.check(done); }).value;
  // Pointing the handle at the X-filled file keeps the original signature, so the downloaded bytes
  // no longer match it.
  handle["url"] = server->url("/tampered.bin").toStdString();
  std::vector<Json> events;
  const CommandResult r = wait([&](auto done) { updater.downloadAndInstall(handle, [&](const Json& e) { events.push_back(e); }, done); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "アップデートの署名を確認できなかったため、インストールを中止しました");
  EXPECT_TRUE(launched.isEmpty());
  // The rejected download must be gone from the download directory, and no Finished event may have
  // been reported.
  EXPECT_FALSE(QFile::exists(dir.path() + "/downloads/tampered.bin"));
  for (const Json& e : events) EXPECT_NE(e["event"], "Finished");
}

// Three refusals. An http: manifest URL fails with an error that mentions HTTPS. A current version
// equal to the manifest's succeeds with a null value. A manifest that returns 404 fails.
TEST_F(UpdaterOverHttps, NothingButHttpsAndNothingOlder) {
  Updater plain(settings(server->url("/latest.json").replace("https:", "http:")));
  const CommandResult r = wait([&](auto done) { plain.check(done); });
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("HTTPS"), std::string::npos);

  Updater::Settings current = settings(server->url("/latest.json"));
  current.currentVersion = "0.2.0";
  Updater same(current);
  const CommandResult latest = wait([&](auto done) { same.check(done); });
  ASSERT_TRUE(latest.ok) << latest.error;
  EXPECT_TRUE(latest.value.is_null());

  Updater missing(settings(server->url("/nothing.json")));
  EXPECT_FALSE(wait([&](auto done) { missing.check(done); }).ok);
}

TEST_F(UpdaterOverHttps, AnUntrustedCertificateFails) {
  Updater::Settings untrusted = settings(server->url("/latest.json"));
  // Without the loopback certificate, the self-signed server is not accepted, so the check must
  // fail.
  untrusted.extraCertificates.clear();
  Updater updater(untrusted);
  EXPECT_FALSE(wait([&](auto done) { updater.check(done); }).ok);
}

}  // namespace
}  // namespace vespera::host
