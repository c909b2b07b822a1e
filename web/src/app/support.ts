// The diagnostics text a reader pastes into a message to us (the address comes from the host).

/** No reading data and no client data: only what helps us reproduce a problem. */
export function diagnosticsText(version: string | null, userAgent: string, now: Date): string {
  return [
    '── VESPERA 診断情報（お問い合わせに添付してください）──',
    `アプリバージョン: ${version ?? '不明'}`,
    `OS: ${userAgent || '不明'}`,
    `日時: ${now.toLocaleString('ja-JP')}`,
  ].join('\n');
}
