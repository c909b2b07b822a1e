// Pushes generated CSV and JSON files through the register import and the backup restore, as a
// reader's worst files would: truncated, mis-encoded, with or without BOM, quoted line breaks, huge
// fields, wrong types. Prints counts; exits non-zero when a file let an exception escape, stored
// part of a rejected file, stored a client that cannot be opened, or was refused without a
// Japanese reason. `make fuzz-import` (FUZZ_FILES and FUZZ_SEED change the run).
import type { CustomerRecord } from '../src/storage/customerRecord';
import { initialPreferences, type Preferences } from '../src/storage/preferencesStore';
import { storedDate, storedTime } from '../src/storage/transfer/birthFields';
import { fullBackupText, parseBackupFile, registerBackupText } from '../src/storage/transfer/backupFile';
import { registerCsv } from '../src/storage/transfer/registerCsv';
import { nothingToImport, planImport, readImportFile, runImport, type ImportTarget } from '../src/storage/transfer/registerImport';
import { applyBackup, type RestoreTarget } from '../src/storage/transfer/restore';

const FILES = Number(process.env.FUZZ_FILES ?? 100_000);
let seed = Number(process.env.FUZZ_SEED ?? 20261215) >>> 0;

// mulberry32: small, fast and repeatable for a given seed.
function random(): number {
  seed = (seed + 0x6d2b79f5) >>> 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const int = (n: number) => Math.floor(random() * n);
const pick = <T>(list: readonly T[]): T => list[int(list.length)];
const chance = (p: number) => random() < p;

// Names as the register stores them (trimmed); memos as typed.
const NAMES = ['山田 花子', '佐藤', '（無名）', 'Smith, John', '"引用"さん', '=HYPERLINK("x")', '+81', '-田中', '@鈴木', "'高橋", '改行\r\nさん'];
const MEMOS = ['', '電話, 夜のみ', '一行目\n二行目', '=1+1', '"', '""', '\r', 'メモ\r\n\r\n', "''=危険", '\t字下げ', ' 前後の空白 '];
const HUGE = () => 'あ'.repeat(50_000 + int(200_000));

function validRecord(i: number): CustomerRecord {
  const year = 1897 + int(172);
  const month = 1 + int(12);
  const day = 1 + int(28);
  const r: CustomerRecord = {
    id: chance(0.1) ? `dup-${int(5)}` : `id-${i}-${int(1e9)}`,
    name: chance(0.005) ? HUGE() : pick(NAMES),
    birthday: `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`,
    gender: chance(0.5) ? 'male' : 'female',
    createdAt: 1_600_000_000_000 + int(1e11),
    nikkan: pick(['甲', '乙', '', '=丙']),
    kakuryoku: chance(0.3) ? ['従財格'] : [],
    kanteiDates: chance(0.5) ? ['2024-05-01', '2024-06-01'] : [],
    memo: chance(0.005) ? HUGE() : pick(MEMOS),
  };
  if (chance(0.7)) r.birthtime = `${String(int(24)).padStart(2, '0')}:${String(int(60)).padStart(2, '0')}`;
  if (chance(0.3)) r.interpretationOverrides = { honshitsu: '専用の文', 'customsec:kantei:x': '{"t":"T","c":"C","at":1}' };
  return r;
}

const BAD_DATES = ['2023-02-29', '1990-13-01', '1990-04-31', '90-6-5', 'いつか', '', '1990/06/15', '１９９０-01-01'];
const BAD_TIMES = ['25:00', '24:00', '12:60', '朝', '9'];
const WRONG = [null, 0, -1, 1e400, true, 'text', [], {}, [1, 'a'], { a: 1 }];

/** Changes one value somewhere inside a parsed JSON value. */
function mutateValue(value: unknown, depth = 0): unknown {
  if (depth > 4 || value === null || typeof value !== 'object' || chance(0.15)) return pick(WRONG);
  if (Array.isArray(value)) {
    if (value.length === 0) return [pick(WRONG)];
    const copy = [...value];
    const at = int(copy.length);
    copy[at] = mutateValue(copy[at], depth + 1);
    return copy;
  }
  const copy = { ...(value as Record<string, unknown>) };
  const keys = Object.keys(copy);
  if (keys.length === 0 || chance(0.1)) copy[pick(['kind', 'app', 'records', 'customers', 'birthday', '__proto__'])] = pick(WRONG);
  else {
    const key = pick(keys);
    if (chance(0.2)) delete copy[key];
    else copy[key] = mutateValue(copy[key], depth + 1);
  }
  return copy;
}

/** UTF-8 bytes of a Shift_JIS-like file read as UTF-8, or UTF-8 read as Latin-1. */
function misEncoded(text: string): string {
  const bytes = new TextEncoder().encode(text);
  if (chance(0.5)) return new TextDecoder('latin1').decode(bytes);
  const sjis = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; i++) sjis[i] = bytes[i] < 0x80 ? bytes[i] : 0x81 + int(0x7b);
  return new TextDecoder('utf-8').decode(sjis);
}

function damage(text: string): string {
  switch (int(7)) {
    case 0:
      return text.slice(0, int(text.length + 1)); // truncated
    case 1:
      return misEncoded(text);
    case 2:
      return text.startsWith('\uFEFF') ? text.slice(1) : '\uFEFF' + text;
    case 3: {
      const at = int(text.length + 1); // a stray quote or line break
      return text.slice(0, at) + pick(['"', '\r\n', '\n', ',', '\r', '""', '\u0000']) + text.slice(at);
    }
    case 4:
      return Array.from({ length: int(400) }, () => String.fromCharCode(int(0x10000))).join('');
    default:
      return text;
  }
}

function csvFile(i: number): { name: string; text: string; source?: CustomerRecord[] } {
  const records = Array.from({ length: 1 + int(12) }, (_, k) => validRecord(i * 100 + k));
  let text = registerCsv(records);
  if (chance(0.35)) {
    // Cells a reader's spreadsheet may hold instead.
    const rows = text.split('\r\n');
    const header = rows[0].split(',');
    if (chance(0.3)) rows[0] = header.map((h) => pick([h, h.toUpperCase(), ` ${h} `, 'Name', 'Birthday', 'Gender', '不明列'])).join(',');
    for (let r = 1; r < rows.length; r++) {
      if (chance(0.3)) rows[r] = rows[r].replace(/\d{4}-\d{2}-\d{2}/u, pick(BAD_DATES));
      if (chance(0.2)) rows[r] = rows[r].replace(/,\d{2}:\d{2},/u, `,${pick(BAD_TIMES)},`);
      if (chance(0.2)) rows[r] = rows[r].replace(/,(男性|女性),/u, `,${pick(['F', 'm', '女の子', '', '不明'])},`);
    }
    text = rows.join(pick(['\r\n', '\n', '\r']));
    return { name: pick(['名簿.csv', 'export.CSV', 'data.txt']), text: chance(0.3) ? damage(text) : text };
  }
  if (chance(0.5)) return { name: '名簿.csv', text: damage('\uFEFF' + text) };
  return { name: '名簿.csv', text: '\uFEFF' + text, source: records };
}

function jsonFile(i: number): { name: string; text: string; full: boolean } {
  const records = Array.from({ length: int(8) }, (_, k) => validRecord(i * 100 + k));
  const full = chance(0.5);
  let text = full
    ? fullBackupText(records, { 'center:龍高星': ['一', '二'], x: ['y'] }, initialPreferences(), pick(['standard', 'gentle'] as const))
    : registerBackupText(records);
  if (chance(0.6)) {
    let value: unknown = JSON.parse(text);
    for (let n = 1 + int(3); n > 0; n--) value = mutateValue(value);
    text = JSON.stringify(value, null, chance(0.5) ? 2 : undefined) ?? 'null';
  }
  if (chance(0.1)) text = text.replace(/"1990-\d\d-\d\d"|"\d{4}-\d\d-\d\d"/u, `"${pick(BAD_DATES)}"`);
  if (chance(0.3)) text = damage(text);
  return { name: pick(['backup.json', 'BACKUP.JSON', 'data.txt']), text, full };
}

const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/u;
const openable = (r: CustomerRecord) =>
  storedDate(r.birthday) === r.birthday &&
  (r.birthtime === undefined || storedTime(r.birthtime) === r.birthtime) &&
  (r.gender === 'male' || r.gender === 'female');

const counts = {
  files: 0,
  csv: 0,
  json: 0,
  importAccepted: 0,
  importRefused: 0,
  importStopped: 0,
  restoreAccepted: 0,
  restoreRefused: 0,
  restoreStopped: 0,
  recordsStored: 0,
  rowsSkipped: 0,
  roundTrips: 0,
  // Faults; every one of these must stay 0.
  escaped: 0,
  partial: 0,
  unopenable: 0,
  unexplained: 0,
  roundTripMismatch: 0,
};
const faults: string[] = [];
const fault = (kind: keyof typeof counts, detail: string) => {
  counts[kind]++;
  if (faults.length < 10) faults.push(`${kind}: ${detail.slice(0, 300)}`);
};
const japanese = (messages: string[]) => messages.length > 0 && messages.every((m) => JAPANESE.test(m));

async function throughImport(name: string, text: string, source?: CustomerRecord[]) {
  const stored = new Map<string, CustomerRecord>();
  // Now and then a save fails, as a full disk would make it.
  const failing = chance(0.05);
  let failedSaves = 0;
  const target: ImportTarget = {
    find: (id) => stored.get(id),
    async save(r) {
      if (failing && chance(0.3)) return (failedSaves++, false);
      stored.set(r.id, r);
      return true;
    },
    error: () => (failedSaves > 0 ? '保存に失敗しました' : null),
  };
  let read;
  try {
    read = readImportFile(name, text);
  } catch (failure) {
    if (!(failure instanceof Error) || !JAPANESE.test(failure.message)) fault('escaped', `${name}: ${String(failure)}`);
    else counts.importStopped++;
    if (stored.size > 0) fault('partial', name);
    return;
  }
  counts.rowsSkipped += read.messages.length;
  if (read.messages.length > 0 && !japanese(read.messages)) fault('unexplained', read.messages.join(' | '));
  if (read.records.length === 0) {
    // The reader sees the notice of an empty import, with the reasons under it.
    counts.importRefused++;
    if (!JAPANESE.test(nothingToImport(read.messages))) fault('unexplained', `${name}: refused without a message`);
    return;
  }
  if (source) {
    counts.roundTrips++;
    if (JSON.stringify(read.records) !== JSON.stringify(source.map(({ interpretationOverrides: _, ...r }) => r)))
      fault('roundTripMismatch', `${JSON.stringify(read.records)} ≠ ${JSON.stringify(source)}`);
  }
  const outcome = await runImport(planImport(read, []), target);
  counts.importAccepted++;
  counts.recordsStored += stored.size;
  // Every record is either stored or counted as failed in the notice.
  if (outcome.inserted + outcome.updated + outcome.failed !== read.records.length || outcome.failed !== failedSaves)
    fault('partial', `${name}: ${outcome.notice}`);
  if (failedSaves > 0 && !outcome.notice.includes(`${failedSaves}件は保存できませんでした`)) fault('unexplained', outcome.notice);
  for (const r of stored.values()) if (!openable(r)) fault('unopenable', JSON.stringify(r).slice(0, 200));
}

async function throughRestore(name: string, text: string) {
  const stored = new Map<string, CustomerRecord>();
  const texts = new Map<string, string[]>();
  let preferences: Partial<Preferences> | null = null;
  const target: RestoreTarget = {
    prepare: async () => undefined,
    saveCustomer: async (r) => (stored.set(r.id, r), true),
    saveText: async (id, p) => (texts.set(id, p), true),
    applyPreferences: (p) => (preferences = p),
    setTone: () => undefined,
    errors: () => [],
  };
  let parsed;
  try {
    parsed = parseBackupFile(text);
  } catch (failure) {
    if (!(failure instanceof Error) || !JAPANESE.test(failure.message)) fault('escaped', `${name}: ${String(failure)}`);
    else counts.restoreStopped++;
    return;
  }
  if (parsed.plan === null) {
    counts.restoreRefused++;
    if (!japanese(parsed.errors)) fault('unexplained', `${name}: ${parsed.errors.join(' | ')}`);
    return;
  }
  if (parsed.plan.warnings.length > 0 && !japanese(parsed.plan.warnings)) fault('unexplained', parsed.plan.warnings.join(' | '));
  try {
    await applyBackup(parsed.plan, target);
  } catch (failure) {
    fault('escaped', `${name}: restore threw ${String(failure)}`);
    return;
  }
  counts.restoreAccepted++;
  counts.recordsStored += stored.size;
  const expected = new Set(parsed.plan.customers.map((c) => c.id)).size;
  if (stored.size !== expected) fault('partial', `${name}: ${stored.size} of ${expected}`);
  for (const r of stored.values()) if (!openable(r)) fault('unopenable', JSON.stringify(r).slice(0, 200));
  if (preferences !== null && JSON.stringify(preferences).includes('"__proto__"')) fault('partial', 'prototype key in preferences');
}

const started = performance.now();
for (let i = 0; i < FILES; i++) {
  counts.files++;
  if (chance(0.5)) {
    counts.csv++;
    const { name, text, source } = csvFile(i);
    await throughImport(name, text, source);
  } else {
    counts.json++;
    const { name, text, full } = jsonFile(i);
    // Register backups go through both doors, full backups through the restore (the register refuses them).
    if (!full || chance(0.2)) await throughImport(name, text);
    await throughRestore(name, text);
  }
}
const seconds = (performance.now() - started) / 1000;

console.log(`fuzz-import: ${counts.files} files (${counts.csv} CSV, ${counts.json} JSON) in ${seconds.toFixed(1)} s`);
console.log(
  `  register import: ${counts.importAccepted} accepted, ${counts.importRefused} refused with a message, ` +
    `${counts.importStopped} stopped with a message; ${counts.roundTrips} exact export→import round trips checked`,
);
console.log(`  restore: ${counts.restoreAccepted} accepted, ${counts.restoreRefused} refused with a message, ${counts.restoreStopped} stopped with a message`);
console.log(`  ${counts.recordsStored} clients stored, ${counts.rowsSkipped} rows or elements skipped with a message`);
console.log(
  `  faults: ${counts.escaped} escaped exceptions, ${counts.partial} partial stores, ${counts.unopenable} unopenable clients, ` +
    `${counts.unexplained} refusals without a Japanese message, ${counts.roundTripMismatch} round-trip mismatches`,
);
for (const line of faults) console.log(`  ${line}`);
process.exit(counts.escaped + counts.partial + counts.unopenable + counts.unexplained + counts.roundTripMismatch > 0 ? 1 : 0);
