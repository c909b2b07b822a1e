#include "background_vault.hpp"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <utility>

namespace vespera::host {

BackgroundTextVault::BackgroundTextVault(Load load, QObject* context) : load_(std::move(load)), context_(context) {}

void BackgroundTextVault::request(std::function<void(CommandResult)> done) {
  if (!context_) return;
  auto promise = std::make_shared<QPromise<CommandResult>>();
  QFuture<CommandResult> answer = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, load = load_] {
    promise->addResult(load());
    promise->finish();
  });
  // The plaintext lives only in the future's result until the answer has been handed over.
  answer.then(context_.data(), [done = std::move(done)](CommandResult result) { done(std::move(result)); });
}

}  // namespace vespera::host
