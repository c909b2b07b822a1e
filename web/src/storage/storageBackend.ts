// The one interface both stores of the register implement. Every operation rejects with an Error
// whose message the calling store shows to the reader.
import type { CustomerRecord, SchoolTag } from './customerRecord';

export type TextMap = Record<string, string[]>;

/** The computed tags of one record; the top-level day stem and patterns follow `defaultTag` unless it failed. */
export interface TagUpdate {
  id: string;
  cachedTags: Record<string, SchoolTag>;
  defaultTag: SchoolTag;
}

export interface StorageBackend {
  readonly kind: 'sqlite' | 'indexeddb';
  getAllCustomers(): Promise<CustomerRecord[]>;
  /** Insert or replace by id. */
  putCustomer(record: CustomerRecord): Promise<void>;
  deleteCustomer(id: string): Promise<void>;
  getAllTexts(): Promise<TextMap>;
  putText(id: string, paragraphs: string[]): Promise<void>;
  deleteText(id: string): Promise<void>;
  /**
   * Writes only the tag fields of records that still exist, all in one transaction: an edit made
   * meanwhile survives, and a record removed meanwhile stays removed.
   */
  updateSchoolTags(updates: TagUpdate[]): Promise<void>;
}
