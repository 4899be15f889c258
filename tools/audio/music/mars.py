"""The Mars missions: warm and moving, E minor, marimba and pan flute over a pulse of bass and drums."""
from score import Piece, arpeggio, held, humanize, line

PIECE = Piece("mars", tempo=96, bars=24)

EIGHT = ["E3+B3+D4+G4", "E3+B3+D4+G4", "C3+G3+B3+E4", "C3+G3+B3+E4",
         "A2+E3+G3+C4", "A2+E3+G3+C4", "B2+F#3+A3+E4", "B2+F#3+A3+D#4"]
CHORDS = EIGHT * 3
ROOTS = ["E2", "E2", "C2", "C2", "A1", "A1", "B1", "B1"] * 3

MELODY = """
r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 |
B4:1.5 E5:0.5 G5:1 F#5:1 | E5:2 D5:1 B4:1 | C5:1.5 E5:0.5 G5:1 B5:1 | A5:3 G5:1 |
E5:1.5 G5:0.5 A5:1 C6:1 | B5:2 A5:1 G5:1 | F#5:2 E5:1 F#5:1 | D#5:3 r:1 |
G5:1.5 B5:0.5 E6:1 D6:1 | B5:2 A5:1 G5:1 | E5:1.5 G5:0.5 C6:1 B5:1 | G5:3 E5:1 |
A5:1 C6:1 E6:1 D6:1 | C6:2 B5:1 A5:1 | B5:2 A5:1 F#5:1 | D#5:2 F#5:1 r:1
"""

marimba = humanize(arpeggio(CHORDS, [0, 2, 3, 2, 1, 2, 3, 2], 0.5, 52, gate=0.8), seed=3)
pad = held([c.split("+", 1)[1] for c in CHORDS], 40)
bass = []
for bar, root in enumerate(ROOTS):
    fifth = root[:-1] + str(int(root[-1]) + 1)  # the root an octave up
    notes, _ = line("%s:1.5 %s:0.5 %s:1 %s:1" % (root, root, fifth, root), start=bar * 4, velocity=66)
    bass += notes
melody, length = line(MELODY, velocity=80, accent=5)
assert length == PIECE.beats, length

# Drums (channel 10): a soft kick on 1 and 3, a shaker in eighths, a low tom before each phrase.
drums = []
for bar in range(PIECE.bars):
    start = bar * 4
    drums += [(start, 0.5, 36, 58), (start + 2, 0.5, 36, 50)]
    drums += [(start + i * 0.5, 0.25, 70, 30 if i % 2 else 38) for i in range(8)]
    if bar % 4 == 3:
        drums += [(start + 3, 0.5, 45, 46), (start + 3.5, 0.5, 43, 52)]
drums = humanize(drums, seed=5, velocity_spread=4)

PIECE.track(0, 12, marimba, volume=88, pan=50, reverb=45)  # Marimba
PIECE.track(1, 89, pad, volume=72, pan=64, reverb=70)      # Pad 2 (warm)
PIECE.track(2, 33, bass, volume=90, pan=64, reverb=25)     # Electric Bass (finger)
PIECE.track(3, 75, melody, volume=96, pan=78, reverb=60)   # Pan Flute
PIECE.track(9, 0, drums, volume=78, pan=64, reverb=35)     # Standard drum kit
