#pragma once
// load_text_vault off the host's main thread, which also serves the page's files and carries its
// messages: the first decryption starts when the host starts, so the page's request (made as soon
// as its script runs) finds the answer ready, and no file request waits behind it.

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <functional>

#include "command_result.hpp"

namespace vespera::host {

class BackgroundTextVault {
 public:
  using Load = std::function<CommandResult()>;

  // Starts the first load on a worker thread at once; answers are delivered on `context`'s thread.
  BackgroundTextVault(Load load, QObject* context);

  // The first request takes the load started at construction; each later one (the page's retry
  // after a failure) loads again, so a file put right meanwhile is read anew.
  void request(std::function<void(CommandResult)> done);

 private:
  QFuture<CommandResult> start() const;

  Load load_;
  QPointer<QObject> context_;
  QFuture<CommandResult> first_;
  bool firstTaken_ = false;
};

}  // namespace vespera::host
