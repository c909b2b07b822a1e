/*
 * Tests the JSON entry point. callWith serializes a request of the form {cmd, args}, passes it as
 * text to callEngine and parses the reply, which carries either "ok" with a result or "error" with
 * a message. Chart commands answer reader mistakes, such as a missing date or an unknown school,
 * inside "ok" as a null chart beside an error string. Malformed arguments and unknown commands
 * give a top-level "error" instead. Other tests check that commands fed pillars agree with those
 * fed a birth, that integer arguments are refused uniformly, and that modules resolved through the
 * entry point match those resolved directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "vespera/bundle.hpp"
#include "vespera/entry.hpp"
#include "vespera/fortune_modules.hpp"

namespace vespera {
namespace {

using nlohmann::json;

// Goes through text both ways, as the page does; a reply that is not valid JSON makes json::parse
// throw and fails the test.
json callWith(const json& request) { return json::parse(callEngine(request.dump())); }

// The birth shared by most cases; tests copy it and replace fields on the copy.
const json kDefaultInput = {{"date", {{"year", 1990}, {"month", 6}, {"day", 15}}},
                            {"time", {{"hour", 12}, {"minute", 0}}},
                            {"gender", "female"},
                            {"name", ""}};

TEST(Entry, ComputesTheBundle) {
  const json r = callWith({{"cmd", "computeBundle"},
                           {"args", {{"input", kDefaultInput}, {"schoolId", "takao-standard"}, {"textOverrides", json::object()},
                                     {"tone", "standard"}, {"nenunStartYear", 2025}}}});
  ASSERT_TRUE(r.contains("ok")) << r.dump();
  EXPECT_TRUE(r["ok"]["error"].is_null());
  // Fields are reached by their JSON keys, so these checks also pin the key names of the
  // serialized bundle.
  EXPECT_EQ(r["ok"]["bundle"]["meishiki"]["koyomi"]["daysFromSetsuiri"], 9);
  // The year rows begin at the nenunStartYear argument.
  EXPECT_EQ(r["ok"]["bundle"]["nenun"][0]["at"]["year"], 2025);
}

TEST(Entry, ReaderMessagesComeBackAsChartErrors) {
  struct Case { json input; const char* school; const char* error; };
  // A null or fractional year both read as a missing date. The third case has no year at all, yet
  // it reports the unknown school, so the school is checked before the date. Month 13 is refused
  // by its range.
  const Case cases[] = {
      {{{"date", {{"year", nullptr}, {"month", 6}, {"day", 15}}}, {"gender", "female"}}, "takao-standard", "生年月日が未入力です"},
      {{{"date", {{"year", 1990.5}, {"month", 6}, {"day", 15}}}, {"gender", "female"}}, "takao-standard", "生年月日が未入力です"},
      {{{"date", {{"month", 6}, {"day", 15}}}, {"gender", "female"}}, "nowhere", "未知の流派です: nowhere"},
      {{{"date", {{"year", 1990}, {"month", 13}, {"day", 1}}}, {"gender", "female"}}, "takao-standard", "月は1〜12で入力してください"},
  };
  for (const Case& c : cases) {
    // No time, name, tone or text overrides are sent, so computeBundle must accept these arguments
    // being absent.
    const json r = callWith({{"cmd", "computeBundle"}, {"args", {{"input", c.input}, {"schoolId", c.school}, {"nenunStartYear", 2025}}}});
    ASSERT_TRUE(r.contains("ok")) << r.dump();
    EXPECT_TRUE(r["ok"]["bundle"].is_null());
    EXPECT_EQ(r["ok"]["error"], c.error);
  }
}

TEST(Entry, FailuresOfOtherCommandsAreErrors) {
  // Even text that is not JSON gets a JSON reply with an error key; callEngine does not throw.
  EXPECT_EQ(json::parse(callEngine("not json")).contains("error"), true);
  EXPECT_EQ(callWith({{"cmd", "launchRockets"}})["error"], "未知のエンジン命令です: launchRockets");
  // A year outside the calendar data is refused with a message stating the covered range. A month
  // outside 1 to 12 has its own message.
  EXPECT_EQ(callWith({{"cmd", "monthCalendar"},
                      {"args", {{"year", 1896}, {"month", 12}, {"input", kDefaultInput}, {"schoolId", "takao-standard"}}}})["error"],
            "暦データの範囲外です: 1896年（対応: 1897–2068）");
  EXPECT_EQ(callWith({{"cmd", "monthCalendar"},
                      {"args", {{"year", 2025}, {"month", 13}, {"input", kDefaultInput}, {"schoolId", "takao-standard"}}}})["error"],
            "不正な年月です: 2025-13");
}

// The page sends the calendar and the year rows the pillars of the chart on screen rather than its birth.
TEST(Entry, CalendarAndYearRowsFromTheNatalPillarsAreThoseOfTheBirth) {
  struct Case { json date; int year, month; };
  // The second and third cases reach the first and last months the calendar covers, 1897-01 and
  // 2068-12.
  const Case cases[] = {
      {{{"year", 1990}, {"month", 6}, {"day", 15}}, 2025, 6},
      {{{"year", 1931}, {"month", 2}, {"day", 4}}, 1897, 1},
      {{{"year", 1977}, {"month", 11}, {"day", 30}}, 2068, 12},
      {{{"year", 2003}, {"month", 8}, {"day", 8}}, 2026, 2},
  };
  for (const Case& c : cases) {
    json input = kDefaultInput;
    input["date"] = c.date;
    const json bundle = callWith({{"cmd", "computeBundle"},
                                  {"args", {{"input", input}, {"schoolId", "takao-standard"}, {"nenunStartYear", 2025}}}});
    // The pillars are taken from the computed bundle. Equal replies then show that they carry
    // everything monthCalendar reads from a birth.
    const json pillars = bundle["ok"]["bundle"]["meishiki"]["insen"]["pillars"];
    const json fromBirth = callWith({{"cmd", "monthCalendar"},
                                     {"args", {{"year", c.year}, {"month", c.month}, {"input", input}, {"schoolId", "takao-standard"}}}});
    const json fromPillars =
        callWith({{"cmd", "monthCalendar"}, {"args", {{"year", c.year}, {"month", c.month}, {"pillars", pillars}}}});
    ASSERT_TRUE(fromBirth.contains("ok")) << fromBirth.dump();
    // Whole replies are compared, so every field must match, not only the ok payload.
    EXPECT_EQ(fromPillars, fromBirth) << c.date.dump();

    // The year rows likewise, from the pillars and the solar birth year.
    const json setsunen = bundle["ok"]["bundle"]["meishiki"]["koyomi"]["setsunen"];
    const json rowsFromBirth = callWith({{"cmd", "yearFortuneRows"},
                                         {"args", {{"firstYear", setsunen}, {"count", 101}, {"input", input}, {"schoolId", "takao-standard"}}}});
    const json rowsFromPillars = callWith(
        {{"cmd", "yearFortuneRows"}, {"args", {{"firstYear", setsunen}, {"count", 101}, {"pillars", pillars}, {"setsunen", setsunen}}}});
    ASSERT_TRUE(rowsFromBirth.contains("ok")) << rowsFromBirth.dump();
    EXPECT_EQ(rowsFromPillars, rowsFromBirth) << c.date.dump();
  }
  // A pillars object without month and day pillars is refused, with a message asking for all
  // three.
  EXPECT_EQ(callWith({{"cmd", "monthCalendar"}, {"args", {{"year", 2025}, {"month", 6}, {"pillars", {{"year", 1}}}}}})["error"],
            "pillars は年・月・日の柱で指定してください");
}

TEST(Entry, AgesOfATableInOneCall) {
  // A birth on 1990-01-20 lies before 立春: solar year 1989.
  struct Case { const char* mode; json ages; };
  // man-nenrei subtracts the civil birth year 1990, so 1989 gives -1 and 2025 gives 35. For these
  // years, setsuiri and kazoedoshi both give the year minus the solar birth year 1989: 0, 1 and
  // 36.
  const Case cases[] = {{"man-nenrei", {-1, 0, 35}}, {"setsuiri", {0, 1, 36}}, {"kazoedoshi", {0, 1, 36}}};
  for (const Case& c : cases) {
    const json r = callWith({{"cmd", "displayAges"},
                             {"args", {{"years", {1989, 1990, 2025}}, {"civilBirthYear", 1990}, {"setsunen", 1989}, {"mode", c.mode}}}});
    EXPECT_EQ(r["ok"], c.ages) << c.mode;
  }
  // A year written as a string turns the whole call into an error; no mode is given here.
  EXPECT_TRUE(callWith({{"cmd", "displayAges"},
                        {"args", {{"years", {"1990"}}, {"civilBirthYear", 1990}, {"setsunen", 1990}}}})
                  .contains("error"));
}

// The page draws with these tables, so they must agree with the chart: 辛 is 陰の金, 亥 is 水,
// and 天将星 is worth 12 (the 36-point ceiling of one stem is three of them).
TEST(Entry, SymbolTablesForTheDrawings) {
  const json r = callWith({{"cmd", "symbolTables"}});
  ASSERT_TRUE(r.contains("ok")) << r.dump();
  const json& t = r["ok"];
  EXPECT_EQ(t["phases"], json({"木", "火", "土", "金", "水"}));
  ASSERT_EQ(t["stems"].size(), 10u);
  ASSERT_EQ(t["branches"].size(), 12u);
  // phase is the position in the phases list: 金 is 3 and 水 is 4.
  EXPECT_EQ(t["stems"][7], json({{"name", "辛"}, {"phase", 3}, {"gogyo", "金"}, {"inyo", "陰"}}));
  EXPECT_EQ(t["branches"][11], json({{"name", "亥"}, {"phase", 4}, {"gogyo", "水"}, {"inyo", "陰"}}));
  EXPECT_EQ(t["branches"][4]["gogyo"], "土");
  EXPECT_EQ(t["juseiEnergy"].size(), 12u);
  EXPECT_EQ(t["juseiEnergy"]["天将星"], 12);
  EXPECT_EQ(t["juseiEnergy"]["天胡星"], 4);
  EXPECT_EQ(t["juseiEnergy"]["天馳星"], 1);
}

// Year rows computed from the birth feed the other commands: the first row's relations go to
// strongestRelation, which names the relation and the branch it strikes.
TEST(Entry, ChartCommandsRecomputeFromTheBirth) {
  const json rows = callWith({{"cmd", "yearFortuneRows"},
                              {"args", {{"input", kDefaultInput}, {"schoolId", "takao-standard"}, {"firstYear", 2025}, {"count", 2}}}});
  ASSERT_EQ(rows["ok"].size(), 2u);
  EXPECT_EQ(rows["ok"][0]["kanshi"]["index"], 41);  // 乙巳
  const json strongest = callWith({{"cmd", "strongestRelation"}, {"args", {{"relations", rows["ok"][0]["isohou"]}}}});
  EXPECT_EQ(strongest["ok"]["name"], "天剋地冲");
  EXPECT_EQ(strongest["ok"]["against"], "日支");
  // One label override yields two pairs, and replaceTerms turns both the full star name and its
  // short form 貫索 into 自立星.
  const json pairs = callWith({{"cmd", "buildReplacementPairs"}, {"args", {{"labelOverrides", {{"star:貫索星", "自立星"}}}}}});
  EXPECT_EQ(pairs["ok"].size(), 2u);
  EXPECT_EQ(callWith({{"cmd", "replaceTerms"}, {"args", {{"text", "貫索星と貫索"}, {"pairs", pairs["ok"]}}}})["ok"], "自立星と自立星");
}

// The modules of one chart are asked for one after another with the same context, then those of
// another chart: every answer must be the module read from its own context's chart.
TEST(Entry, DiagnosisModulesAreReadFromTheirOwnContext) {
  struct Birth { CivilDate date; Gender gender; int nenunStartYear; };
  // The third birth repeats the first with a later start year, and the fourth repeats the first
  // exactly, so consecutive calls always change the context.
  const Birth births[] = {{{1990, 6, 15}, Gender::female, 2026}, {{1985, 1, 20}, Gender::male, 2026},
                          {{1990, 6, 15}, Gender::female, 2040}, {{1990, 6, 15}, Gender::female, 2026}};
  const json ids = callWith({{"cmd", "enabledModuleIds"}, {"args", {{"outputSettings", json::object()}}}})["ok"];
  // With empty output settings, eight modules are enabled.
  ASSERT_EQ(ids.size(), 8u);
  std::vector<std::vector<ResolvedFortuneItem>> read;
  for (const Birth& b : births) {
    const ChartInput input{.date = b.date, .time = TimeOfDay{12, 0}, .gender = b.gender, .name = ""};
    const BundleResult chart = computeBundle(input, "takao-standard", {}, Tone::standard, b.nenunStartYear);
    ASSERT_TRUE(chart.bundle);
    // The expected answer is resolved directly from pointers into this iteration's bundle; chart
    // must outlive own, which holds because both live only in the loop body.
    const FortuneContext own{.meishiki = &chart.bundle->meishiki, .daiun = &chart.bundle->daiun,
                             .nenun = &chart.bundle->nenun, .ageDisplayMode = std::nullopt, .today = {2026, 12, 16}};
    const json context = {{"input", {{"date", {{"year", b.date.year}, {"month", b.date.month}, {"day", b.date.day}}},
                                     {"time", {{"hour", 12}, {"minute", 0}}},
                                     {"gender", b.gender == Gender::male ? "male" : "female"}, {"name", ""}}},
                          {"schoolId", "takao-standard"}, {"nenunStartYear", b.nenunStartYear},
                          {"today", {{"year", 2026}, {"month", 12}, {"day", 16}}}};
    read.emplace_back();
    for (const auto& id : ids) {
      const json r = callWith({{"cmd", "resolveFortuneItem"},
                               {"args", {{"moduleId", id}, {"context", context}, {"customTexts", json::object()},
                                         {"tone", "standard"}, {"labelOverrides", json::object()}}}});
      // Only heading and paragraphs are compared to the entry reply, but the whole expected item
      // is kept for the checks after the loop.
      const ResolvedFortuneItem expected = resolveFortuneItem(id.get<std::string>(), &own, {});
      ASSERT_TRUE(r.contains("ok")) << r.dump();
      EXPECT_EQ(r["ok"]["heading"], expected.heading) << id;
      EXPECT_EQ(r["ok"]["paragraphs"].get<std::vector<std::string>>(), expected.paragraphs) << id;
      read.back().push_back(expected);
    }
  }
  // The births read differently somewhere, so an answer kept from the chart before would show.
  EXPECT_NE(read[0], read[1]);
  // read[3] repeats the first birth, so differing from read[1] shows the module returned to the
  // first chart's reading and kept nothing from the male chart.
  EXPECT_NE(read[1], read[3]);
}

// An unknown school is a reader mistake the chart commands answer beside a null chart, and it is
// named before anything about the birth (here a thirteenth month).
TEST(Entry, ChartCommandsRejectAnUnknownSchoolAlike) {
  struct Case { const char* cmd; const char* chart; json input; };
  // The thirteenth month checks that the unknown school is reported before the birth is validated.
  const json badMonth = {{"date", {{"year", 1990}, {"month", 13}, {"day", 1}}}, {"gender", "female"}};
  const Case cases[] = {{"computeBundle", "bundle", kDefaultInput},
                        {"computePartnerChart", "meishiki", kDefaultInput},
                        {"computeBundle", "bundle", badMonth},
                        {"computePartnerChart", "meishiki", badMonth}};
  for (const Case& c : cases) {
    // Both commands answer with their chart key null and the same message beside it.
    const json r = callWith({{"cmd", c.cmd}, {"args", {{"input", c.input}, {"schoolId", "nowhere"}, {"nenunStartYear", 2025}}}});
    ASSERT_TRUE(r.contains("ok")) << c.cmd << " " << r.dump();
    EXPECT_TRUE(r["ok"][c.chart].is_null()) << c.cmd;
    EXPECT_EQ(r["ok"]["error"], "未知の流派です: nowhere") << c.cmd;
  }
  const json known = callWith({{"cmd", "computePartnerChart"}, {"args", {{"input", kDefaultInput}, {"schoolId", "shugakuin"}}}});
  // A known school is recorded in the partner chart's schoolId, and computePartnerChart needs no
  // nenunStartYear.
  EXPECT_EQ(known["ok"]["meishiki"]["schoolId"], "shugakuin");
}

// Every integer argument is read the same way: a fraction, a numeral in a string or a number past
// int is refused with one message naming the argument, never truncated.
TEST(Entry, IntegerArgumentsAreRefusedAlikeWhenNotWhole) {
  // Each case starts from valid chart arguments. update overwrites or adds the case's fields, so
  // only the named argument is wrong. A missing year gets the same message as a bad one, and 1e12
  // and -1e300 stand for values beyond int.
  const json chart = {{"input", kDefaultInput}, {"schoolId", "takao-standard"}};
  struct Case { const char* cmd; json args; const char* badName; };
  const Case cases[] = {
      {"yearFortuneRows", {{"firstYear", 2025}, {"count", 1.5}}, "count"},
      {"monthFortuneRows", {{"year", 2025}, {"firstMonth", "3"}, {"count", 2}}, "firstMonth"},
      {"dayFortuneRows", {{"date", {{"year", 2025}, {"month", 2}, {"day", 27.5}}}, {"count", 2}}, "day"},
      {"monthCalendar", {{"year", 2025}, {"month", 1.5}}, "month"},
      {"monthCalendar", {{"month", 6}}, "year"},
      {"displayAge", {{"year", 2025.25}, {"civilBirthYear", 1990}, {"setsunen", 1990}}, "year"},
      {"phaseRelation", {{"a", 1}, {"b", 1e12}}, "b"},
      {"phaseRelation", {{"a", -1e300}, {"b", 1}}, "a"},
      {"dayCardReading", {{"relations", json::array()}, {"dayStem", 3.5}}, "dayStem"},
      {"computeBundle", {{"nenunStartYear", 2025.5}}, "nenunStartYear"},
  };
  for (const Case& c : cases) {
    json args = chart;
    args.update(c.args);
    EXPECT_EQ(callWith({{"cmd", c.cmd}, {"args", args}})["error"], std::string(c.badName) + " は整数で指定してください")
        << c.cmd;
  }
  // A bad element in an integer array has its own message, naming the array.
  EXPECT_EQ(callWith({{"cmd", "displayAges"}, {"args", {{"years", {1990, 1990.5}}, {"civilBirthYear", 1990}, {"setsunen", 1990}}}})["error"],
            "years は整数の配列で指定してください");
  // A whole number written with a fraction part is still whole.
  EXPECT_EQ(callWith({{"cmd", "displayAge"}, {"args", {{"year", 2025.0}, {"civilBirthYear", 1990}, {"setsunen", 1989}}}})["ok"], 35);
}

}  // namespace
}  // namespace vespera
