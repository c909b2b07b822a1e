#pragma once
// save_text_file: writes a whole text to a path the reader chose in this process's save dialog.

#include <mutex>
#include <set>
#include <string>

#include "command_result.hpp"

namespace vespera::host {

// Paths the save dialog returned; only these may be written.
class SavePaths {
 public:
  void allow(const std::string& path);
  bool allowed(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string> paths_;
};

// {path, contents}: the exact UTF-8 bytes, written to a temporary file beside the target and
// renamed over it, so a failed write never destroys the previous file.
CommandResult saveTextFile(const Json& args, const SavePaths& savePaths);

}  // namespace vespera::host
