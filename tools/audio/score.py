"""How the pieces are written: notes as text, chords by name, and a few accompaniment patterns.

A line of notes is "KEY:BEATS" tokens, KEY like C4, F#5, Bb3 (C4 is middle C, MIDI 60), "r" for a
rest, several keys joined by "+" for a chord ("D4+F#4+A4:4"); "|" between bars is only for reading.
"""

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    """MIDI key of a note name such as "C4", "F#5", "Bb3"."""
    letter, rest = name[0].upper(), name[1:]
    semitone = NAMES[letter]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semitone


def line(text, start=0.0, velocity=80, accent=0):
    """Notes of a line of text from `start` (in beats); `accent` is added on the first note of a bar."""
    notes = []
    beat = start
    bar_start = True
    for token in text.split():
        if token == "|":
            bar_start = True
            continue
        keys, length = token.rsplit(":", 1)
        length = float(length)
        if keys != "r":
            for name in keys.split("+"):
                notes.append((beat, length, key(name), min(127, velocity + (accent if bar_start else 0))))
        beat += length
        bar_start = False
    return notes, beat - start


def chord_keys(text):
    """Keys of a chord written as note names joined by "+", lowest first."""
    return [key(n) for n in text.split("+")]


def arpeggio(chords, pattern, step, velocity, start=0.0, beats_per_chord=4, gate=1.0):
    """Each chord for beats_per_chord beats, its keys picked in the pattern's order (indices into the
    chord, cycling) every `step` beats; gate < 1 shortens each note."""
    notes = []
    beat = start
    for chord in chords:
        keys = chord_keys(chord)
        t = 0.0
        i = 0
        while t < beats_per_chord - 1e-9:
            index = pattern[i % len(pattern)]
            if index is not None:
                notes.append((beat + t, step * gate, keys[index % len(keys)], velocity))
            t += step
            i += 1
        beat += beats_per_chord
    return notes


def held(chords, velocity, start=0.0, beats_per_chord=4):
    """Each chord held for its whole length."""
    notes = []
    for i, chord in enumerate(chords):
        for k in chord_keys(chord):
            notes.append((start + i * beats_per_chord, beats_per_chord, k, velocity))
    return notes


def humanize(notes, seed, velocity_spread=6):
    """Small fixed velocity differences, so repeated patterns do not sound machine-stamped (no timing
    changes: the loop must stay exact)."""
    import random
    rng = random.Random(seed)
    return [(s, l, k, max(1, min(127, v + rng.randint(-velocity_spread, velocity_spread)))) for s, l, k, v in notes]


class Piece:
    """One loopable music track: its tempo, its length in bars and its instrument tracks."""

    def __init__(self, name, tempo, bars, beats_per_bar=4):
        self.name = name
        self.tempo = tempo
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.tracks = []

    @property
    def beats(self):
        return self.bars * self.beats_per_bar

    def track(self, channel, program, notes, volume=100, pan=64, reverb=50):
        for start, length, _, _ in notes:
            # A note may ring on past the end: its sound wraps round onto the start.
            if start < 0 or start >= self.beats or length <= 0:
                raise ValueError("%s: a note at beat %g starts outside the loop" % (self.name, start))
        self.tracks.append({"channel": channel, "program": program, "notes": notes, "volume": volume,
                            "pan": pan, "reverb": reverb})
