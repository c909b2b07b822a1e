/*
 * Serves as the single JSON entry to the engine. It parses a request, looks up its cmd in a
 * command table built once, and runs the handler on args, or on an empty object when args is
 * absent. The answer is wrapped as {"ok": …}, and any std::exception becomes {"error": message}.
 */
#include "vespera/entry.hpp"

#include "entry/commands.hpp"
#include "vespera/error.hpp"

namespace vespera {
namespace {

using entry::In;

const entry::Commands& commands() {
  // A function-local static, so the table is built once, on first use, even with concurrent
  // callers.
  static const entry::Commands table = [] {
    entry::Commands all;
    entry::addChartCommands(all);
    entry::addFortuneCommands(all);
    entry::addRelationCommands(all);
    entry::addTextCommands(all);
    entry::addTermCommands(all);
    return all;
  }();
  return table;
}

}  // namespace

std::string callEngine(std::string_view requestJson) {
  JsonWriter response;
  try {
    const In request = In::parse(requestJson);
    const std::string cmd = request.value("cmd", std::string());
    const auto handler = commands().find(cmd);
    if (handler == commands().end()) throw EngineError("未知のエンジン命令です: " + cmd);
    static const In noArguments = In::object();
    const auto args = request.find("args");
    const entry::Answer answer = handler->second(args != request.end() ? *args : noArguments);
    response.object([&] {
      response.key("ok");
      // Pre-written text goes in raw. A document is dumped compactly, with invalid UTF-8 replaced
      // rather than thrown.
      response.raw(answer.written ? *answer.written
                                  : answer.document.dump(-1, ' ', false, Json::error_handler_t::replace));
    });
  } catch (const std::exception& e) {
    const std::string message = e.what();
    // The writer is reset so that a half-written ok object is discarded before the error is
    // written.
    response = JsonWriter();
    response.object([&] { response.field("error", message.empty() ? "計算中に不明なエラーが発生しました" : message); });
  }
  return response.take();
}

}  // namespace vespera
