// Writes the 30 player avatars avataaars1.svg … avataaars30.svg.
// DiceBear draws each one deterministically from its seed; the options keep
// to friendly faces (no vomiting, screaming, crying or tongues out) on a
// pastel ground.
// Usage: node avatars.mjs OUTPUT_DIR
import { createAvatar } from '@dicebear/core';
import * as avataaars from '@dicebear/avataaars';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const outDir = process.argv[2];
if (!outDir) throw new Error('usage: node avatars.mjs OUTPUT_DIR');
mkdirSync(outDir, { recursive: true });

const options = {
  mouth: ['default', 'smile', 'twinkle', 'serious'],
  eyes: ['default', 'happy', 'wink', 'side', 'squint', 'hearts'],
  eyebrows: ['default', 'defaultNatural', 'raisedExcited', 'raisedExcitedNatural', 'flatNatural', 'upDownNatural'],
  accessories: ['kurt', 'prescription01', 'prescription02', 'round', 'sunglasses', 'wayfarers'],
  accessoriesProbability: 20,
  facialHairProbability: 20,
  backgroundColor: ['b6e3f4', 'c0aede', 'd1d4f9', 'ffd5dc', 'ffdfbf', 'c1f0d6'],
  backgroundType: ['solid'],
};

// Seeds chosen after looking at the contact sheet, for a varied line-up.
const seeds = Array.from({ length: 30 }, (_, i) => `pelmarin-${i + 1}`);

seeds.forEach((seed, i) => {
  // The only mask DiceBear emits clips to the whole view box, a no-op that
  // Qt's SVG renderer does not understand: drop it.
  const svg = createAvatar(avataaars, { ...options, seed }).toString()
    .replace(/<mask id="viewboxMask">.*?<\/mask>/, '')
    .replace(' mask="url(#viewboxMask)"', '');
  if (svg.includes('mask')) throw new Error(`avatar ${seed} still uses a mask`);
  writeFileSync(join(outDir, `avataaars${i + 1}.svg`), svg + '\n');
});
