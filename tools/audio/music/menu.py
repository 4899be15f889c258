"""The menu theme: warm and hopeful, D major, a flute tune over electric piano and a soft pad."""
from score import Piece, arpeggio, held, humanize, line

PIECE = Piece("menu", tempo=80, bars=16)

CHORDS = [
    "D3+A3+C#4+E4+F#4", "B2+F#3+A3+D4+F#4", "G2+D3+F#3+B3+D4", "A2+E3+G3+B3+D4",
    "D3+A3+C#4+E4+F#4", "B2+F#3+A3+D4+F#4", "G2+D3+F#3+B3+D4", "A2+E3+G3+C#4+E4",
    "D3+A3+C#4+E4+F#4", "B2+F#3+A3+D4+F#4", "G2+D3+F#3+B3+D4", "A2+E3+G3+C#4+E4",
    "E3+B3+D4+G4", "G2+D3+F#3+B3+D4", "A2+E3+A3+D4+E4", "A2+E3+G3+C#4+E4",
]
ROOTS = ["D2", "B1", "G1", "A1", "D2", "B1", "G1", "A1", "D2", "B1", "G1", "A1", "E2", "G1", "A1", "A1"]

MELODY = """
F#5:1.5 E5:0.5 D5:1 A4:1 | B4:1.5 C#5:0.5 D5:1 F#5:1 | G5:1.5 F#5:0.5 E5:1 D5:1 | E5:3 r:1 |
F#5:1.5 E5:0.5 D5:1 A5:1 | B5:1.5 A5:0.5 F#5:1 D5:1 | E5:1 F#5:1 G5:1 B5:1 | A5:4 |
A5:1.5 F#5:0.5 E5:1 D5:1 | D5:1.5 E5:0.5 F#5:2 | G5:1 B5:1 A5:1 G5:1 | F#5:2 E5:2 |
G5:1.5 F#5:0.5 E5:1 B4:1 | D5:1.5 E5:0.5 F#5:1 G5:1 | A5:2 G5:1 E5:1 | E5:3 r:1
"""

# Pad: the upper voices of each chord, held.
pad = held([c.split("+", 1)[1] for c in CHORDS], 52)
# Electric piano: chord tones in a rising and falling eighth-note figure.
keys = humanize(arpeggio(CHORDS, [0, 2, 3, 4, 3, 2, 1, 2], 0.5, 46, gate=0.9), seed=11)
# Bass: root on the bar, fifth-free and soft, with a pickup on beat 4.
bass = []
for bar, root in enumerate(ROOTS):
    notes, _ = line("%s:2.5 %s:1 %s:0.5" % (root, root, root), start=bar * 4, velocity=62)
    bass += notes
melody, length = line(MELODY, velocity=74, accent=6)
assert length == PIECE.beats, length
# Strings double the tune's bar notes an octave down in the second half, for lift.
strings = held([c.split("+", 2)[2] for c in CHORDS[8:]], 40, start=32)

PIECE.track(0, 89, pad, volume=82, pan=64, reverb=70)       # Pad 2 (warm)
PIECE.track(1, 4, keys, volume=84, pan=44, reverb=55)       # Electric Piano 1
PIECE.track(2, 33, bass, volume=92, pan=64, reverb=25)      # Electric Bass (finger)
PIECE.track(3, 73, melody, volume=96, pan=80, reverb=65)    # Flute
PIECE.track(4, 49, strings, volume=70, pan=64, reverb=75)   # String Ensemble 2
