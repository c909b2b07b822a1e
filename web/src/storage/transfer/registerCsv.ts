// The register as a CSV file that Excel opens directly, and the same file read back.
import { newCustomerId, UNNAMED, type CustomerRecord } from '../customerRecord';
import { spreadsheetDate, spreadsheetTime } from './birthFields';
import { csvText, parseCsv, unguardCell } from './csv';

type CsvField =
  | 'id'
  | 'name'
  | 'birthday'
  | 'birthtime'
  | 'gender'
  | 'nikkan'
  | 'kakuryoku'
  | 'kanteiDates'
  | 'memo'
  | 'createdAt';

export const CSV_HEADER = ['id', '氏名', '生年月日', '出生時刻', '性別', '日干', '格局', '鑑定日', 'メモ', '登録日時'];

const HEADER_ALIASES: Record<string, CsvField> = {
  id: 'id',
  氏名: 'name',
  name: 'name',
  名前: 'name',
  生年月日: 'birthday',
  birthday: 'birthday',
  出生時刻: 'birthtime',
  birthtime: 'birthtime',
  時刻: 'birthtime',
  性別: 'gender',
  gender: 'gender',
  日干: 'nikkan',
  nikkan: 'nikkan',
  格局: 'kakuryoku',
  kakuryoku: 'kakuryoku',
  '格・局': 'kakuryoku',
  鑑定日: 'kanteiDates',
  kanteidates: 'kanteiDates',
  メモ: 'memo',
  memo: 'memo',
  登録日時: 'createdAt',
  createdat: 'createdAt',
  登録日: 'createdAt',
};

/** The record field a header names (Name and CreatedAt too), or undefined for a column to ignore. */
export function headerField(header: string): CsvField | undefined {
  const text = header.trim();
  const alias = (key: string) => (Object.hasOwn(HEADER_ALIASES, key) ? HEADER_ALIASES[key] : undefined);
  return alias(text.toLowerCase()) ?? alias(text);
}

/** One row per record in the register's own order, after the header. */
export function registerCsv(records: readonly CustomerRecord[]): string {
  const rows = records.map((r) => [
    r.id,
    r.name,
    r.birthday,
    r.birthtime ?? '',
    r.gender === 'female' ? '女性' : '男性',
    r.nikkan,
    r.kakuryoku.join('・'),
    (r.kanteiDates ?? []).join('・'),
    r.memo ?? '',
    new Date(r.createdAt).toISOString(),
  ]);
  return csvText([CSV_HEADER, ...rows]);
}

export const NO_DATA_ROWS = 'データ行がありません（ヘッダ行＋1行以上が必要です）';
export const NO_NAME_OR_BIRTHDAY = 'ヘッダに「氏名」「生年月日」列が見つかりません';

const MALE = new Set(['男性', '男', 'male', 'm']);
const FEMALE = new Set(['女性', '女', 'female', 'f']);

const list = (cell: string) =>
  cell
    .split(/[・;|、]/u)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '');

export interface ParsedRecords {
  records: CustomerRecord[];
  /** One line per skipped row or element, in file order. */
  messages: string[];
}

export function parseRegisterCsv(text: string, now: number = Date.now()): ParsedRecords {
  const rows = parseCsv(text);
  if (rows.length < 2) return { records: [], messages: [NO_DATA_ROWS] };
  const columns = new Map<CsvField, number>();
  rows[0].forEach((header, column) => {
    const field = headerField(header);
    if (field && !columns.has(field)) columns.set(field, column);
  });
  if (!columns.has('name') || !columns.has('birthday')) return { records: [], messages: [NO_NAME_OR_BIRTHDAY] };

  const records: CustomerRecord[] = [];
  const messages: string[] = [];
  rows.slice(1).forEach((cells, index) => {
    const rowNumber = index + 2;
    const cell = (field: CsvField) => {
      const column = columns.get(field);
      return column === undefined ? '' : unguardCell(cells[column] ?? '');
    };
    const name = cell('name').trim();
    const shownName = name === '' ? '無名' : name;
    const birthday = spreadsheetDate(cell('birthday'));
    const genderText = cell('gender').trim().toLowerCase();
    const gender = MALE.has(genderText) ? 'male' : FEMALE.has(genderText) ? 'female' : null;
    if (birthday === null || gender === null) {
      messages.push(`${rowNumber}行目: 生年月日または性別が不正のため読み飛ばしました（${shownName}）`);
      return;
    }
    const birthtime = spreadsheetTime(cell('birthtime'));
    if (birthtime === null) {
      messages.push(`${rowNumber}行目: 出生時刻が不正のため読み飛ばしました（${shownName}）`);
      return;
    }
    const id = cell('id').trim();
    const created = Date.parse(cell('createdAt').trim());
    const record: CustomerRecord = {
      id: id === '' ? newCustomerId() : id,
      name: name === '' ? UNNAMED : name,
      birthday,
      gender,
      createdAt: Number.isNaN(created) ? now : created,
      nikkan: cell('nikkan').trim(),
      kakuryoku: list(cell('kakuryoku')),
      kanteiDates: list(cell('kanteiDates')),
      memo: cell('memo'),
    };
    if (birthtime !== undefined) record.birthtime = birthtime;
    records.push(record);
  });
  return { records, messages };
}
