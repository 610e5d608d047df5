#!/usr/bin/env python3
"""Synthesises every sound the game plays with sox into assets/Sounds: the effects as 16-bit WAV
files and the two music loops as Ogg Vorbis, then prints each file's peak, loudness and length and
checks that nothing clips and that each loop's ends meet. Run from anywhere; needs Debian's `sox`
and `libsox-fmt-all`. The output is the same at every run (sox -R), so the files can be committed
and remade without noise in the history.

Effects keep to WAV: the game streams every Ogg clip as music, one at a time."""
import array
import itertools
import math
import operator
import pathlib
import re
import subprocess
import sys
import tempfile

SOUNDS = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"
RATE = 44100
# Effects: their loudest 400 ms at EFFECT_LUFS (softer ones lower), never peaking above
# PEAK_CEILING_DB. The music sits under them at MUSIC_LUFS over the whole loop.
PEAK_CEILING_DB = -3.0
EFFECT_LUFS = -12.0
MUSIC_LUFS = -18.0
OGG_QUALITY = "2"  # about 64 kbit/s for stereo at 44.1 kHz

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(note: str) -> float:
    """The equal-tempered frequency of a note such as "F#4" or "Bb3" (A4 = 440 Hz)."""
    found = re.fullmatch(r"([A-G])([#b]?)(-?\d)", note)
    if not found:
        raise ValueError(f"not a note: {note}")
    letter, accidental, octave = found.groups()
    midi = 12 * (int(octave) + 1) + NOTE_STEPS[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    return 440.0 * 2 ** ((midi - 69) / 12)


def sox(*args: str, stdin: bytes = b"") -> bytes:
    """Runs sox repeatably; fails on any warning (a clipped sample among them)."""
    done = subprocess.run(["sox", "-R", "-V2", *args], input=stdin, capture_output=True)
    if done.returncode != 0 or done.stderr.strip():
        sys.exit(f"sox {' '.join(args)}: {done.stderr.decode().strip()}")
    return done.stdout


def synth(seconds: float, *effects: str) -> array.array:
    """Mono float samples made by `synth` and the effects after it."""
    raw = sox("-n", "-r", str(RATE), "-c", "1", "-t", "f32", "-", "synth", f"{seconds:.4f}",
              *effects)
    samples = array.array("f")
    samples.frombytes(raw)
    return samples


class Mix:
    """A mono bus that notes are added into at their start times; it grows to hold the last."""

    def __init__(self, seconds: float = 0.0):
        self.samples = array.array("f", bytes(4 * round(seconds * RATE)))

    def add(self, sound: array.array, at: float, gain: float = 1.0) -> None:
        start = round(at * RATE)
        end = start + len(sound)
        if end > len(self.samples):
            self.samples.extend(array.array("f", bytes(4 * (end - len(self.samples)))))
        part = sound if gain == 1.0 else array.array("f", map(operator.mul, sound,
                                                               [gain] * len(sound)))
        self.samples[start:end] = array.array(
            "f", map(operator.add, self.samples[start:end], part))

    def scaled(self) -> bytes:
        """The samples at half of full scale at most, as sox reads them without clipping; each
        file's own level is set at its end."""
        peak = max(map(abs, self.samples)) or 1.0
        factor = 0.5 / peak
        return array.array("f", map(operator.mul, self.samples,
                                    [factor] * len(self.samples))).tobytes()


# ---- voices: one note each, as mono float samples

def envelope(seconds: float, attack: float, shape: str = "l") -> list:
    """A fade in over `attack` and out over the rest of the note."""
    return ["fade", shape, f"{attack:.4f}", f"{seconds:.4f}", f"{seconds - attack:.4f}"]


def bell(note, seconds: float) -> array.array:
    """A music-box chime: four harmonics, the higher the quieter (each `mix` halves what is
    there), with a quick attack and a long decay."""
    f = hz(note) if isinstance(note, str) else note
    return synth(seconds, "sine", f"{4 * f:.2f}", "synth", f"{seconds:.4f}", "sine", "mix",
                 f"{3 * f:.2f}", "synth", f"{seconds:.4f}", "sine", "mix", f"{2 * f:.2f}",
                 "synth", f"{seconds:.4f}", "sine", "mix", f"{f:.2f}",
                 *envelope(seconds, 0.004))


def pluck(note: str, seconds: float, bright: int = 3500) -> array.array:
    """A harp-like string, softened above `bright` Hz."""
    return synth(seconds, "pluck", f"{hz(note):.2f}", "lowpass", str(bright),
                 *envelope(seconds, 0.003, "q"))


def soft(note: str, seconds: float, attack: float = 0.02) -> array.array:
    """A rounded triangle tone for chords and low notes."""
    return synth(seconds, "triangle", f"{hz(note):.2f}", "lowpass", "1600",
                 *envelope(seconds, attack, "h"))


def brass(note: str, seconds: float) -> array.array:
    """A mellow horn for the fanfare: a sawtooth behind a low-pass, with a soft swell."""
    return synth(seconds, "sawtooth", f"{hz(note):.2f}", "lowpass", "2200", "lowpass", "3000",
                 *envelope(seconds, 0.025, "q"))


def noise(seconds: float, colour: str, *filters: str) -> array.array:
    return synth(seconds, colour, *filters)


# ---- effects

def coin() -> Mix:
    """A bright two-note chime, B5 then E6."""
    mix = Mix()
    mix.add(bell("B5", 0.12), 0.0, 0.8)
    mix.add(bell("E6", 0.5), 0.07)
    return mix


def card_armed() -> Mix:
    """A card flipped over (three quick paper flicks) on a low, soft tone."""
    mix = Mix()
    for n, at in enumerate((0.0, 0.028, 0.052)):
        flick = noise(0.018, "pinknoise", "bandpass", "3200", "1.2q", *envelope(0.018, 0.002))
        mix.add(flick, at, 0.9 - 0.2 * n)
    mix.add(soft("G3", 0.42, 0.03), 0.04, 0.9)
    mix.add(soft("D4", 0.36, 0.03), 0.06, 0.35)
    return mix


def card_destroyed() -> Mix:
    """Paper torn (noise that rips in quick grains) and a soft burst under it."""
    mix = Mix()
    tear = noise(0.26, "pinknoise", "highpass", "900", "tremolo", "47", "85",
                 *envelope(0.26, 0.01))
    mix.add(tear, 0.0, 1.0)
    mix.add(synth(0.22, "sine", "170/55", *envelope(0.22, 0.006)), 0.03, 0.4)
    mix.add(noise(0.3, "brownnoise", "lowpass", "600", *envelope(0.3, 0.02)), 0.05, 0.8)
    return mix


def suit_item() -> Mix:
    """A sparkle: tiny chimes climbing a pentatonic scale over a faint shimmer."""
    mix = Mix()
    for n, note in enumerate(("E6", "G6", "A6", "C7", "D7", "E7")):
        mix.add(bell(note, 0.3), 0.045 * n, 1.0 - 0.08 * n)
    mix.add(noise(0.45, "whitenoise", "highpass", "7000", *envelope(0.45, 0.08, "h")), 0.0, 0.12)
    return mix


def potion(low: str, high: str, rising: bool) -> Mix:
    """A bubbling glide between two notes, a fifth above it in the background."""
    mix = Mix()
    start, end = (hz(low), hz(high)) if rising else (hz(high), hz(low))
    for ratio, gain in ((1.0, 1.0), (1.5, 0.35)):
        glide = synth(0.62, "sine", f"{start * ratio:.1f}/{end * ratio:.1f}", "tremolo", "16",
                      "40", *envelope(0.62, 0.04, "h"))
        mix.add(glide, 0.0, gain)
    return mix


def rabbit_reached() -> Mix:
    """A short fanfare: G4 C5 E5 in quick triplets, then a held C major chord with a chime."""
    mix = Mix()
    for n, note in enumerate(("G4", "C5", "E5")):
        mix.add(brass(note, 0.14), 0.11 * n, 0.8)
    for note, gain in (("G5", 0.8), ("E5", 0.55), ("C5", 0.55), ("C4", 0.45)):
        mix.add(brass(note, 0.85), 0.33, gain)
    mix.add(bell("C6", 0.9), 0.33, 0.6)
    return mix


def loss() -> Mix:
    """A descending C minor line, G4 Eb4 D4 C4, slower at its end."""
    mix = Mix()
    at = 0.0
    for note, seconds in (("G4", 0.26), ("Eb4", 0.26), ("D4", 0.3), ("C4", 0.75)):
        mix.add(soft(note, seconds + 0.08, 0.02), at)
        mix.add(soft(note.replace("4", "3"), seconds + 0.08, 0.02), at, 0.4)
        at += seconds
    return mix


def button() -> Mix:
    """A soft click: a short damped knock, rounded off above 4 kHz."""
    mix = Mix()
    mix.add(synth(0.03, "sine", "1400", "lowpass", "4000", *envelope(0.03, 0.001)), 0.0)
    mix.add(noise(0.008, "pinknoise", "lowpass", "5000", *envelope(0.008, 0.001)), 0.0, 0.5)
    return mix


def popup() -> Mix:
    """An airy whoosh: filtered noise that swells and fades, with a faint rising whistle."""
    mix = Mix()
    mix.add(noise(0.4, "pinknoise", "bandpass", "1400", "0.8q", "fade", "h", "0.16", "0.4", "0.24"),
            0.0)
    mix.add(synth(0.36, "sine", "500/1100", "fade", "h", "0.15", "0.36", "0.21"), 0.02, 0.12)
    return mix


def woodblock(pitch: float, seconds: float) -> Mix:
    """A struck wooden block: two damped inharmonic tones and a click of noise."""
    mix = Mix()
    mix.add(synth(seconds, "sine", f"{pitch:.0f}", *envelope(seconds, 0.001)), 0.0)
    mix.add(synth(seconds * 0.5, "sine", f"{pitch * 2.7:.0f}", *envelope(seconds * 0.5, 0.001)),
            0.0, 0.35)
    mix.add(noise(0.006, "whitenoise", "bandpass", f"{pitch * 2:.0f}", "1q"), 0.0, 0.4)
    return mix


def jingle() -> Mix:
    """The game's motif, about 2.5 s: a music-box phrase over harp chords, ending on C."""
    mix = Mix()
    beat = 0.17
    phrase = (("C5", 1), ("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("A5", 2),
              ("F5", 1), ("D5", 1), ("C6", 3))
    at = 0.0
    for note, beats in phrase:
        mix.add(bell(note, 0.2 + beat * beats), at, 0.8)
        at += beat * beats
    for chord, start in ((("C4", "G4", "E4"), 0.0), (("F3", "A4", "C4"), 5 * beat),
                         (("G3", "B4", "D4"), 9 * beat), (("C3", "G4", "E4"), 11 * beat)):
        for n, note in enumerate(chord):
            mix.add(pluck(note, 0.8), start + 0.03 * n, 0.45)
    return mix


EFFECTS = {
    # name: (what makes it, loudness of its loudest 400 ms [LUFS], seconds of reverb tail after
    # it, reverberance [%])
    "acMoneda": (coin, EFFECT_LUFS, 0.3, 30),
    "acCardArmed": (card_armed, EFFECT_LUFS, 0.15, 20),
    "acCartas": (card_destroyed, EFFECT_LUFS, 0.2, 25),
    "acSimbolo": (suit_item, EFFECT_LUFS, 0.35, 45),
    "acPocionGrande": (lambda: potion("E4", "E5", True), EFFECT_LUFS, 0.25, 35),
    "acPocionPeque": (lambda: potion("E4", "E5", False), EFFECT_LUFS, 0.25, 35),
    "acWin": (rabbit_reached, EFFECT_LUFS, 0.45, 40),
    "acLoose": (loss, EFFECT_LUFS, 0.45, 40),
    "acClick": (button, EFFECT_LUFS - 6, 0.0, 0),
    "acPopup": (popup, EFFECT_LUFS - 2, 0.2, 40),
    "acTick": (lambda: woodblock(900, 0.07), EFFECT_LUFS - 4, 0.0, 0),
    "acMapTick": (lambda: woodblock(1500, 0.04), EFFECT_LUFS - 10, 0.0, 0),
    "acJingle": (jingle, EFFECT_LUFS, 0.5, 45),
}


def write_effect(name: str, mix: Mix, lufs: float, tail: float, reverberance: int) -> None:
    frames = len(mix.samples) + round(tail * RATE)
    room = ["pad", "0", f"{round(tail * RATE)}s", "reverb", str(reverberance), "50", "40"]
    # The last few milliseconds fade out, so a cut tail cannot click.
    ending = ["fade", "t", "0", f"{frames}s", f"{RATE // 100}s"]
    shaped = sox("-t", "f32", "-r", str(RATE), "-c", "1", "-", "-t", "f32", "-",
                 *(room if tail else []), *ending, stdin=mix.scaled())
    finish(shaped, 1, lufs, 1, SOUNDS / f"{name}.wav", ["-b", "16"])


def finish(shaped: bytes, channels: int, lufs: float, which: int, path: pathlib.Path,
           encoding: list) -> None:
    """Writes float samples at the loudness `lufs` (`which`: 0 over the whole clip, 1 over its
    loudest 400 ms), or lower where that would peak above the ceiling."""
    samples = array.array("f")
    samples.frombytes(shaped)
    peak = 20 * math.log10(max(map(abs, samples)))
    weighted = array.array("f")
    weighted.frombytes(sox("-t", "f32", "-r", str(RATE), "-c", str(channels), "-", "-t", "f32",
                           "-", *K_WEIGHTING, stdin=shaped))
    gain = min(lufs - loudness(weighted, channels)[which], PEAK_CEILING_DB - peak)
    sox("-t", "f32", "-r", str(RATE), "-c", str(channels), "-", *encoding, str(path), "gain",
        f"{gain:.3f}", stdin=shaped)


# ---- music

class Song:
    """Bars of one meter; notes are placed by bar and beat."""

    def __init__(self, bars: int, beats: int, tempo: float):
        self.beat = 60.0 / tempo
        self.beats = beats
        self.seconds = bars * beats * self.beat
        # Three passes, so the middle one hears the reverb of the pass before it as a loop does.
        self.mix = Mix(3 * self.seconds)
        self.cache = {}

    def at(self, bar: int, beat: float) -> float:
        return (bar * self.beats + beat) * self.beat

    def play(self, voice, note: str, bar: int, beat: float, beats: float, gain: float) -> None:
        key = (voice, note, beats)
        if key not in self.cache:
            self.cache[key] = voice(note, beats * self.beat)
        for loop in range(3):
            self.mix.add(self.cache[key], loop * self.seconds + self.at(bar, beat), gain)

    def sound(self, samples: array.array, bar: int, beat: float, gain: float) -> None:
        for loop in range(3):
            self.mix.add(samples, loop * self.seconds + self.at(bar, beat), gain)


def melody(song: Song, voice, line: str, gain: float, long: float = 1.0) -> None:
    """Plays a line of "note:beats" words bar after bar ('|' between bars, '-' a rest); each
    note sounds `long` times its written length."""
    for bar, notes in enumerate(line.split("|")):
        beat = 0.0
        for word in notes.split():
            note, beats = word.split(":")
            if note != "-":
                song.play(voice, note, bar, beat, float(beats) * long, gain)
            beat += float(beats)


CHORDS = {
    "F": ("F2", "A3", "C4", "F4"), "Dm": ("D2", "A3", "D4", "F4"), "Bb": ("Bb1", "Bb3", "D4", "F4"),
    "C": ("C2", "G3", "C4", "E4"), "Gm": ("G1", "G3", "Bb3", "D4"), "Am": ("A1", "A3", "C4", "E4"),
    "C7": ("C2", "Bb3", "C4", "E4"), "G": ("G1", "G3", "B3", "D4"), "Em": ("E2", "G3", "B3", "E4"),
    "D": ("D2", "F#3", "A3", "D4"), "Bm": ("B1", "F#3", "B3", "D4"), "D7": ("D2", "F#3", "C4", "D4"),
}


def menu_music() -> tuple:
    """A gentle waltz in F, 16 bars of 3/4 at 90 beats a minute (32 s): a harp's bass on the
    first beat, soft chords on the second and third, a music box singing above."""
    song = Song(16, 3, 90)
    harmony = "F Dm Bb C F Dm Gm C Bb C Am Dm Gm C7 F C7".split()
    for bar, name in enumerate(harmony):
        root, *upper = CHORDS[name]
        song.play(pluck, root.replace("1", "2"), bar, 0, 2.5, 0.9)
        for beat in (1, 2):
            for n, note in enumerate(upper):
                song.play(soft, note, bar, beat + 0.01 * n, 0.8, 0.22)
    melody(song, bell, "A4:2 C5:1 | F5:2 E5:1 | D5:2 F5:1 | E5:3 | A4:2 C5:1 | F5:2 A5:1 |"
           " G5:1 F5:1 D5:1 | C5:3 | D5:2 F5:1 | E5:2 G5:1 | C6:2 A5:1 | F5:3 |"
           " Bb5:1 A5:1 G5:1 | E5:1 G5:1 Bb5:1 | A5:1 G5:1 F5:1 | E5:1 D5:1 C5:1", 0.6, 1.6)
    return song, ["reverb", "60", "50", "90", "100"]


def level_music() -> tuple:
    """A light march in G, 16 bars of 4/4 at 120 beats a minute (32 s): a plucked bass in
    eighths, a soft thump on one and three, a shaker on the off-beats, harp chords on two and
    four and a plucked tune."""
    song = Song(16, 4, 120)
    harmony = "G Em C D G Em Am D C D Bm Em C Am D D7".split()
    thump = synth(0.16, "sine", "110/45", *envelope(0.16, 0.003))
    shaker = noise(0.05, "whitenoise", "highpass", "6500", *envelope(0.05, 0.01, "h"))
    for bar, name in enumerate(harmony):
        root, *upper = CHORDS[name]
        octave = root[:-1] + str(int(root[-1]) + 1)
        for eighth in range(8):
            song.play(pluck, root if eighth % 2 == 0 else octave, bar, eighth / 2, 0.45, 0.6)
            if eighth % 2 == 1:
                song.sound(shaker, bar, eighth / 2, 0.18)
        for beat in (0, 2):
            song.sound(thump, bar, beat, 0.5)
        for beat in (1, 3):
            for n, note in enumerate(upper):
                song.play(pluck, note, bar, beat + 0.01 * n, 0.6, 0.3)
    melody(song, pluck, "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 | E5:.5 G5:.5 B5:1 G5:1 E5:1 |"
           " E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 | F#5:1.5 E5:.5 D5:2 |"
           " D5:.5 G5:.5 B5:1 D6:1 B5:1 | B5:.5 A5:.5 G5:1 E5:1 G5:1 | A5:1.5 G5:.5 E5:1 C5:1 |"
           " D5:1 F#5:1 A5:2 | G5:.5 E5:.5 C5:1 E5:1 G5:1 | F#5:.5 D5:.5 A4:1 D5:1 F#5:1 |"
           " B5:1.5 A5:.5 F#5:1 D5:1 | E5:1 G5:1 B5:2 | C6:1 B5:1 A5:1 G5:1 |"
           " A5:.5 G5:.5 E5:1 C5:1 E5:1 | F#5:1 A5:1 D6:1 C6:1 | A5:1 F#5:1 E5:1 C5:1", 0.75, 1.2)
    melody(song, bell, "-:4 | -:4 | -:4 | -:4 | G5:4 | E5:4 | C6:4 | A5:4 |"
           " -:4 | -:4 | -:4 | -:4 | E6:4 | C6:4 | D6:4 | F#5:4", 0.2)
    return song, ["reverb", "40", "50", "70", "100"]


MUSIC = {"acMainMenuMusic": menu_music, "acGamePlayMusic": level_music}


def write_music(name: str, make) -> None:
    song, room = make()
    loop = f"{round(song.seconds * RATE)}s"
    # Stereo from the reverb, the middle pass kept: its start already holds the tail of the pass
    # before, which is how it sounds when it loops.
    shaped = sox("-t", "f32", "-r", str(RATE), "-c", "1", "-", "-t", "f32", "-c", "2", "-",
                 *room, "trim", loop, loop, stdin=song.mix.scaled())
    finish(shaped, 2, MUSIC_LUFS, 0, SOUNDS / f"{name}.ogg", ["-C", OGG_QUALITY])


# ---- analysis

def overall(path: pathlib.Path, *effects: str) -> dict:
    """The 'Overall' column of sox stats, or the only column of a mono file."""
    done = subprocess.run(["sox", str(path), "-n", *effects, "stats"], capture_output=True,
                          text=True, check=True)
    found = {}
    for line in done.stderr.splitlines():
        match = re.match(r"(.+?)\s{2,}(-?[\d.]+|-inf)", line)
        if match:
            found[match.group(1).strip()] = float(match.group(2))
    return found


def decoded(path: pathlib.Path, *effects: str) -> tuple:
    """A file's samples as floats, interleaved, and its channel count."""
    channels = int(subprocess.run(["soxi", "-c", str(path)], capture_output=True, text=True,
                                  check=True).stdout)
    raw = subprocess.run(["sox", str(path), "-t", "f32", "-", *effects], capture_output=True,
                         check=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return samples, channels


# The pre-filter of loudness measurement: a high shelf of +4 dB above about 1.5 kHz and a
# high-pass at 38 Hz.
K_WEIGHTING = ["highpass", "38", "treble", "4", "1500"]


def loudness(weighted: array.array, channels: int) -> tuple:
    """Loudness in the manner of LUFS, ungated, of K-weighted samples: the mean square summed
    over the two speakers (a mono clip plays on both), -0.691 dB. Over the whole clip, and over
    its loudest 400 ms (the whole clip when shorter)."""
    power = array.array("d", map(operator.mul, weighted, weighted))
    if channels == 1:
        per_frame = array.array("d", map(operator.add, power, power))
    else:
        per_frame = array.array("d", map(operator.add, power[0::2], power[1::2]))
    running = array.array("d", itertools.accumulate(per_frame, initial=0.0))
    frames = len(per_frame)
    window = min(frames, round(0.4 * RATE))
    loudest = max(map(operator.sub, running[window:], running[:frames - window + 1])) / window

    def lufs(mean: float) -> float:
        return -0.691 + 10 * math.log10(mean) if mean > 0 else -math.inf

    return lufs(running[-1] / frames), lufs(loudest)


def loop_join(path: pathlib.Path) -> tuple:
    """The step from the last sample back to the first, against the largest step between
    neighbours anywhere inside the loop (both channels, full scale 1)."""
    samples, channels = decoded(path)
    join = max(abs(samples[c] - samples[len(samples) - channels + c]) for c in range(channels))
    steps = map(abs, map(operator.sub, samples[channels:], samples[:-channels]))
    return join, max(steps)


def report() -> None:
    total = 0
    print(f"{'clip':<16} {'peak dBFS':>9} {'RMS dBFS':>9} {'LUFS':>6} {'loudest':>7} "
          f"{'seconds':>8} {'bytes':>7}")
    failures = []
    for path in sorted(SOUNDS.iterdir()):
        figures = overall(path)
        whole, loudest = loudness(*decoded(path, *K_WEIGHTING))
        size = path.stat().st_size
        total += size
        print(f"{path.stem:<16} {figures['Pk lev dB']:>9.1f} {figures['RMS lev dB']:>9.1f} "
              f"{whole:>6.1f} {loudest:>7.1f} {figures['Length s']:>8.3f} {size:>7}")
        if figures["Pk lev dB"] > -0.5:
            failures.append(f"{path.name} peaks at {figures['Pk lev dB']} dBFS")
        if path.suffix == ".ogg":
            join, largest = loop_join(path)
            print(f"{'':<16} loop join step {join:.4f}, largest step inside {largest:.4f}")
            if join > largest:
                failures.append(f"{path.name}: the loop's ends do not meet")
    print("LUFS: ungated, over the whole clip; loudest: its loudest 400 ms")
    print(f"total {total} bytes in {SOUNDS}")
    if failures:
        sys.exit("\n".join(failures))


def main() -> None:
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, (make, peak, tail, reverberance) in EFFECTS.items():
        write_effect(name, make(), peak, tail, reverberance)
    for name, make in MUSIC.items():
        write_music(name, make)
    report()


if __name__ == "__main__":
    main()
