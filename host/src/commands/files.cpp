/*
 * Writes page-supplied text only to paths that a SavePaths set has recorded. Both recording and
 * checking compare the absolute form of a path, so a relative spelling of an allowed path also
 * matches. A mutex guards the set, so recording and checking may run on different threads.
 */
#include "files.hpp"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace vespera::host {
namespace {

constexpr const char* kFailure = "ファイルの保存に失敗しました: ";

std::string canonical(const std::string& path) {
  // absoluteFilePath resolves a relative path against the current directory and does not resolve
  // symbolic links.
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

}  // namespace

void SavePaths::allow(const std::string& path) {
  std::lock_guard lock(mutex_);
  paths_.insert(canonical(path));
}

bool SavePaths::allowed(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return paths_.contains(canonical(path));
}

CommandResult saveTextFile(const Json& args, const SavePaths& savePaths) {
  const std::string* path = stringArgument(args, "path");
  if (!path) return CommandResult::failure(missingArgument("save_text_file", "path"));
  const std::string* contents = stringArgument(args, "contents");
  if (!contents) return CommandResult::failure(missingArgument("save_text_file", "contents"));
  if (!savePaths.allowed(*path))
    return CommandResult::failure(std::string(kFailure) + "保存ダイアログで選ばれた場所ではありません");

  QSaveFile file(QString::fromStdString(*path));
  // QSaveFile writes beside the target and renames on commit; on any failure the target is untouched.
  if (!file.open(QIODevice::WriteOnly)) return CommandResult::failure(kFailure + file.errorString().toStdString());
  const qint64 written = file.write(contents->data(), static_cast<qint64>(contents->size()));
  // A short write counts as failure; the reason is read before cancelWriting, which then discards
  // the temporary file.
  if (written != static_cast<qint64>(contents->size())) {
    const std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    return CommandResult::failure(kFailure + reason);
  }
  // Nothing replaces the target until commit succeeds, so a failed commit also leaves it as it
  // was.
  if (!file.commit()) return CommandResult::failure(kFailure + file.errorString().toStdString());
  return CommandResult::success();
}

}  // namespace vespera::host
