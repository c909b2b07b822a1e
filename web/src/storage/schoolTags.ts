// Per-school tags of register records: the day stem and special patterns of each school's chart.
import { schoolRegistry, schoolTags as computeSchoolTags } from '../engine';
import { DEFAULT_SCHOOL_ID } from '../engine/copies';
import { recordToInput, type CustomerRecord, type SchoolTag } from './customerRecord';
import type { TagUpdate } from './storageBackend';

/** The school whose tag the top-level `nikkan` and `kakuryoku` mirror. */
export const DEFAULT_TAG_SCHOOL_ID = DEFAULT_SCHOOL_ID;

let schoolIds: string[] | null = null;
const registryIds = () => (schoolIds ??= schoolRegistry().map((school) => school.id));

/** True when the record has a tag for every school; the tags themselves are not examined. */
export function hasAllSchoolTags(record: CustomerRecord): boolean {
  const tags = record.cachedTags;
  return tags !== undefined && registryIds().every((id) => Object.prototype.hasOwnProperty.call(tags, id));
}

/** The tag updates of many records, computed by the engine in one call. */
export function computeTagUpdates(records: CustomerRecord[]): TagUpdate[] {
  if (records.length === 0) return [];
  const computed = computeSchoolTags(records.map(recordToInput));
  return records.map((record, i) => ({
    id: record.id,
    cachedTags: computed[i],
    defaultTag: computed[i][DEFAULT_TAG_SCHOOL_ID] ?? { nikkan: '', kakuryoku: [] },
  }));
}

/** A copy of the record carrying the computed tags; its own day stem and patterns stay when the default school's tag failed. */
export function applyTagUpdate(record: CustomerRecord, update: TagUpdate): CustomerRecord {
  const next: CustomerRecord = { ...record, cachedTags: update.cachedTags };
  if (update.defaultTag.nikkan !== '') {
    next.nikkan = update.defaultTag.nikkan;
    next.kakuryoku = update.defaultTag.kakuryoku;
  }
  return next;
}

/** The record with tags for every school; a record that has them all is returned unchanged. */
export function withSchoolTags(record: CustomerRecord): CustomerRecord {
  if (hasAllSchoolTags(record)) return record;
  return applyTagUpdate(record, computeTagUpdates([record])[0]);
}

/** The school's tag when it has a day stem, else the record's own day stem and patterns. */
export function tagsFor(record: CustomerRecord, schoolId?: string | null): SchoolTag {
  const tag = schoolId ? record.cachedTags?.[schoolId] : undefined;
  if (tag && tag.nikkan) return tag;
  return { nikkan: record.nikkan, kakuryoku: record.kakuryoku };
}
