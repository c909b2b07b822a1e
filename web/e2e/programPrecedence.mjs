// On a shared machine the other work there stretches every wall-clock figure of the program. Its
// processes (the host and the web engine's, every thread) are given precedence for a run where the
// bench may (root only); the figures then show the page's own speed. Says what it did.
import { execFileSync } from 'node:child_process';
import { programProcesses, threadsOf } from './programProcesses.mjs';

export function raiseProgram(hostPid) {
  const pids = programProcesses(hostPid).map((p) => p.pid);
  const threads = pids.flatMap(threadsOf);
  try {
    execFileSync('renice', ['-n', '-10', '-p', ...threads], { stdio: 'ignore' });
    return `raised for ${pids.length} processes (${threads.length} threads)`;
  } catch {
    return 'not raised';
  }
}
