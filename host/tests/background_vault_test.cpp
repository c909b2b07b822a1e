/*
 * Checks that BackgroundTextVault runs its loader off the context object's thread, delivers each
 * answer back on that thread, and calls the loader again for every request instead of reusing an
 * earlier result.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <optional>
#include <vector>

#include "background_vault.hpp"

namespace vespera::host {
namespace {

// Runs the event loop until `done` holds (or a generous deadline passes, which the checks then show).
template <typename Condition>
void spinUntil(Condition done) {
  // Ten seconds; processEvents delivers the queued callbacks, and the short sleep keeps the loop
  // from spinning hot.
  QDeadlineTimer deadline(10'000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

struct Answer {
  CommandResult result;
  // The thread the callback ran on, compared with the context's thread.
  QThread* thread;
};

TEST(BackgroundTextVault, LoadsOffTheContextThreadAndAnswersOnIt) {
  QObject context;
  std::atomic<QThread*> loadedOn = nullptr;
  BackgroundTextVault vault([&] { loadedOn = QThread::currentThread(); return CommandResult::success("鑑定文"); }, &context);
  std::optional<Answer> answer;
  vault.request([&](CommandResult result) { answer = Answer{std::move(result), QThread::currentThread()}; });
  spinUntil([&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->result.ok);
  EXPECT_EQ(answer->result.value, "鑑定文");
  EXPECT_EQ(answer->thread, context.thread());
  // The loader ran on a thread other than the context's.
  EXPECT_NE(loadedOn.load(), context.thread());
}

TEST(BackgroundTextVault, EachRequestLoadsAgain) {
  QObject context;
  std::atomic<int> loads = 0;
  // The file is broken at start and put right before the page's retry.
  BackgroundTextVault vault([&] {
    return ++loads == 1 ? CommandResult::failure("鑑定文データの復号に失敗しました（ファイル破損の可能性）")
                        : CommandResult::success("鑑定文");
  }, &context);

  std::vector<CommandResult> answers;
  for (int i = 0; i < 3; ++i) {
    vault.request([&](CommandResult result) { answers.push_back(std::move(result)); });
    // Each request waits for its answer before the next one starts, so the answers arrive in load
    // order: a failure, then two successes.
    spinUntil([&] { return answers.size() == static_cast<std::size_t>(i + 1); });
  }
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(answers[0].error, "鑑定文データの復号に失敗しました（ファイル破損の可能性）");
  EXPECT_TRUE(answers[1].ok);
  EXPECT_TRUE(answers[2].ok);
  EXPECT_EQ(loads, 3);
}

}  // namespace
}  // namespace vespera::host
