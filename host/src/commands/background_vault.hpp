#pragma once
// load_text_vault off the host's main thread, which also serves the page's files and carries its
// messages: the file is read, decrypted and checked on a worker thread, and the answer is handed
// back on the main thread. The page asks from its first script, so the work overlaps the page's
// own loading.

#include <QObject>
#include <QPointer>

#include <functional>

#include "command_result.hpp"

namespace vespera::host {

class BackgroundTextVault {
 public:
  using Load = std::function<CommandResult()>;

  // Answers are delivered on `context`'s thread.
  BackgroundTextVault(Load load, QObject* context);

  // Each request loads anew (the page's retry after a failure reads a file put right meanwhile).
  void request(std::function<void(CommandResult)> done);

 private:
  Load load_;
  QPointer<QObject> context_;
};

}  // namespace vespera::host
