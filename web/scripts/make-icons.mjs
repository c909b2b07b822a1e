// Draws the app icons (a four-pointed ✦ star on the slate theme colour) as PNG files without any
// image library: `npm run icons` rewrites public/icons/ and the desktop icons in packaging/icons/.
import { mkdirSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const BACKGROUND = [0x1e, 0x29, 0x3b];
const STAR = [0xfb, 0xd3, 0x6b];
const SAMPLES = 4; // per axis, for smooth edges

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// |x|^½ + |y|^½ ≤ 1 is a star with four concave sides, the shape of ✦.
function insideStar(x, y) {
  return Math.sqrt(Math.abs(x)) + Math.sqrt(Math.abs(y)) <= 1;
}

function drawIcon(size) {
  const radius = size * 0.36; // inside the maskable safe zone (40 % of the width from the centre)
  const centre = size / 2;
  const rows = [];
  for (let py = 0; py < size; py++) {
    const row = Buffer.alloc(1 + size * 3); // filter byte 0, then RGB
    for (let px = 0; px < size; px++) {
      let hits = 0;
      for (let sy = 0; sy < SAMPLES; sy++)
        for (let sx = 0; sx < SAMPLES; sx++) {
          const x = (px + (sx + 0.5) / SAMPLES - centre) / radius;
          const y = (py + (sy + 0.5) / SAMPLES - centre) / radius;
          if (insideStar(x, y)) hits++;
        }
      const cover = hits / (SAMPLES * SAMPLES);
      for (let c = 0; c < 3; c++) row[1 + px * 3 + c] = Math.round(BACKGROUND[c] + (STAR[c] - BACKGROUND[c]) * cover);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bit depth
  header[9] = 2; // truecolour
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const out = new URL('../public/icons/', import.meta.url);
mkdirSync(out, { recursive: true });
for (const [name, size] of [
  ['icon-192.png', 192],
  ['icon-512.png', 512],
  ['apple-touch-icon.png', 180],
]) {
  writeFileSync(new URL(name, out), drawIcon(size));
  console.log(`icons: ${name} ${size}x${size}`);
}

// The same mark for the Linux desktop, in the icon theme's own folder layout.
for (const size of [16, 24, 32, 48, 64, 128, 256, 512]) {
  const folder = new URL(`../../packaging/icons/hicolor/${size}x${size}/apps/`, import.meta.url);
  mkdirSync(folder, { recursive: true });
  writeFileSync(new URL('app.vespera.png', folder), drawIcon(size));
  console.log(`icons: hicolor ${size}x${size}`);
}
