/*
 * Builds one ordered JSON document from the content tree. Required interpretation files fill
 * interpretation, optional fortune module files are each paired with their fallback entry,
 * per-tone overlay folders are joined key by key, and the per-mode aisho files are turned into
 * table-then-mode order. A missing required file, invalid JSON, a duplicate overlay key, an absent
 * fallback or an absent aisho table throws MergeError, so a bad tree yields no document. Because
 * ordered_json keeps insertion order, member order follows the constant lists below.
 */
#include "texts_merge.hpp"

#include <algorithm>
#include <fstream>
#include <vector>
#include <sstream>

namespace vespera::vault {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

Json readJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw MergeError("missing source file: " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  try {
    // Parse errors are rethrown with the file path in front, so the failure names the broken
    // source.
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    throw MergeError(file.string() + ": " + e.what());
  }
}

std::optional<Json> readOptional(const fs::path& file) {
  // Absence is allowed, but a file that is present and fails to parse still throws.
  if (!fs::exists(file)) return std::nullopt;
  return readJson(file);
}

// A tone's overlays may be split over several files of one folder; their keys are joined, and a
// key written twice is a mistake worth stopping the build for.
std::optional<Json> readOverlayFolder(const fs::path& folder) {
  if (!fs::is_directory(folder)) return std::nullopt;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Sorting keeps the merged key order, and the file named in a duplicate error, independent of
  // directory iteration order; only regular .json files are read.
  std::sort(files.begin(), files.end());
  Json merged = Json::object();
  for (const fs::path& file : files) {
    const Json content = readJson(file);
    for (const auto& [key, value] : content.items()) {
      // The error names the later of the two files in sorted order.
      if (merged.contains(key)) throw MergeError(file.string() + ": " + key + " is written twice");
      merged[key] = value;
    }
  }
  return merged;
}

// Source file → member of `interpretation`.
constexpr std::pair<const char*, const char*> kInterpretationFiles[] = {
    {"center-star.json", "CENTER_STAR_TEXTS"},
    {"jusei-spirit.json", "JUSEI_SPIRIT_TEXTS"},
    {"dominant-gogyo.json", "DOMINANT_GOGYO_TEXTS"},
    {"kakukyoku-talent.json", "KAKUKYOKU_TALENT_TEXTS"},
    {"no-kakukyoku.json", "NO_KAKUKYOKU_TEXT"},
    {"aisho-type.json", "AISHO_TYPE_TEXTS"},
    {"nikkan-relation.json", "NIKKAN_RELATION_TEXTS"},
    {"aisho-ihouho.json", "AISHO_IHOUHO_TEXTS"},
    {"shugoshin.json", "SHUGOSHIN_TEXTS"},
    {"tenchusatsu-group.json", "TENCHUSATSU_GROUP_TEXTS"},
    {"yosen-position.json", "YOSEN_POSITION_TEXTS"},
    {"jusei-period.json", "JUSEI_PERIOD_TEXTS"},
};

constexpr const char* kModuleOrder[] = {"basicPersonality", "innerEssence",  "insenGogyo", "daiunStart",
                                        "lifeBiorhythm",    "wealthFortune", "keyPersons", "majorTurningPoints"};
constexpr const char* kTones[] = {"assertive", "gentle"};
constexpr const char* kModes[] = {"romance", "friendship"};
constexpr const char* kModeTables[] = {"UCHUBAN_MODE_TEXTS", "NIKKAN_MODE_TEXTS", "IHOUHO_MODE_TEXTS"};

}  // namespace

Json mergeTextSources(const fs::path& contentDir) {
  Json document;

  Json& interpretation = document["interpretation"];
  for (const auto& [file, member] : kInterpretationFiles)
    interpretation[member] = readJson(contentDir / "interpretation" / file);
  for (const char* tone : kTones)  // the tone overlays are written after the standard texts
    if (auto overlay = readOverlayFolder(contentDir / "interpretation" / "tone-overlays" / tone))
      interpretation["TONE_OVERLAYS"][tone] = std::move(*overlay);

  Json& fortune = document["fortune"];
  fortune["fallbacks"] = readJson(contentDir / "fortune" / "fallbacks.json");
  // Created up front so the member exists even when no module file is present.
  fortune["modules"] = Json::object();
  for (const char* id : kModuleOrder) {
    auto module = readOptional(contentDir / "fortune" / "modules" / (std::string(id) + ".json"));
    if (!module) continue;
    // A fallback is required only for modules whose file exists.
    if (!fortune["fallbacks"].contains(id))
      throw MergeError("fortune/fallbacks.json has no fallback for " + std::string(id));
    // Each fallback is written once, in fallbacks.json; the module entry needs its own copy.
    (*module)["fallback"] = fortune["fallbacks"][id];
    fortune["modules"][id] = std::move(*module);
  }
  // Always present, unlike interpretation.TONE_OVERLAYS, which is left out entirely when neither
  // tone folder exists.
  fortune["toneOverlays"] = Json::object();
  for (const char* tone : kTones)
    if (auto overlay = readOverlayFolder(contentDir / "fortune" / "tone-overlays" / tone))
      fortune["toneOverlays"][tone] = std::move(*overlay);

  Json& aisho = document["aisho"];
  // Tables are created first so their order is fixed before the modes fill them.
  for (const char* table : kModeTables) aisho[table] = Json::object();
  for (const char* mode : kModes) {
    const Json source = readJson(contentDir / "aisho" / (std::string(mode) + ".json"));
    for (const char* table : kModeTables) {
      if (!source.contains(table)) throw MergeError("aisho/" + std::string(mode) + ".json has no " + table);
      // For example, NIKKAN_MODE_TEXTS from romance.json becomes aisho.NIKKAN_MODE_TEXTS.romance.
      aisho[table][mode] = source[table];
    }
  }
  return document;
}

}  // namespace vespera::vault
