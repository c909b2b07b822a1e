// The page frame shared by /index.html and /kantei.html.
import { lazy, Suspense, type ComponentType } from 'react';
import { TextVaultGate } from '../texts/TextVaultGate';
import { AppThemeApplier } from './AppThemeApplier';
import { DesktopGuard } from './DesktopGuard';
import { LoadingPlaceholder } from './LoadingPlaceholder';
import { PwaRegister } from './PwaRegister';
import { UpdateChecker } from './UpdateChecker';

// Loaded only once the gate opens: importing the workspace creates the chart store.
const importWorkspace = () => import('../views/workspace/Workspace');
const LazyWorkspace = lazy(importWorkspace);
let loadedWorkspace: ComponentType | null = null;

/** Loads the workspace ahead of the first render (texts installed first), so it shows without a placeholder. */
export async function preloadWorkspace(): Promise<void> {
  loadedWorkspace = (await importWorkspace()).default;
}

export function App() {
  const Workspace = loadedWorkspace;
  return (
    <>
      <PwaRegister />
      <DesktopGuard />
      <AppThemeApplier />
      <UpdateChecker />
      <TextVaultGate>
        {Workspace ? (
          <Workspace />
        ) : (
          <Suspense fallback={<LoadingPlaceholder />}>
            <LazyWorkspace />
          </Suspense>
        )}
      </TextVaultGate>
    </>
  );
}
