// Texts a reader wrote for one client (the client's カルテ), kept in the record's
// `interpretationOverrides`: rewrites under a section or module key, and sections of the client's own.
import type { CustomerRecord } from './customerRecord';

export type Overrides = Record<string, string>;
export type CustomerSectionTarget = 'kantei' | 'sogo';

export interface CustomerSection {
  id: string;
  target: CustomerSectionTarget;
  title: string;
  content: string;
  createdAt: number;
}

const SECTION_PREFIX = 'customsec:';

export const customerSectionKey = (target: string, id: string) => `${SECTION_PREFIX}${target}:${id}`;

/** The key of a diagnosis module's rewrite. */
export const moduleTextKey = (moduleId: string) => `fortune:${moduleId}`;

/** The client's own sections for one target, oldest first; malformed entries stay stored but are not shown. */
export function listCustomerSections(overrides: Overrides | undefined, target: CustomerSectionTarget): CustomerSection[] {
  if (!overrides) return [];
  const prefix = customerSectionKey(target, '');
  const sections: CustomerSection[] = [];
  for (const [key, value] of Object.entries(overrides)) {
    if (!key.startsWith(prefix) || key.length === prefix.length) continue;
    let parsed: unknown;
    try {
      parsed = JSON.parse(value);
    } catch {
      continue;
    }
    if (typeof parsed !== 'object' || parsed === null) continue;
    const { t, c, at } = parsed as { t?: unknown; c?: unknown; at?: unknown };
    if (typeof t !== 'string' || typeof c !== 'string') continue;
    sections.push({ id: key.slice(prefix.length), target, title: t, content: c, createdAt: typeof at === 'number' ? at : 0 });
  }
  // Stable: sections with the same time keep their stored order.
  return sections.sort((a, b) => a.createdAt - b.createdAt);
}

export function putCustomerSection(overrides: Overrides | undefined, section: CustomerSection): Overrides {
  return {
    ...overrides,
    [customerSectionKey(section.target, section.id)]: JSON.stringify({ t: section.title, c: section.content, at: section.createdAt }),
  };
}

/** The map with `key` set to `text`, or without it when the text is blank. */
export function withClientText(overrides: Overrides | undefined, key: string, text: string): Overrides {
  const next = { ...overrides };
  if (text.trim() === '') delete next[key];
  else next[key] = text;
  return next;
}

/** The record carrying `overrides`; an empty map is stored as no field at all. */
export function withOverrides(record: CustomerRecord, overrides: Overrides): CustomerRecord {
  const { interpretationOverrides: _dropped, ...rest } = record;
  return Object.keys(overrides).length === 0 ? rest : { ...rest, interpretationOverrides: overrides };
}

/** Identifier of a new client section: a random UUID where the web view offers one. */
export function newSectionId(now = Date.now()): string {
  const c = globalThis.crypto;
  if (c && typeof c.randomUUID === 'function') return c.randomUUID();
  return `${now}-${Math.random().toString(36).slice(2, 10)}`;
}
