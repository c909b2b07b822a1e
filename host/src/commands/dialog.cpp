/*
 * Shows the system open and save dialogs from JSON options that the page sends. Both dialogs take
 * their start folder from dialogStartPath and their filter string from dialogFilters. A cancelled
 * dialog answers success with null, not failure. saveDialog records each chosen path in SavePaths,
 * which is what later lets save_text_file write there.
 */
#include "dialog.hpp"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace vespera::host {
namespace {

// A missing or non-string option becomes an empty QString, which the callers treat as not given.
QString text(const Json& options, const char* name) {
  const std::string* value = stringArgument(options, name);
  return value ? QString::fromStdString(*value) : QString();
}

QString startPath(const Json& options) {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the platform reports no documents folder.
  if (documents.isEmpty()) documents = QDir::homePath();
  return dialogStartPath(text(options, "defaultPath"), documents);
}

}  // namespace

QString dialogStartPath(const QString& defaultPath, const QString& documents) {
  if (defaultPath.isEmpty()) return documents;
  // An absolute suggestion is used as it stands; a relative one such as "report.csv" with
  // documents "/home/u/Documents" becomes "/home/u/Documents/report.csv".
  if (QDir::isAbsolutePath(defaultPath)) return defaultPath;
  return QDir(documents).filePath(defaultPath);
}

QString dialogFilters(const Json& filters) {
  if (!filters.is_array()) return {};
  QStringList parts;
  for (const Json& filter : filters) {
    // Entries that are not objects, or that have no string extensions, are skipped: {name:"CSV",
    // extensions:["csv"]} gives "CSV (*.csv)", while extensions [] gives nothing.
    if (!filter.is_object()) continue;
    QStringList patterns;
    if (const auto extensions = filter.find("extensions"); extensions != filter.end() && extensions->is_array())
      for (const Json& extension : *extensions)
        if (extension.is_string()) patterns << QStringLiteral("*.") + QString::fromStdString(extension.get<std::string>());
    if (patterns.isEmpty()) continue;
    parts << text(filter, "name") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
  }
  // The result is empty when no entry survives, and the dialogs take that as no filter.
  return parts.join(QStringLiteral(";;"));
}

CommandResult openDialog(QWidget* parent, const Json& options) {
  const QString title = text(options, "title");
  const QString start = startPath(options);
  const QString filters = dialogFilters(options.value("filters", Json::array()));
  // directory is checked before multiple, and the directory dialog takes no filters.
  if (options.value("directory", false)) {
    const QString dir = QFileDialog::getExistingDirectory(parent, title, start);
    return CommandResult::success(dir.isEmpty() ? Json(nullptr) : Json(dir.toStdString()));
  }
  if (options.value("multiple", false)) {
    const QStringList files = QFileDialog::getOpenFileNames(parent, title, start, filters);
    if (files.isEmpty()) return CommandResult::success(nullptr);
    Json list = Json::array();
    for (const QString& file : files) list.push_back(file.toStdString());
    return CommandResult::success(list);
  }
  const QString file = QFileDialog::getOpenFileName(parent, title, start, filters);
  return CommandResult::success(file.isEmpty() ? Json(nullptr) : Json(file.toStdString()));
}

CommandResult saveDialog(QWidget* parent, const Json& options, SavePaths& savePaths) {
  const QString file = QFileDialog::getSaveFileName(parent, text(options, "title"), startPath(options),
                                                    dialogFilters(options.value("filters", Json::array())));
  if (file.isEmpty()) return CommandResult::success(nullptr);
  // Only a path the user confirmed is recorded; a cancelled dialog records nothing.
  savePaths.allow(file.toStdString());
  return CommandResult::success(file.toStdString());
}

}  // namespace vespera::host
