// The program's processes (the host and the web engine's, every descendant of the host) read from
// /proc, for the benches that raise them or count their CPU time.
import { readdirSync, readFileSync } from 'node:fs';

/** A /proc stat file: the command name and the fields after it (state first); null once it is gone. */
export function readStat(path) {
  try {
    const stat = readFileSync(path, 'utf8');
    const close = stat.lastIndexOf(')');
    return { comm: stat.slice(stat.indexOf('(') + 1, close), fields: stat.slice(close + 2).split(' ') };
  } catch {
    return null;
  }
}

/** CPU time (user and system) in a stat's fields, in ms. */
export const cpuMsOf = (fields) => (Number(fields[11]) + Number(fields[12])) * 10; // USER_HZ is 100

/** Every process descending from the host, with its stat. */
export function programProcesses(hostPid) {
  const procs = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = readStat(`/proc/${name}/stat`);
    if (stat) procs.set(Number(name), stat);
  }
  const descends = (pid) => {
    for (let p = pid; p > 1; p = Number(procs.get(p)?.fields[1] ?? 0)) if (p === hostPid) return true;
    return false;
  };
  return [...procs].filter(([pid]) => descends(pid)).map(([pid, stat]) => ({ pid, ...stat }));
}

/** The thread ids of a process, none once it is gone. */
export function threadsOf(pid) {
  try {
    return readdirSync(`/proc/${pid}/task`);
  } catch {
    return [];
  }
}
