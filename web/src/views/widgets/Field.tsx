// A labelled form field written once: the label, then the control. Parts pass className and
// props through; a hidden label stays for assistive technology (the time's 時 and 分).
import type { InputHTMLAttributes, ReactNode } from 'react';
import { field, fieldLabel } from './ui';

const withClass = (base: string, extra: string | undefined) => (extra ? `${base} ${extra}` : base);

export function FieldLabel({ htmlFor, hidden = false, children }: { htmlFor: string; hidden?: boolean; children: ReactNode }) {
  return (
    <label htmlFor={htmlFor} className={hidden ? 'sr-only' : fieldLabel}>
      {children}
    </label>
  );
}

interface FieldProps {
  /** The control's id, which the label points to. */
  id: string;
  label: string;
  hideLabel?: boolean;
  className?: string;
  children: ReactNode;
}

export function Field({ id, label, hideLabel = false, className, children }: FieldProps) {
  return (
    <div className={withClass('flex flex-col gap-1', className)}>
      <FieldLabel htmlFor={id} hidden={hideLabel}>
        {label}
      </FieldLabel>
      {children}
    </div>
  );
}

/** A one-line text box in the form style; browsers do not offer their remembered entries. */
export function TextInput({ className, ...props }: InputHTMLAttributes<HTMLInputElement>) {
  return <input type="text" autoComplete="off" {...props} className={withClass(field, className)} />;
}
