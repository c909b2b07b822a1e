#include "background_vault.hpp"

#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <utility>

namespace vespera::host {

BackgroundTextVault::BackgroundTextVault(Load load, QObject* context)
    : load_(std::move(load)), context_(context), first_(start()) {}

QFuture<CommandResult> BackgroundTextVault::start() const {
  auto promise = std::make_shared<QPromise<CommandResult>>();
  QFuture<CommandResult> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, load = load_] {
    promise->addResult(load());
    promise->finish();
  });
  return future;
}

void BackgroundTextVault::request(std::function<void(CommandResult)> done) {
  QFuture<CommandResult> answer = firstTaken_ ? start() : std::exchange(first_, {});
  firstTaken_ = true;
  if (!context_) return;
  // The plaintext lives only in the future's result until the answer has been handed over.
  answer.then(context_.data(), [done = std::move(done)](CommandResult result) { done(std::move(result)); });
}

}  // namespace vespera::host
