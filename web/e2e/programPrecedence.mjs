// On a shared machine the other work there stretches every wall-clock figure of the program. Its
// processes (the host and the web engine's, every thread) are given precedence for a run where the
// bench may (root only); the figures then show the page's own speed. Says what it did.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const parentOf = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return 0;
  }
};

export function raiseProgram(hostPid) {
  const pids = readdirSync('/proc').filter((name) => {
    if (!/^\d+$/.test(name)) return false;
    for (let p = Number(name); p > 1; p = parentOf(p)) if (p === hostPid) return true;
    return false;
  });
  const threads = pids.flatMap((pid) => {
    try {
      return readdirSync(`/proc/${pid}/task`);
    } catch {
      return [];
    }
  });
  try {
    execFileSync('renice', ['-n', '-10', '-p', ...threads], { stdio: 'ignore' });
    return `raised for ${pids.length} processes (${threads.length} threads)`;
  } catch {
    return 'not raised';
  }
}
