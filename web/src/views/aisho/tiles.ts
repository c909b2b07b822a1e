// The background tiles of the romance and friendship papers: 240 × 240 drawings repeated every 60 mm.

const svg = (body: string) =>
  `url("data:image/svg+xml,${encodeURIComponent(`<svg xmlns='http://www.w3.org/2000/svg' width='240' height='240' viewBox='0 0 240 240'>${body}</svg>`)}")`;

const sparkle = (x: number, y: number, r: number, colour: string) =>
  `<path d='M${x} ${y - r} Q${x} ${y} ${x + r} ${y} Q${x} ${y} ${x} ${y + r} Q${x} ${y} ${x - r} ${y} Q${x} ${y} ${x} ${y - r} Z' fill='${colour}' fill-opacity='0.55'/>`;

const flower = (x: number, y: number, r: number, colour: string) =>
  Array.from({ length: 6 }, (_, i) => {
    const a = (i * Math.PI) / 3;
    return `<ellipse cx='${(x + Math.cos(a) * r).toFixed(1)}' cy='${(y + Math.sin(a) * r).toFixed(1)}' rx='${(r * 0.75).toFixed(1)}' ry='${(r * 0.45).toFixed(1)}' transform='rotate(${i * 60} ${(x + Math.cos(a) * r).toFixed(1)} ${(y + Math.sin(a) * r).toFixed(1)})' fill='${colour}' fill-opacity='0.15'/>`;
  }).join('') + `<circle cx='${x}' cy='${y}' r='${(r * 0.45).toFixed(1)}' fill='${colour}' fill-opacity='0.16'/>`;

const petal = (x: number, y: number, angle: number, colour: string) =>
  `<ellipse cx='${x}' cy='${y}' rx='7' ry='3.5' transform='rotate(${angle} ${x} ${y})' fill='${colour}' fill-opacity='0.14'/>`;

const sun = (x: number, y: number, r: number, colour: string) =>
  `<circle cx='${x}' cy='${y}' r='${r}' fill='none' stroke='${colour}' stroke-opacity='0.16' stroke-width='2'/>` +
  Array.from({ length: 8 }, (_, i) => {
    const a = (i * Math.PI) / 4;
    const p = (k: number) => `${(x + Math.cos(a) * r * k).toFixed(1)} ${(y + Math.sin(a) * r * k).toFixed(1)}`;
    return `<path d='M${p(1.35)} L${p(1.8)}' stroke='${colour}' stroke-opacity='0.15' stroke-width='2' stroke-linecap='round'/>`;
  }).join('');

const dot = (x: number, y: number, colour: string) => `<circle cx='${x}' cy='${y}' r='3' fill='${colour}' fill-opacity='0.14'/>`;
const whiteCircle = (x: number, y: number, r: number) => `<circle cx='${x}' cy='${y}' r='${r}' fill='#ffffff' fill-opacity='0.45'/>`;

const ROSE = '#e56a97';
const ROSE_SPARKLE = '#f2a9c4';
const ORANGE = '#e8913f';
const ORANGE_SPARKLE = '#eeb066';

export const ROMANCE_TILE = svg(
  whiteCircle(40, 50, 34) +
    whiteCircle(190, 170, 42) +
    flower(60, 170, 12, ROSE) +
    flower(180, 60, 10, ROSE) +
    petal(120, 30, 25, ROSE) +
    petal(20, 110, -40, ROSE) +
    petal(140, 120, 70, ROSE) +
    petal(220, 230, 10, ROSE) +
    petal(100, 210, -15, ROSE) +
    sparkle(120, 90, 9, ROSE_SPARKLE) +
    sparkle(225, 110, 6, ROSE_SPARKLE) +
    sparkle(30, 220, 7, ROSE_SPARKLE) +
    sparkle(150, 200, 5, ROSE_SPARKLE),
);

export const FRIENDSHIP_TILE = svg(
  whiteCircle(50, 60, 36) +
    whiteCircle(185, 175, 40) +
    sun(55, 175, 13, ORANGE) +
    sun(180, 55, 11, ORANGE) +
    dot(120, 30, ORANGE) +
    dot(20, 120, ORANGE) +
    dot(140, 125, ORANGE) +
    dot(225, 225, ORANGE) +
    dot(100, 215, ORANGE) +
    sparkle(120, 90, 9, ORANGE_SPARKLE) +
    sparkle(225, 110, 6, ORANGE_SPARKLE) +
    sparkle(30, 225, 7, ORANGE_SPARKLE),
);
