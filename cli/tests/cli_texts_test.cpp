// The CLI with a text document: the reading sections, tones, dictionaries and diagnosis items.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commands.hpp"

namespace vespera::cli {
namespace {

struct Outcome {
  int status;
  nlohmann::json json;
  std::string err;
};

// Calls the command with fresh string streams and returns its status and stderr text. Its stdout
// is parsed as JSON, or left null when empty. A command that writes non-JSON text to stdout makes
// nlohmann::json::parse throw, so the test errors out instead of failing an expectation.
Outcome run(int (*command)(Args, std::ostream&, std::ostream&), std::vector<std::string_view> args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str()), err.str()};
}

// TempDir() is concatenated without a separator, so the path relies on its trailing slash. The
// unnamed ofstream is flushed and closed at the end of the statement, before the path is returned.
// Reusing a name overwrites the earlier file.
std::string writeTemp(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << content;
  return path;
}

// The fixture texts plus a fixed birth of 1990-06-15 at 12:00, which the expected headings and
// ages below depend on.
const std::vector<std::string_view> kDefault{"--texts", VESPERA_TEXT_FIXTURE, "--date", "1990-06-15", "--time", "12:00"};

// The returned views point at the caller's strings. Paths built with writeTemp must stay alive in
// the test's scope until run() has finished.
std::vector<std::string_view> with(std::initializer_list<std::string_view> extra) {
  std::vector<std::string_view> args = kDefault;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Expects six reading sections, with the first built from the center-star prefix and the fixture
// paragraph. A dictionary entry for "center:龍高星" replaces that paragraph even when --tone gentle
// is also given.
TEST(ChartWithTexts, SectionsToneAndDictionary) {
  const Outcome plain = run(runChart, kDefault);
  ASSERT_EQ(plain.status, kExitOk) << plain.err;
  const auto& sections = plain.json["ok"]["meishiki"]["interpretation"]["sections"];
  ASSERT_EQ(sections.size(), 6u);
  EXPECT_EQ(sections[0]["paragraphs"][0], "中心星「龍高星」—— 試験用・龍高星の第一段落。");

  const std::string dictionary = writeTemp("dictionary.json", R"({"center:龍高星": ["辞書の龍高星。"]})");
  const Outcome overridden = run(runChart, with({"--tone", "gentle", "--dictionary", dictionary}));
  ASSERT_EQ(overridden.status, kExitOk) << overridden.err;
  EXPECT_EQ(overridden.json["ok"]["meishiki"]["interpretation"]["sections"][0]["paragraphs"][0],
            "中心星「龍高星」—— 辞書の龍高星。");

  // Without a dictionary, the same gentle tone picks the fixture's gentle variant. This shows the
  // dictionary above took precedence over the tone.
  const Outcome gentle = run(runChart, with({"--tone", "gentle"}));
  EXPECT_EQ(gentle.json["ok"]["meishiki"]["interpretation"]["sections"][0]["paragraphs"][0],
            "中心星「龍高星」—— 寄り添い・龍高星。");
}

// Each bad file or value must exit with kExitUsage and put its specific message on stderr. A JSON
// array is not a dictionary, and a string where a paragraph array belongs is rejected by id.
TEST(ChartWithTexts, BadFilesAndValuesAreUsageErrors) {
  const std::string notADictionary = writeTemp("list.json", R"(["a"])");
  const std::string badParagraphs = writeTemp("bad.json", R"({"center:龍高星": "段落の配列ではない"})");
  struct Case { std::vector<std::string_view> args; const char* message; };
  const Case cases[] = {
      {with({"--tone", "calm"}), "--tone は standard・assertive・gentle のいずれかで指定してください"},
      {{"--texts", "/nonexistent/texts.json", "--date", "1990-06-15"}, "鑑定文ファイルを読み込めません: /nonexistent/texts.json"},
      {with({"--dictionary", "/nonexistent/d.json"}), "辞書ファイルを読み込めません: /nonexistent/d.json"},
      {with({"--dictionary", notADictionary}), "辞書ファイルは「id → 段落の配列」の JSON オブジェクトで指定してください"},
      {with({"--dictionary", badParagraphs}), "辞書の center:龍高星 は段落（文字列）の配列で指定してください"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(runChart, c.args);
    EXPECT_EQ(outcome.status, kExitUsage) << c.message;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
}

TEST(FortuneItem, ResolvesAModuleForTheChart) {
  const Outcome keyPersons = run(runFortuneItem, with({"--module", "keyPersons", "--today", "2025-05-10"}));
  ASSERT_EQ(keyPersons.status, kExitOk) << keyPersons.err;
  EXPECT_EQ(keyPersons.json["ok"]["heading"], "人生を導く重要人物（第一：壬＝調舒星 / 第二：己）");
  EXPECT_EQ(keyPersons.json["ok"]["isCustom"], false);

  // A labels file maps "star:調舒星" to a new name, which replaces the star's name inside the
  // heading.
  const std::string labels = writeTemp("labels.json", R"({"star:調舒星": "表現星"})");
  const Outcome renamed = run(runFortuneItem, with({"--module", "keyPersons", "--labels", labels}));
  EXPECT_EQ(renamed.json["ok"]["heading"], "人生を導く重要人物（第一：壬＝表現星 / 第二：己）");

  // With kazoedoshi counting, a 1990 birth is 2026 − 1990 + 1 = 37 in 2026, which is the age the
  // first paragraph must contain.
  const Outcome turning = run(runFortuneItem, with({"--module", "majorTurningPoints", "--today", "2026-06-15",
                                                    "--age-mode", "kazoedoshi", "--tone", "assertive"}));
  ASSERT_EQ(turning.status, kExitOk);
  EXPECT_NE(turning.json["ok"]["paragraphs"][0].get<std::string>().find("2026年（37歳）"), std::string::npos);

  // The assertive tone on basicPersonality yields exactly the fixture's assertive paragraph.
  const Outcome variant = run(runFortuneItem, with({"--module", "basicPersonality", "--tone", "assertive"}));
  EXPECT_EQ(variant.json["ok"]["paragraphs"], nlohmann::json({"断定・龍高星の基本性格。"}));
}

TEST(FortuneItem, UsageErrors) {
  // An unknown module, no --module at all, the impossible date 2025-02-30 and an unknown age mode
  // each must exit with kExitUsage and print the usage text.
  for (const auto& args : {with({"--module", "fortune"}), with({}), with({"--module", "keyPersons", "--today", "2025-02-30"}),
                           with({"--module", "keyPersons", "--age-mode", "western"})}) {
    const Outcome outcome = run(runFortuneItem, args);
    EXPECT_EQ(outcome.status, kExitUsage);
    EXPECT_NE(outcome.err.find("使い方:"), std::string::npos);
  }
}

}  // namespace
}  // namespace vespera::cli
