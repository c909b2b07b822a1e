/*
 * Takes the first argument as a subcommand name and dispatches to its runner with the remaining
 * arguments, standard output and standard error. Table entries are tried first. Then comes batch,
 * which must have no further arguments and reads standard input. Last is help, which prints usage
 * to standard output with exit status 0.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "commands.hpp"

namespace {

using namespace vespera::cli;

// One table entry; every listed runner shares this signature, which is why batch, with a different
// one, is handled separately.
struct Command {
  std::string_view name;
  int (*run)(Args, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"chart", runChart},       {"fortune", runFortune},     {"calendar", runCalendar},
    {"family", runFamily},     {"relations", runRelations}, {"compare", runCompare},
    {"fortune-item", runFortuneItem},
};

}  // namespace

int main(int argc, char** argv) {
  // After this call, C stdio output mixed with std::cout or std::cerr may appear out of order.
  std::ios::sync_with_stdio(false);
  // The string_views point into argv, which stays valid for the whole of main.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  const std::string_view command = args.front();
  const Args rest(args.begin() + 1, args.end());
  for (const Command& candidate : kCommands)
    if (candidate.name == command) return candidate.run(rest, std::cout, std::cerr);
  if (command == "batch") {
    if (!rest.empty()) {
      std::cerr << "vespera-cli: batch は標準入力だけを読みます\n" << kUsage;
      return kExitUsage;
    }
    return runBatch(std::cin, std::cout);
  }
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return kExitOk;
  }
  // An unknown name prints to the error stream with the usage text and exits with status 2.
  std::cerr << "vespera-cli: 不明なサブコマンドです: " << command << "\n" << kUsage;
  return kExitUsage;
}
