// A chosen file's text, decoded as UTF-8 (what this program and Excel's "CSV UTF-8" write); bytes
// that are not UTF-8 become U+FFFD and then fail the checks of whatever reads the text.
export function readFileText(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : '');
    reader.onerror = () => reject(new Error('ファイルを読み込めませんでした'));
    reader.readAsText(file, 'utf-8');
  });
}
