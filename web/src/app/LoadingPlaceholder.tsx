export function LoadingPlaceholder() {
  return (
    <div className="flex min-h-screen flex-col items-center justify-center gap-3 bg-slate-950 text-slate-300">
      <span aria-hidden="true" className="animate-pulse text-3xl text-amber-300">
        ✦
      </span>
      <p className="font-serif text-xl tracking-[0.3em] text-slate-100">VESPERA</p>
      <p className="text-sm text-slate-400">星を読み込んでいます…</p>
    </div>
  );
}
