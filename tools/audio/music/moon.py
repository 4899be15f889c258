"""The Moon missions: slow, spacious and still; D dorian, harp and celesta over a halo pad."""
from score import Piece, arpeggio, held, humanize, line

PIECE = Piece("moon", tempo=64, bars=16)

HALF = ["D3+A3+C4+E4+F4", "D3+A3+C4+E4+F4", "Bb2+F3+A3+D4+E4", "Bb2+F3+A3+D4+E4",
        "F2+C3+E3+A3+C4", "F2+C3+E3+A3+C4", "C3+G3+D4+E4+A4", "A2+E3+A3+D4+E4"]
CHORDS = HALF + HALF
ROOTS = ["D2", "D2", "Bb1", "Bb1", "F1", "F1", "C2", "A1"] * 2

MELODY = """
r:4 | r:4 | F5:4 | r:2 E5:2 | r:4 | r:4 | E5:4 | r:4 |
A5:2 E5:1 F5:1 | D5:3 r:1 | D6:2 C6:1 A5:1 | F5:3 r:1 |
C6:1.5 A5:0.5 G5:1 E5:1 | F5:2 A5:2 | G5:2 E5:1 D5:1 | E5:3 r:1
"""

pad = held([c.split("+", 1)[1] for c in CHORDS], 50)
# Harp: up through the chord and back in eighths, the low voice on the beat.
harp = humanize(arpeggio(CHORDS, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, 44, gate=1.6), seed=7)
bass = held([r for r in ROOTS], 58)
melody, length = line(MELODY, velocity=70, accent=4)
assert length == PIECE.beats, length
# A high bell answers each half's last bar.
bells, _ = line("r:28 A6:2 E6:2 r:28 D6:2 A5:2")

PIECE.track(0, 94, pad, volume=86, pan=64, reverb=90)     # Pad 7 (halo)
PIECE.track(1, 46, harp, volume=82, pan=50, reverb=75)    # Orchestral Harp
PIECE.track(2, 35, bass, volume=84, pan=64, reverb=40)    # Fretless Bass
PIECE.track(3, 8, melody, volume=100, pan=78, reverb=80)  # Celesta
PIECE.track(4, 14, bells, volume=60, pan=40, reverb=100)  # Tubular Bells
