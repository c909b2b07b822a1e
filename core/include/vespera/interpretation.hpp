/*
 * Declares the reading sections built from a chart: a fixed catalogue of six section ids and
 * titles, a section record of titled paragraphs, and a bundle of chart parts that
 * assembleInterpretation reads together with the optional text overrides and a tone.
 */
#pragma once
// Reading sections (鑑定文) assembled from a chart and the installed texts.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vespera/tone.hpp"

namespace vespera {

struct Insen;
struct Yosen;
struct Suuriho;
struct Shugoshin;
struct Kakukyoku;
struct Tenchusatsu;

struct InterpretationSection {
  std::string id;
  std::string title;
  std::vector<std::string> paragraphs;
  friend bool operator==(const InterpretationSection&, const InterpretationSection&) = default;
};

struct Interpretation {
  std::vector<InterpretationSection> sections;
  friend bool operator==(const Interpretation&, const Interpretation&) = default;
};

struct SectionInfo {
  std::string_view id;
  std::string_view title;
  std::string_view settingsLabel;  // how report settings name the section
};
// Three entries (yosen, jusei-period, shugoshin) carry a settings label shorter than their title;
// the other three repeat the title.
inline constexpr std::array<SectionInfo, 6> kInterpretationSections{{
    {"honshitsu", "本質・性格", "本質・性格"},
    {"yosen", "人体星図が示す対人と社会の顔", "人体星図（対人と社会の顔）"},
    {"jusei-period", "人生三期の運勢エネルギー（十二大従星）", "人生三期の運勢エネルギー"},
    {"tekishoku", "才能・適職", "才能・適職"},
    {"shugoshin", "守護神がもたらす宿命の活かし方", "守護神の活かし方"},
    {"tenchusatsu", "宿命の天中殺", "宿命の天中殺"},
}};

// Holds references only, so every part it names must outlive the bundle and the
// assembleInterpretation call that reads it.
struct InterpretationParts {
  const Insen& insen;
  const Yosen& yosen;
  const Suuriho& suuriho;
  const Shugoshin& shugoshin;
  const std::vector<Kakukyoku>& kakukyoku;
  const Tenchusatsu& tenchusatsu;
};

Interpretation assembleInterpretation(const InterpretationParts& parts, const TextOverrides* overrides, Tone tone);

}  // namespace vespera
