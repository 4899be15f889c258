"""A small Standard MIDI File (format 1) writer: enough for our scores, nothing more."""
import struct

TICKS_PER_BEAT = 480


def _vlq(value):
    """MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _track_chunk(events):
    """events: (tick, order, bytes); order keeps note-offs before note-ons at the same tick."""
    body = bytearray()
    last = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += _vlq(tick - last) + data
        last = tick
    body += _vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write(path, tempo_bpm, tracks, end_beat):
    """tracks: list of dicts with channel, program, volume, pan, reverb and notes
    [(start_beat, length_beats, key, velocity)]. The file lasts until end_beat, so a renderer keeps
    going through the reverb tail."""
    micros = 60_000_000 // tempo_bpm
    if micros * tempo_bpm != 60_000_000:
        raise ValueError("tempo %d has no whole number of microseconds per beat" % tempo_bpm)
    tick = lambda beat: int(round(beat * TICKS_PER_BEAT))
    conductor = [(0, 0, b"\xff\x51\x03" + micros.to_bytes(3, "big")),
                 (0, 0, b"\xff\x58\x04\x04\x02\x18\x08"),
                 (tick(end_beat), 2, b"\xff\x01\x03end")]
    chunks = [_track_chunk(conductor)]
    for track in tracks:
        ch = track["channel"]
        events = [
            (0, 0, bytes([0xC0 | ch, track.get("program", 0)])),
            (0, 0, bytes([0xB0 | ch, 7, track.get("volume", 100)])),
            (0, 0, bytes([0xB0 | ch, 10, track.get("pan", 64)])),
            (0, 0, bytes([0xB0 | ch, 91, track.get("reverb", 40)])),
            (0, 0, bytes([0xB0 | ch, 93, 0])),  # no chorus: its free-running LFO would break the loop
        ]
        for start, length, key, velocity in track["notes"]:
            if not 0 <= key <= 127 or not 1 <= velocity <= 127:
                raise ValueError("note %r out of range" % ((start, length, key, velocity),))
            events.append((tick(start), 1, bytes([0x90 | ch, key, velocity])))
            events.append((tick(start + length), 0, bytes([0x80 | ch, key, 0])))
        chunks.append(_track_chunk(events))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_BEAT)
    with open(path, "wb") as out:
        out.write(header + b"".join(chunks))
