#include <ctime>
#include <ostream>
#include <string>

#include "birth_fields.hpp"
#include "commands.hpp"
#include "vespera/bundle.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {
namespace {

int usageError(std::ostream& err, std::string_view message) {
  err << "vespera-cli: " << message << "\n" << kUsage;
  return kExitUsage;
}

}  // namespace

int nenunStartYearFromClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900 - 1;
}

int runChart(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  ChartInput input{.date = {}, .time = std::nullopt, .gender = Gender::female, .name = ""};
  std::string schoolId{kDefaultSchoolId};
  bool haveDate = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (i + 1 >= args.size()) return usageError(err, std::string(option) + " に値がありません");
    const std::string_view value = args[++i];
    if (option == "--date") {
      const auto date = parseDate(value);
      if (!date) return usageError(err, "--date は YYYY-MM-DD の形式で指定してください: " + std::string(value));
      input.date = *date;
      haveDate = true;
    } else if (option == "--time") {
      const auto time = parseTime(value);
      if (!time) return usageError(err, std::string(kTimeFormatMessage) + ": " + std::string(value));
      input.time = *time;
    } else if (option == "--gender") {
      const auto gender = parseGender(value);
      if (!gender) return usageError(err, std::string(kGenderMessage) + ": " + std::string(value));
      input.gender = *gender;
    } else if (option == "--school") {
      schoolId = value;
    } else if (option == "--name") {
      input.name = value;
    } else {
      return usageError(err, "不明なオプションです: " + std::string(option));
    }
  }
  if (!haveDate) return usageError(err, "--date は必須です");

  const BundleResult result =
      computeBundle(input, schoolId, TextOverrides{}, Tone::standard, nenunStartYearFromClock());
  out << toJson(result).dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return result.bundle ? kExitOk : kExitComputationError;
}

}  // namespace vespera::cli
