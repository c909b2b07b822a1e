/*
 * Writes engine result types as JSON through JsonWriter, with one writeJson overload per type.
 * Composite members are passed whole to w.field, while small nested groups are spelled out inline
 * with objectField, or with key followed by array. Enum-like values are written as id strings
 * through helpers such as genderId, matchTypeId and phaseRelationKindId, not as numbers. Optional
 * members are either handed to w.field as optionals or skipped entirely when empty, depending on
 * the field.
 */
#include "vespera/serialize.hpp"

#include "vespera/symbols.hpp"

namespace vespera {

// A pillar is written as its combined index plus separate kan and shi numbers, not as its text
// label.
void writeJson(JsonWriter& w, const Pillar& pillar) {
  w.object([&] {
    w.field("index", pillar.index);
    w.field("kan", pillar.kan);
    w.field("shi", pillar.shi);
  });
}

void writeJson(JsonWriter& w, const TimeOfDay& time) {
  w.object([&] {
    w.field("hour", time.hour);
    w.field("minute", time.minute);
  });
}

// The date is nested as its own object with numeric year, month and day.
void writeJson(JsonWriter& w, const ChartInput& input) {
  w.object([&] {
    w.objectField("date", [&] {
      w.field("year", input.date.year);
      w.field("month", input.date.month);
      w.field("day", input.date.day);
    });
    // time is optional; how an empty value appears is decided by JsonWriter's handling of
    // optionals.
    w.field("time", input.time);
    // Gender is written through genderId as an id string.
    w.field("gender", genderId(input.gender));
    w.field("name", input.name);
  });
}

// Writes every School setting, including the full zokan table that buildInsen and resolveKoyomi
// read.
void writeJson(JsonWriter& w, const School& school) {
  w.object([&] {
    w.field("id", school.id);
    w.field("label", school.label);
    w.field("yearBoundary", school.yearBoundary);
    w.field("setsuiriPrecision", school.setsuiriPrecision);
    w.key("zokanTable");
    // One object per table entry, in table order, so an entry's array position is the branch index
    // that buildInsen looks it up by.
    w.array([&] {
      for (const ZokanEntry& entry : school.zokanTable)
        w.object([&] {
          w.key("segments");
          w.array([&] {
            // Each segment pairs untilDay with the kan it applies to.
            for (const ZokanSegment& segment : entry.segments)
              w.object([&] {
                w.field("untilDay", segment.untilDay);
                w.field("kan", segment.kan);
              });
          });
          w.field("nijuhachigen", entry.nijuhachigen);
        });
    });
    // Written through the TimeOfDay overload.
    w.field("unknownTimeFallback", school.unknownTimeFallback);
    w.field("ritsuunRounding", school.ritsuunRounding);
    w.field("zokanDayCount", school.zokanDayCount);
  });
}

// atMs stays in epoch milliseconds; sekki is the term's name and monthShi the month branch it
// starts.
void writeJson(JsonWriter& w, const SolarTermPoint& point) {
  w.object([&] {
    w.field("atMs", point.atMs);
    w.field("monthShi", point.monthShi);
    w.field("sekki", point.sekki);
    w.field("calendarYear", point.calendarYear);
  });
}

void writeJson(JsonWriter& w, const Koyomi& koyomi) {
  w.object([&] {
    w.field("yearKanshi", koyomi.yearKanshi);
    w.field("monthKanshi", koyomi.monthKanshi);
    w.field("dayKanshi", koyomi.dayKanshi);
    w.field("daysFromSetsuiri", koyomi.daysFromSetsuiri);
    // The governing term is inlined as name and atMs, not written through the SolarTermPoint
    // overload.
    w.objectField("governingSekki", [&] {
      w.field("name", koyomi.governingSekki.name);
      w.field("atMs", koyomi.governingSekki.atMs);
    });
    w.field("setsunen", koyomi.setsunen);
  });
}

void writeJson(JsonWriter& w, const Insen& insen) {
  w.object([&] {
    // The three ByPillar groups are passed whole, each holding year, month and day values.
    w.field("pillars", insen.pillars);
    w.field("zokan", insen.zokan);
    w.field("nijuhachigen", insen.nijuhachigen);
  });
}

// Star positions go under compass keys and jusei under early, middle and late.
void writeJson(JsonWriter& w, const Yosen& yosen) {
  const YosenStars& s = yosen.stars;
  const YosenJusei& j = yosen.jusei;
  w.object([&] {
    w.objectField("stars", [&] {
      w.field("north", s.north);
      w.field("center", s.center);
      w.field("south", s.south);
      w.field("east", s.east);
      w.field("west", s.west);
    });
    w.objectField("jusei", [&] {
      w.field("early", j.early);
      w.field("middle", j.middle);
      w.field("late", j.late);
    });
  });
}

void writeJson(JsonWriter& w, const Tenchusatsu& t) {
  w.object([&] {
    // The hasBirthYear and hasBirthMonth flags are written as plain booleans next to the group and
    // its branches.
    w.field("group", t.group);
    w.field("branches", t.branches);
    w.field("hasBirthYear", t.hasBirthYear);
    w.field("hasBirthMonth", t.hasBirthMonth);
  });
}

void writeJson(JsonWriter& w, const Suuriho& suuriho) {
  w.object([&] {
    w.field("total", suuriho.total);
    w.objectField("scores", [&] {
      // byGogyo is written twice, here under kSuurihoScoreKeys names and below under kPhaseNames,
      // both in phase order 0..4; each array must have at least five entries.
      for (std::size_t phase = 0; phase < 5; ++phase) w.field(kSuurihoScoreKeys[phase], suuriho.byGogyo[phase]);
    });
    w.objectField("byGogyo", [&] {
      for (std::size_t phase = 0; phase < 5; ++phase) w.field(kPhaseNames[phase], suuriho.byGogyo[phase]);
    });
    w.field("dominant", suuriho.dominant);
    w.key("breakdown");
    // Each breakdown row keeps its running subtotal, so the rows can be checked against total.
    w.array([&] {
      for (const SuurihoRow& row : suuriho.breakdown)
        w.object([&] {
          w.field("source", row.source);
          w.field("kan", row.kan);
          w.field("gogyo", row.gogyo);
          w.field("points", row.points);
          w.field("subtotal", row.subtotal);
        });
    });
  });
}

void writeJson(JsonWriter& w, const StemPresence& presence) {
  w.object([&] {
    w.field("target", presence.target);
    w.field("tenkan", presence.tenkan);
    w.field("zokan", presence.zokan);
  });
}

// primary, secondary and imigami appear both as values and as details, with presence flags nested
// separately.
void writeJson(JsonWriter& w, const Shugoshin& shugoshin) {
  w.object([&] {
    w.field("primary", shugoshin.primary);
    w.field("secondary", shugoshin.secondary);
    w.field("imigami", shugoshin.imigami);
    w.objectField("presence", [&] {
      w.field("primaryInMeishiki", shugoshin.presence.primaryInMeishiki);
      w.field("secondaryInMeishiki", shugoshin.presence.secondaryInMeishiki);
    });
    w.objectField("detail", [&] {
      w.field("primary", shugoshin.detail.primary);
      w.field("secondary", shugoshin.detail.secondary);
      w.field("imigami", shugoshin.detail.imigami);
    });
  });
}

// Only id, name, type and description are written for each pattern.
void writeJson(JsonWriter& w, const Kakukyoku& pattern) {
  w.object([&] {
    w.field("id", pattern.id);
    w.field("name", pattern.name);
    w.field("type", pattern.type);
    w.field("description", pattern.description);
  });
}

// Only the sections are written; each becomes its id, title and list of paragraphs.
void writeJson(JsonWriter& w, const Interpretation& interpretation) {
  w.object([&] {
    w.key("sections");
    w.array([&] {
      for (const InterpretationSection& section : interpretation.sections)
        w.object([&] {
          w.field("id", section.id);
          w.field("title", section.title);
          w.field("paragraphs", section.paragraphs);
        });
    });
  });
}

// warnings is the list carried over from resolveKoyomi by computeMeishiki.
void writeJson(JsonWriter& w, const Meishiki& meishiki) {
  w.object([&] {
    w.field("input", meishiki.input);
    w.field("schoolId", meishiki.schoolId);
    w.field("koyomi", meishiki.koyomi);
    w.field("insen", meishiki.insen);
    w.field("yosen", meishiki.yosen);
    w.field("tenchusatsu", meishiki.tenchusatsu);
    w.field("suuriho", meishiki.suuriho);
    w.field("shugoshin", meishiki.shugoshin);
    w.field("kakukyoku", meishiki.kakukyoku);
    w.field("interpretation", meishiki.interpretation);
    w.field("warnings", meishiki.warnings);
  });
}

// detail is left out entirely when absent, not written as an empty value.
void writeJson(JsonWriter& w, const Relation& relation) {
  w.object([&] {
    w.field("kind", relation.kind);
    if (relation.detail) w.field("detail", *relation.detail);
  });
}

// pillars lists the keys involved, which may include "guest" as strongestRelation expects.
void writeJson(JsonWriter& w, const GuestRelation& relation) {
  w.object([&] {
    w.field("kind", relation.kind);
    w.field("pillars", relation.pillars);
    if (relation.detail) w.field("detail", *relation.detail);
  });
}

// type is written as an id string through matchTypeId.
void writeJson(JsonWriter& w, const BranchMatch& match) {
  w.object([&] {
    w.field("type", matchTypeId(match.type));
    w.field("name", match.name);
  });
}

// Both kind and from are id strings, from their own helpers.
void writeJson(JsonWriter& w, const PhaseRelationResult& relation) {
  w.object([&] {
    w.field("kind", phaseRelationKindId(relation.kind));
    w.field("from", phaseRelationFromId(relation.from));
  });
}

// Node positions are nested under pos. Edges name their end nodes in from and to, and their kind
// uses the same id helper as PhaseRelationResult.
void writeJson(JsonWriter& w, const SoukokuGraph& graph) {
  w.object([&] {
    w.key("nodes");
    w.array([&] {
      for (const SoukokuNode& n : graph.nodes)
        w.object([&] {
          w.field("id", n.id);
          w.field("pillar", n.pillar);
          w.field("layer", n.layer);
          w.field("glyphIndex", n.glyphIndex);
          w.field("gogyo", n.gogyo);
          w.field("inyo", n.inyo);
          w.objectField("pos", [&] {
            w.field("x", n.x);
            w.field("y", n.y);
          });
        });
    });
    w.key("edges");
    w.array([&] {
      for (const SoukokuEdge& e : graph.edges)
        w.object([&] {
          w.field("from", e.from);
          w.field("to", e.to);
          w.field("kind", phaseRelationKindId(e.kind));
          w.field("route", e.route);
        });
    });
    // counts holds one number per relation kind: hiwa, sousei and soukoku.
    w.objectField("counts", [&] {
      w.field("hiwa", graph.counts.hiwa);
      w.field("sousei", graph.counts.sousei);
      w.field("soukoku", graph.counts.soukoku);
    });
  });
}

// at always has a year; month and day appear only when set, and startAge only when present.
void writeJson(JsonWriter& w, const FortuneRow& row) {
  w.object([&] {
    w.field("kanshi", row.kanshi);
    w.objectField("at", [&] {
      w.field("year", row.at.year);
      if (row.at.month) w.field("month", *row.at.month);
      if (row.at.day) w.field("day", *row.at.day);
    });
    if (row.startAge) w.field("startAge", *row.startAge);
    w.field("shusei", row.shusei);
    w.field("jusei", row.jusei);
    w.field("isohou", row.isohou);
    w.field("isTenchusatsu", row.isTenchusatsu);
  });
}

void writeJson(JsonWriter& w, const DaiunPeriod& period) {
  w.object([&] {
    w.field("kanshi", period.kanshi);
    w.field("startAge", period.startAge);
    w.field("shusei", period.shusei);
    w.field("jusei", period.jusei);
    w.field("isohou", period.isohou);
    w.field("isTenchusatsu", period.isTenchusatsu);
  });
}

// preRitsuun is wrapped in an object with a single kanshi key.
void writeJson(JsonWriter& w, const Daiun& daiun) {
  const KakeFlags& f = daiun.kake.flags;
  w.object([&] {
    w.field("direction", daiun.direction);
    w.field("ritsuun", daiun.ritsuun);
    w.objectField("preRitsuun", [&] { w.field("kanshi", daiun.preRitsuun); });
    w.field("periods", daiun.periods);
    w.field("tenchusatsuPeriodIndices", daiun.tenchusatsuPeriodIndices);
    // kake holds its type and a nested flags object with five booleans.
    w.objectField("kake", [&] {
      w.field("type", daiun.kake.type);
      w.objectField("flags", [&] {
        w.field("firstPeriodTenchusatsu", f.firstPeriodTenchusatsu);
        w.field("nichizaTenchusatsu", f.nichizaTenchusatsu);
        w.field("taihankaiWithDay", f.taihankaiWithDay);
        w.field("ritchinWithDay", f.ritchinWithDay);
        w.field("natchinWithDay", f.natchinWithDay);
      });
    });
  });
}

void writeJson(JsonWriter& w, const Point& point) {
  w.object([&] {
    w.field("x", point.x);
    w.field("y", point.y);
  });
}

// The triangle's centroid is written through the Point overload, and isDegenerate tells consumers
// whether area and areaRatio describe a real triangle.
void writeJson(JsonWriter& w, const UchubanGeometry& g) {
  w.object([&] {
    w.field("radius", g.radius);
    w.field("points", g.points);
    w.field("angles", g.angles);
    w.objectField("triangle", [&] {
      w.field("area", g.triangle.area);
      w.field("areaRatio", g.triangle.areaRatio);
      w.field("centroid", g.triangle.centroid);
      w.field("perimeter", g.triangle.perimeter);
      w.field("isDegenerate", g.triangle.isDegenerate);
    });
  });
}

// Like BranchMatch, plus the natal branch label and the houshoukyu flag that monthCalendar sets.
void writeJson(JsonWriter& w, const DayMatch& match) {
  w.object([&] {
    w.field("type", matchTypeId(match.type));
    w.field("name", match.name);
    w.field("against", match.against);
    w.field("isHoushoukyu", match.isHoushoukyu);
  });
}

// dateString is the zero-padded date that monthCalendar builds, and dayNum is just the day of the
// month.
void writeJson(JsonWriter& w, const CalendarDay& day) {
  w.object([&] {
    w.field("dateString", day.dateString);
    w.field("dayNum", day.dayNum);
    w.field("isCurrentMonth", day.isCurrentMonth);
    w.field("kanjiKake", day.kanjiKake);
    w.field("isTenchusatsu", day.isTenchusatsu);
    w.field("isMonthTenchusatsu", day.isMonthTenchusatsu);
    w.field("juudaiStar", day.juudaiStar);
    w.field("juunidaiStar", day.juunidaiStar);
    w.field("ihouhoMatches", day.ihouhoMatches);
  });
}

// days includes the padding days of neighbouring months; isCurrentMonth on each day tells them
// apart.
void writeJson(JsonWriter& w, const MonthCalendar& calendar) {
  w.object([&] {
    w.field("year", calendar.year);
    w.field("month", calendar.month);
    w.field("isMonthTenchusatsu", calendar.isMonthTenchusatsu);
    w.field("days", calendar.days);
  });
}

void writeJson(JsonWriter& w, const FamilyEntry& e) {
  w.object([&] {
    w.field("id", e.id);
    w.field("label", e.label);
    w.field("kan", e.kan);
    w.field("gogyo", e.gogyo);
    w.field("inyo", e.inyo);
    w.field("shusei", e.shusei);
    w.field("derivation", e.derivation);
    w.field("presence", e.presence);
    w.field("generation", e.generation);
  });
}

// presentCount is written alongside the entries as its own field.
void writeJson(JsonWriter& w, const FamilyStems& family) {
  w.object([&] {
    w.field("gender", genderId(family.gender));
    w.field("dayKan", family.dayKan);
    w.field("entries", family.entries);
    w.field("presentCount", family.presentCount);
  });
}

// Both people's geometries and the overlap polygon are nested next to the area figures.
void writeJson(JsonWriter& w, const UchubanOverlap& o) {
  w.object([&] {
    w.field("person1Area", o.person1Area);
    w.field("person2Area", o.person2Area);
    w.field("overlapArea", o.overlapArea);
    w.field("overlapRatio", o.overlapRatio);
    w.field("relationshipType", o.relationshipType);
    w.field("person1", o.person1);
    w.field("person2", o.person2);
    w.field("overlapPolygon", o.overlapPolygon);
  });
}

void writeJson(JsonWriter& w, const NikkanRelation& r) {
  w.object([&] {
    w.field("type", r.type);
    w.field("label", r.label);
    w.field("description", r.description);
    w.field("detail", r.detail);
  });
}

// Each cross match records which combination of the two charts it came from.
void writeJson(JsonWriter& w, const CrossMatch& m) {
  w.object([&] {
    w.field("combination", m.combination);
    w.field("type", matchTypeId(m.type));
    w.field("name", m.name);
    w.field("isHoushoukyu", m.isHoushoukyu);
  });
}

// The uchuban and nikkanRelation fields go through the UchubanOverlap and NikkanRelation
// overloads.
void writeJson(JsonWriter& w, const CompatibilityResult& result) {
  w.object([&] {
    w.field("uchuban", result.uchuban);
    w.field("nikkanRelation", result.nikkanRelation);
    w.field("ihouhoMatches", result.ihouhoMatches);
  });
}

void writeJson(JsonWriter& w, const FortuneText& text) {
  w.object([&] {
    w.field("label", text.label);
    w.field("paragraphs", text.paragraphs);
  });
}

// isCustom is written next to the heading and paragraphs.
void writeJson(JsonWriter& w, const ResolvedFortuneItem& item) {
  w.object([&] {
    w.field("heading", item.heading);
    w.field("paragraphs", item.paragraphs);
    w.field("isCustom", item.isCustom);
  });
}

void writeJson(JsonWriter& w, const TextEntry& entry) {
  w.object([&] {
    w.field("id", entry.id);
    w.field("category", entry.category);
    w.field("label", entry.label);
    w.field("defaultParagraphs", entry.defaultParagraphs);
  });
}

// Written with the strings strongestRelation built: category is sanpou or gohou, and against is a
// branch label.
void writeJson(JsonWriter& w, const StrongestRelation& r) {
  w.object([&] {
    w.field("name", r.name);
    w.field("category", r.category);
    w.field("against", r.against);
    w.field("phenomenon", r.phenomenon);
  });
}

void writeJson(JsonWriter& w, const TermDefinition& term) {
  w.object([&] {
    w.field("key", term.key);
    w.field("defaultLabel", term.defaultLabel);
    w.field("hint", term.hint);
    w.field("group", term.group);
  });
}

void writeJson(JsonWriter& w, const ReplacementPair& pair) {
  w.object([&] {
    w.field("from", pair.from);
    w.field("to", pair.to);
  });
}

// Combines the chart with the daiun, nenun and uchuban results in one object.
void writeJson(JsonWriter& w, const ChartBundle& bundle) {
  w.object([&] {
    w.field("meishiki", bundle.meishiki);
    w.field("daiun", bundle.daiun);
    w.field("nenun", bundle.nenun);
    w.field("uchuban", bundle.uchuban);
  });
}

// Exactly one of ok or error is written. When no bundle is present, error holds the stored
// message, or a fixed generic message when none was set.
void writeJson(JsonWriter& w, const BundleResult& result) {
  w.object([&] {
    if (result.bundle) w.field("ok", *result.bundle);
    else w.field("error", result.error.value_or("計算中に不明なエラーが発生しました"));
  });
}

}  // namespace vespera
