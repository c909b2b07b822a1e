// A reading-text document that gives the default chart all six 鑑定文 sections and two modules
// with variants, so a view shows which text won. Every text names its origin.
import { installTexts } from '../../src/engine';

const MAIN = ['貫索星', '石門星', '鳳閣星', '調舒星', '禄存星', '司禄星', '車騎星', '牽牛星', '龍高星', '玉堂星'];
const SUB = ['天報星', '天印星', '天貴星', '天恍星', '天南星', '天禄星', '天将星', '天堂星', '天胡星', '天極星', '天庫星', '天馳星'];
const each = <T>(keys: string[], value: (key: string) => T) => Object.fromEntries(keys.map((k) => [k, value(k)]));

export const STANDARD_CENTER = '中心星の標準文。日干を軸に読む。';
export const GENTLE_CENTER = '中心星のやさしい文。';
export const ASSERTIVE_CENTER = '中心星の断定の文。';
export const STANDARD_MODULE = '基本性格の標準文。日干を見る。';
export const GENTLE_MODULE = '基本性格のやさしい文。';
export const INNER_LABEL = '裏の本質の見出し';

const fortuneText = (label: string, paragraphs: string[]) => ({ label, paragraphs });

export const READING_TEXTS = JSON.stringify({
  interpretation: {
    CENTER_STAR_TEXTS: each(MAIN, () => STANDARD_CENTER),
    JUSEI_SPIRIT_TEXTS: each(SUB, (s) => `${s}の精神。`),
    DOMINANT_GOGYO_TEXTS: each(['木', '火', '土', '金', '水'], (p) => `${p}性の才能文。`),
    NO_KAKUKYOKU_TEXT: '格局なしの文。',
    SHUGOSHIN_TEXTS: { tenkan: '{kan}が天干にある文。', zokan: '{kan}が蔵干にある文。', none: '{kan}がない文。', secondaryPresent: '', imigamiPresent: '' },
    TENCHUSATSU_GROUP_TEXTS: each(['戌亥', '申酉', '午未', '辰巳', '寅卯', '子丑'], (g) => [`${g}天中殺の文。`]),
    YOSEN_POSITION_TEXTS: each(['north', 'south', 'east', 'west'], (pos) => each(MAIN, (s) => `${pos}の${s}の文。`)),
    JUSEI_PERIOD_TEXTS: each(['early', 'middle', 'late'], (per) => each(SUB, (s) => `${per}の${s}の文。`)),
    TONE_OVERLAYS: {
      assertive: Object.fromEntries(MAIN.map((s) => [`center:${s}`, [ASSERTIVE_CENTER]])),
      gentle: Object.fromEntries(MAIN.map((s) => [`center:${s}`, [GENTLE_CENTER]])),
    },
  },
  fortune: {
    modules: {
      basicPersonality: {
        variants: each(MAIN, (s) => fortuneText(`基本性格：${s}`, [STANDARD_MODULE, '二段目。'])),
        fallback: fortuneText('基本性格', ['基本性格の予備文。']),
      },
      innerEssence: {
        variants: each(['甲', '乙', '丙', '丁', '戊', '己', '庚', '辛', '壬', '癸'], (k) => fortuneText(INNER_LABEL, [`${k}の内面。`])),
        fallback: fortuneText('裏の本質', ['裏の本質の予備文。']),
      },
    },
    toneOverlays: {
      assertive: {},
      gentle: each(MAIN.map((s) => `basicPersonality:${s}`), () => [GENTLE_MODULE]),
    },
  },
  aisho: {},
});

export function installReadingTexts() {
  const error = installTexts(READING_TEXTS);
  if (error) throw new Error(error);
}
