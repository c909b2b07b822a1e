// A reading text that the linked client may have rewritten: the client's wording as typed (neither
// tone nor the reader's term names touch it), else the program's text. Editable only with a client.
import { EditableTextBlock } from '../widgets/EditableTextBlock';
import { useClientText } from './useLinkedClient';

interface ClientTextBlockProps {
  /** A reading section id, or `moduleTextKey(id)` for a diagnosis module. */
  textKey: string;
  title: string;
  /** The program's text, already in the reader's tone and term names. */
  defaultText: string | readonly string[];
  className?: string;
}

export function ClientTextBlock({ textKey, title, defaultText, className }: ClientTextBlockProps) {
  const { text, editable, owner, save, reset } = useClientText(textKey);
  return (
    <EditableTextBlock
      title={title}
      defaultText={defaultText}
      customText={text}
      editable={editable}
      owner={owner}
      onSave={save}
      onReset={reset}
      className={className}
    />
  );
}
