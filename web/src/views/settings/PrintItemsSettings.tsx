// "PDF鑑定書に印刷する項目": which optional pages and which reading sections the report prints.
import { OPTIONAL_PAGES, PRINT_SECTIONS, isOn, pageOn } from '../../report/reportModel';
import { usePreferencesStore } from '../../storage/preferencesStore';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';

const column = 'flex flex-col gap-2';
const columnHeading = 'text-sm font-semibold text-slate-800 dark:text-slate-100';
const row = 'flex items-start gap-2.5 rounded-lg border border-stone-200 px-3 py-2 dark:border-slate-700';
const box = 'mt-1 size-4 shrink-0 accent-amber-500';
const label = 'text-sm text-slate-800 dark:text-slate-100';

interface PrintChoiceProps {
  label: string;
  description?: string;
  checked: boolean;
  /** Always printed: the box stays ticked and cannot be changed. */
  fixed?: boolean;
  onChange?(on: boolean): void;
}

function PrintChoice({ label: text, description, checked, fixed = false, onChange }: PrintChoiceProps) {
  const title = (
    <span className={label}>
      {text}
      {fixed && (
        <span className="ml-2 rounded-full bg-stone-200 px-2 py-0.5 text-[10px] text-slate-600 dark:bg-slate-700 dark:text-slate-300">
          固定
        </span>
      )}
    </span>
  );
  return (
    <label className={fixed ? `${row} opacity-80` : row}>
      <input
        type="checkbox"
        className={box}
        checked={checked}
        disabled={fixed}
        onChange={(e) => onChange?.(e.target.checked)}
      />
      {description === undefined ? (
        title
      ) : (
        <span className="flex flex-col gap-0.5">
          {title}
          <span className={`text-xs ${muted}`}>{description}</span>
        </span>
      )}
    </label>
  );
}

export function PrintItemsSettings() {
  const printPages = usePreferencesStore((s) => s.printPages);
  const printSections = usePreferencesStore((s) => s.printSections);
  const setPage = usePreferencesStore((s) => s.setPrintPageEnabled);
  const setSection = usePreferencesStore((s) => s.setPrintSectionEnabled);

  return (
    <Section heading="PDF鑑定書に印刷する項目">
      <div className="mt-4 grid gap-6 md:grid-cols-2">
        <fieldset className={column}>
          <legend className={columnHeading}>ページの出力</legend>
          <PrintChoice
            fixed
            label="宿命の基本カルテ（第一葉）"
            description="陰占・守護神・格局・陽占 —— 鑑定書の核のため常に出力されます"
            checked
          />
          {OPTIONAL_PAGES.map((page) => (
            <PrintChoice
              key={page.id}
              label={page.label}
              description={page.description}
              checked={pageOn(printPages, page.id)}
              onChange={(on) => setPage(page.id, on)}
            />
          ))}
          <p className={`text-xs ${muted}`}>
            総合診断（8大モジュール）のON/OFFは下の「鑑定スタジオ」で選べます。 葉番号はONのページだけで自動的に振り直されます。
          </p>
        </fieldset>
        <fieldset className={column}>
          <legend className={columnHeading}>鑑定文セクションの出力</legend>
          {PRINT_SECTIONS.map((section) => (
            <PrintChoice
              key={section.id}
              label={section.label}
              checked={isOn(printSections, section.id)}
              onChange={(on) => setSection(section.id, on)}
            />
          ))}
          <p className={`text-xs ${muted}`}>すべてOFFにすると鑑定文のページ自体が出力されません。</p>
        </fieldset>
      </div>
    </Section>
  );
}
