// Background completion of per-school tags after the first load, for registers made before every
// school was tagged. Works in steps of 25 records, yielding to the page between steps.
import type { StoreApi } from 'zustand';
import type { CustomerRecord } from './customerRecord';
import { updateSchoolTags } from './backend';
import { applyTagUpdate, computeTagUpdates, hasAllSchoolTags } from './schoolTags';
import type { TagUpdate } from './storageBackend';
import { nextTask } from './nextTask';
import { fontSlicesRegistered } from '../app/fontSlices';

export const TAG_STEP = 25;
/** Records written in one statement (one commit) by the background tags. */
export const TAG_WRITE_BATCH = 500;
export const TAG_MIGRATION_WARNING = '[meibo] タグ移行が中断されました:';

export interface TagProgress {
  done: number;
  total: number;
}

interface MigrationTarget {
  records: CustomerRecord[];
  migrating: TagProgress | null;
}

let started = false;

/** Lets a fresh page (a test) run the migration again. */
export function resetTagMigration(): void {
  started = false;
}

export async function migrateSchoolTags<S extends MigrationTarget>(store: Pick<StoreApi<S>, 'getState' | 'setState'>) {
  if (started) return;
  started = true;
  const pending = store.getState().records.filter((record) => !hasAllSchoolTags(record));
  if (pending.length === 0) return;
  // Registering the font slices lays the whole page out again (tens of milliseconds in one task), so
  // they are registered before the tags start instead of whenever the page first idles among them.
  await fontSlicesRegistered();
  const total = pending.length;
  const began = performance.now();
  store.setState({ migrating: { done: 0, total } } as Partial<S>);
  const completed = new Map<string, TagUpdate>();
  // The engine computes the next steps while the host writes earlier ones. Every write is one commit,
  // and a commit costs the disk far more than a step costs the engine, so the steps are written in
  // batches; still one write at a time, and a record counts as completed only once its write succeeded.
  let writing: { updates: TagUpdate[]; result: Promise<unknown> } | null = null;
  const finishWrite = async () => {
    if (!writing) return;
    const { updates, result } = writing;
    writing = null;
    const failure = await result;
    if (failure) throw failure;
    for (const update of updates) completed.set(update.id, update);
  };
  let computed: TagUpdate[] = [];
  try {
    for (let start = 0; start < total; start += TAG_STEP) {
      const step = pending.slice(start, start + TAG_STEP);
      for (const update of computeTagUpdates(step)) computed.push(update); // one engine call per step
      if (computed.length >= TAG_WRITE_BATCH || start + TAG_STEP >= total) {
        await finishWrite();
        const updates = computed;
        computed = [];
        // Settled into a value so that a failure waiting over a yield is never an unhandled rejection.
        writing = { updates, result: updateSchoolTags(updates).then(() => null, (error: unknown) => error ?? new Error('保存に失敗しました')) };
      }
      if (step.length === TAG_STEP) {
        store.setState({ migrating: { done: start + TAG_STEP, total } } as Partial<S>);
        await nextTask();
      }
    }
    await finishWrite();
  } catch (error) {
    console.warn(TAG_MIGRATION_WARNING, error instanceof Error ? error.message : String(error));
    started = false;
  } finally {
    if (completed.size > 0) {
      // Only the computed tags move into the latest records: edits made meanwhile survive, and a
      // record removed meanwhile does not come back.
      const records = store.getState().records.map((record) => {
        const update = completed.get(record.id);
        return update && !hasAllSchoolTags(record) ? applyTagUpdate(record, update) : record;
      });
      store.setState({ records } as Partial<S>);
    }
    store.setState({ migrating: null } as Partial<S>);
    performance.measure?.('vespera-register-tags', { start: began });
  }
}
