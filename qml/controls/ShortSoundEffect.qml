// The sound effect a ShortSound makes once the machine has an audio output.
import QtMultimedia

SoundEffect {}
