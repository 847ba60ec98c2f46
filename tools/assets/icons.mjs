// Writes the 49 interface icons, all from the Phosphor set so they share one
// drawing style. Each icon is one flat colour chosen for its meaning; the
// four suits (and the black star) also get a white rim so that a black
// suit stays readable on the dark space backgrounds.
// Usage: node icons.mjs OUTPUT_DIR
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const outDir = process.argv[2];
if (!outDir) throw new Error('usage: node icons.mjs OUTPUT_DIR');
mkdirSync(outDir, { recursive: true });

const require = createRequire(import.meta.url);
const phosphor = JSON.parse(readFileSync(require.resolve('@iconify-json/ph/icons.json'), 'utf8'));

const GOLD = '#FFC83D', RED = '#E5484D', GREEN = '#3DBE6C', BLUE = '#4EA8F5',
  VIOLET = '#A57BF5', ORANGE = '#FF8A3D', LIGHT = '#E8ECF5', GREY = '#9AA3B8',
  INK = '#1F2233';

// name -> [Phosphor glyph, colour, white rim, horizontal squeeze]
const icons = {
  'artist-palette': ['palette-fill', VIOLET],
  'back-square': ['arrow-square-left-fill', LIGHT],
  'banner-design': ['flag-banner-fill', GOLD],
  'bolt': ['lightning-fill', GOLD],
  'bot': ['robot-bold', BLUE],
  'bust-in-silhouette': ['user-fill', BLUE],
  'check': ['check-bold', GREEN],
  'clover': ['club-fill', INK, true],
  'confetti': ['confetti-fill', ORANGE],
  'cross-small': ['x-bold', RED],
  'crown': ['crown-fill', GOLD],
  'diamond': ['diamond-fill', RED, true, 0.8], // narrowed to the card suit's lozenge
  'drag-handle-vertical-1': ['dots-six-vertical-bold', GREY],
  'emoji-happy': ['smiley-fill', GOLD],
  'exit': ['sign-out-bold', RED],
  'eye': ['eye-fill', LIGHT],
  'eye-slash': ['eye-slash-fill', LIGHT],
  'fire': ['fire-fill', ORANGE],
  'friend': ['users-fill', BLUE],
  'heart': ['heart-fill', RED, true],
  'home-fireplace': ['house-fill', ORANGE],
  'increase-stats': ['trend-up-bold', GREEN],
  'left-arrow-next': ['caret-circle-left-fill', LIGHT],
  'left-arrowMainMenu': ['caret-left-bold', LIGHT],
  'lock': ['lock-fill', GREY],
  'loudly-crying-face': ['smiley-sad-fill', BLUE],
  'pencil': ['pencil-simple-fill', LIGHT],
  'play-alt': ['play-fill', GREEN],
  'private': ['lock-key-fill', VIOLET],
  'question': ['question-fill', BLUE],
  'right-arrow-next': ['caret-circle-right-fill', LIGHT],
  'right-arrowMainMenu': ['caret-right-bold', LIGHT],
  'robot': ['robot-fill', BLUE],
  'saturn': ['planet-fill', VIOLET],
  'setting': ['gear-fill', LIGHT],
  'shield': ['shield-fill', BLUE],
  'shield2': ['shield-check-fill', GREEN],
  'spade': ['spade-fill', INK, true],
  'speaker-high-volume': ['speaker-high-fill', LIGHT],
  'star': ['star-fill', GOLD],
  'star-black': ['star-fill', INK, true],
  'stats': ['chart-bar-fill', BLUE],
  'support': ['lifebuoy-fill', ORANGE],
  'switchoff': ['toggle-left-fill', GREY],
  'switchon': ['toggle-right-fill', GREEN],
  'target': ['target-bold', RED],
  'trophy': ['trophy-fill', GOLD],
  'video-game': ['game-controller-fill', VIOLET],
  'world-wide-signal': ['globe-fill', BLUE],
};

const size = phosphor.width ?? 256;
for (const [name, [glyph, colour, rim, squeeze]] of Object.entries(icons)) {
  const icon = phosphor.icons[glyph];
  if (!icon) throw new Error(`Phosphor has no glyph ${glyph}`);
  const body = icon.body.replaceAll('currentColor', colour);
  // The rim is the same shape stroked in white underneath the filled one.
  const under = rim
    ? icon.body.replaceAll('fill="currentColor"',
      'fill="#FFFFFF" stroke="#FFFFFF" stroke-width="20" stroke-linejoin="round"') + '\n'
    : '';
  let drawing = `${under}${body}`;
  if (squeeze) {
    const centre = size / 2;
    drawing = `<g transform="translate(${centre} 0) scale(${squeeze} 1) translate(${-centre} 0)">\n${drawing}\n</g>`;
  }
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 ${size} ${size}">\n${drawing}\n</svg>\n`;
  writeFileSync(join(outDir, `${name}.svg`), svg);
}
