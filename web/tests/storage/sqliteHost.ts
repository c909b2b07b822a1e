// A stand-in for the host's SQL bridge that runs every statement on a real SQLite file (through
// Python's sqlite3 module), binding $1, $2 … by number as the host does.
import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { installFakeHost, type Handler } from '../fakeHost';

const SERVER = String.raw`
import json, sqlite3, sys
con = None
for line in sys.stdin:
    req = json.loads(line)
    try:
        if req["op"] == "open":
            if con: con.close()
            con = sqlite3.connect(req["query"], isolation_level=None)
            out = {"ok": None}
            sys.stdout.write(json.dumps(out) + "\n")
            sys.stdout.flush()
            continue
        values = {}
        for i, v in enumerate(req["values"]):
            if isinstance(v, bool): v = int(v)
            elif isinstance(v, (dict, list)): v = json.dumps(v, ensure_ascii=False, separators=(",", ":"))
            values[str(i + 1)] = v
        before = con.total_changes
        cur = con.execute(req["query"], values)
        if req["op"] == "select":
            names = [d[0] for d in cur.description] if cur.description else []
            out = {"ok": [dict(zip(names, row)) for row in cur.fetchall()]}
        else:
            cur.fetchall()
            out = {"ok": {"rowsAffected": con.total_changes - before, "lastInsertId": cur.lastrowid or 0}}
    except Exception as e:
        out = {"error": str(e)}
    sys.stdout.write(json.dumps(out, ensure_ascii=False) + "\n")
    sys.stdout.flush()
`;

export interface SqliteHost {
  path: string;
  /** Runs SQL directly on the file, outside the page (to prepare or inspect a database). */
  sql(query: string, values?: unknown[]): Promise<Record<string, unknown>[]>;
  /** Makes the next matching statement fail with the host's plain-text rejection. */
  failNext(pattern: RegExp, message?: string): void;
  statements: string[];
  close(): void;
}

// One Python process per test file (it starts slowly on a busy machine); each test opens its own file.
let server: { child: ChildProcessWithoutNullStreams; waiting: ((line: string) => void)[]; queue: Promise<unknown> } | null = null;

function serverProcess() {
  if (!server) {
    const child = spawn('python3', ['-c', SERVER]);
    const waiting: ((line: string) => void)[] = [];
    createInterface({ input: child.stdout }).on('line', (line) => waiting.shift()?.(line));
    server = { child, waiting, queue: Promise.resolve() };
  }
  return server;
}

/** Ends the Python process; call once from afterAll. */
export function stopSqliteServer(): void {
  server?.child.stdin.end();
  server?.child.kill();
  server = null;
}

function send(op: 'open' | 'execute' | 'select', query: string, values: unknown[] = []): Promise<unknown> {
  const s = serverProcess();
  const result = s.queue.then(
    () =>
      new Promise<unknown>((resolve, reject) => {
        s.waiting.push((line) => {
          const answer = JSON.parse(line) as { ok?: unknown; error?: string };
          if (answer.error !== undefined) reject(answer.error);
          else resolve(answer.ok);
        });
        s.child.stdin.write(JSON.stringify({ op, query, values }) + '\n');
      }),
  );
  s.queue = result.catch(() => undefined);
  return result;
}

export async function startSqliteHost(extra: Record<string, Handler> = {}): Promise<SqliteHost> {
  const dir = mkdtempSync(join(tmpdir(), 'vespera-sql-'));
  const path = join(dir, 'vespera.db');
  await send('open', path);
  const failures: { pattern: RegExp; message: string }[] = [];
  const statements: string[] = [];

  const bridged = (op: 'execute' | 'select'): Handler => (args) => {
    const query = String(args.query);
    statements.push(query);
    const failure = failures.findIndex((f) => f.pattern.test(query));
    if (failure >= 0) {
      const [{ message }] = failures.splice(failure, 1);
      return Promise.reject(message);
    }
    return send(op, query, (args.values as unknown[]) ?? []);
  };

  installFakeHost({
    'plugin:sql|load': (args) => args.db,
    'plugin:sql|execute': bridged('execute'),
    'plugin:sql|select': bridged('select'),
    ...extra,
  });

  return {
    path,
    sql: (query, values = []) => send('select', query, values) as Promise<Record<string, unknown>[]>,
    failNext: (pattern, message = 'データベースの操作に失敗しました: disk I/O error') => failures.push({ pattern, message }),
    statements,
    close() {
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
