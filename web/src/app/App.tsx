// The page frame shared by /index.html and /kantei.html.
import { lazy, Suspense } from 'react';
import { TextVaultGate } from '../texts/TextVaultGate';
import { AppThemeApplier } from './AppThemeApplier';
import { DesktopGuard } from './DesktopGuard';
import { LoadingPlaceholder } from './LoadingPlaceholder';
import { PwaRegister } from './PwaRegister';
import { UpdateChecker } from './UpdateChecker';

// Loaded only once the gate opens: importing the workspace creates the chart store.
const Workspace = lazy(() => import('../views/workspace/Workspace'));

export function App() {
  return (
    <>
      <PwaRegister />
      <DesktopGuard />
      <AppThemeApplier />
      <UpdateChecker />
      <TextVaultGate>
        <Suspense fallback={<LoadingPlaceholder />}>
          <Workspace />
        </Suspense>
      </TextVaultGate>
    </>
  );
}
