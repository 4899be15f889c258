#!/usr/bin/env python3
"""Renders the game's music and sound effects from their sources into content/audio.

Usage: render_audio.py [--only NAME ...] [--out-dir content/audio] [--work-dir DIR] [--check]
                       [--spectrograms DIR]

Music: each piece in music/ is written as a MIDI file by our own writer (smf.py), rendered by
fluidsynth with the FluidR3 General MIDI sound font (no chorus, whose free-running modulation
would not repeat), and made loopable: the reverb and release tail that rings past the loop's end is
added back onto its start, which is exactly what playing it in a loop sounds like, so the last
sample runs on into the first without a seam. Effects are synthesised by effects.py. Every sound is
brought to its loudness target with sox (effects by their loudest 50 ms, music by its average, a
several dB lower) and encoded to Ogg Vorbis with oggenc. --check measures the committed files with sox
and reports the levels and the loop seams; --spectrograms writes a spectrogram of each file and of
each music loop's seam (its last and first two seconds side by side) for looking at.

Needs python3, fluidsynth, fluid-soundfont-gm, sox and vorbis-tools (scripts/setup installs them).
"""
import argparse
import array
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import smf  # noqa: E402
from music import mars, menu, moon  # noqa: E402

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
PIECES = [menu.PIECE, moon.PIECE, mars.PIECE]
TAIL_SECONDS = 8.0
# Loudness targets in dBFS: effects by their loudest 400 ms (sox_loudness), music by its whole-file RMS.
LOUDNESS_WINDOW = 0.4
LOUDNESS_HOP = 0.05
EFFECT_LOUDNESS = -16.0
MUSIC_RMS = -24.0
PEAK_LIMIT = -1.0
TOOLS = ["fluidsynth", "sox", "oggenc"]


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox_stats(path):
    """sox's stats of the whole file (all channels together): name -> value in dB or seconds."""
    result = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True)
    stats = {}
    for text in result.stderr.splitlines():
        match = re.match(r"^(RMS lev dB|RMS Pk dB|Pk lev dB|Length s)\s+(-?[\d.]+|-inf)", text)
        if match:
            stats[match.group(1)] = float(match.group(2)) if match.group(2) != "-inf" else float("-inf")
    return stats


def sox_loudness(path):
    """The loudest 400 ms of the file (its whole length when shorter), as sox measures RMS in dBFS:
    how loud a sound comes across, whatever its length, where the mean of a short effect would count
    its fading tail and sox's own windowed peak is unreliable on files of a few windows."""
    length = sox_stats(path)["Length s"]
    if length <= LOUDNESS_WINDOW:
        return sox_stats(path)["RMS lev dB"]
    loudest = float("-inf")
    hop = max(LOUDNESS_HOP, length / 100.0)  # a long track needs no finer look
    start = 0.0
    while start + LOUDNESS_WINDOW <= length + 1e-9:
        result = subprocess.run(["sox", path, "-n", "trim", "%.3f" % start, "%.3f" % LOUDNESS_WINDOW, "stats"],
                                check=True, capture_output=True, text=True)
        match = re.search(r"^RMS lev dB\s+(-?[\d.]+)", result.stderr, re.M)
        if match:
            loudest = max(loudest, float(match.group(1)))
        start += hop
    return loudest


def read_wav(path):
    """Samples as floats in [-1, 1], interleaved, and the channel count."""
    with wave.open(path, "rb") as source:
        if source.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit samples" % path)
        channels = source.getnchannels()
        data = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return [s / 32768.0 for s in data], channels


def write_wav(path, samples, channels, peak=0.5):
    """16-bit WAV of the samples scaled so their peak is `peak` (headroom for the level step)."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak * 32767.0 / top
    data = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def level(source, target, measure, out):
    """Applies the gain that brings `measure` (a function of the file) to `target`, no more than keeps
    the peak at PEAK_LIMIT."""
    gain = min(target - measure(source), PEAK_LIMIT - sox_stats(source)["Pk lev dB"])
    run("sox", "-R", source, out, "gain", "%.2f" % gain)  # -R: the dither repeats from run to run


def encode(source, out, quality):
    # A fixed stream serial keeps the output the same from run to run.
    serial = zlib.crc32(os.path.basename(out).encode()) & 0x7FFFFFFF
    os.makedirs(os.path.dirname(out), exist_ok=True)
    run("oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", out, source)


def loop_samples(piece):
    seconds = piece.beats * 60.0 / piece.tempo
    frames = seconds * RATE
    if abs(frames - round(frames)) > 1e-6:
        raise ValueError("%s: the loop is not a whole number of samples long" % piece.name)
    return int(round(frames))


def render_piece(piece, work, out_dir):
    midi = os.path.join(work, piece.name + ".mid")
    tail_beats = TAIL_SECONDS * piece.tempo / 60.0
    smf.write(midi, piece.tempo, piece.tracks, piece.beats + tail_beats)
    rendered = os.path.join(work, piece.name + "-rendered.wav")
    run("fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.5", "-r", str(RATE), "-O", "s16",
        "-T", "wav", "-F", rendered, SOUND_FONT, midi)
    samples, channels = read_wav(rendered)
    frames = loop_samples(piece)
    length = frames * channels
    if len(samples) < length:
        raise ValueError("%s: fluidsynth gave %d samples, the loop needs %d" % (piece.name, len(samples), length))
    looped = samples[:length]
    # What rings on past the end sounds over the start when the track repeats.
    for i, value in enumerate(samples[length:2 * length]):
        looped[i] += value
    wrapped = os.path.join(work, piece.name + "-loop.wav")
    write_wav(wrapped, looped, channels)
    leveled = os.path.join(work, piece.name + "-level.wav")
    level(wrapped, MUSIC_RMS, lambda path: sox_stats(path)["RMS lev dB"], leveled)
    encode(leveled, os.path.join(out_dir, "music", piece.name + ".ogg"), 4)


def render_effect(name, work, out_dir):
    raw = os.path.join(work, name + "-raw.wav")
    write_wav(raw, effects.EFFECTS[name](), 1)
    leveled = os.path.join(work, name + "-level.wav")
    level(raw, EFFECT_LOUDNESS, sox_loudness, leveled)
    encode(leveled, os.path.join(out_dir, "sfx", name + ".ogg"), 5)


def seam(path, work):
    """How far the loop jumps from its last sample to its first, against how far neighbouring samples
    move within the file (the 99.9th percentile of the steps), per channel."""
    decoded = os.path.join(work, "seam-" + os.path.basename(path) + ".wav")
    run("sox", path, "-b", "16", decoded)
    samples, channels = read_wav(decoded)
    report = []
    for c in range(channels):
        channel = samples[c::channels]
        steps = sorted(abs(channel[i + 1] - channel[i]) for i in range(0, len(channel) - 1, 7))
        typical = steps[int(len(steps) * 0.999)]
        jump = abs(channel[0] - channel[-1])
        report.append((channel[-1], channel[0], jump, typical))
    return report


def check(out_dir, work, spectrograms):
    print("%-34s %8s %10s %10s %10s" % ("file", "seconds", "loudest", "RMS lev", "Pk lev"))
    for folder in ("sfx", "music"):
        for name in sorted(os.listdir(os.path.join(out_dir, folder))):
            path = os.path.join(out_dir, folder, name)
            stats = sox_stats(path)
            print("%-34s %8.2f %10.1f %10.1f %10.1f" % (folder + "/" + name, stats["Length s"], sox_loudness(path),
                                                        stats["RMS lev dB"], stats["Pk lev dB"]))
            if spectrograms:
                os.makedirs(spectrograms, exist_ok=True)
                run("sox", path, "-n", "remix", "-", "spectrogram", "-t", folder + "/" + name,
                    "-o", os.path.join(spectrograms, name.replace(".ogg", ".png")))
    for piece in PIECES:
        path = os.path.join(out_dir, "music", piece.name + ".ogg")
        for c, (last, first, jump, typical) in enumerate(seam(path, work)):
            print("seam %-10s channel %d: last %+.4f first %+.4f jump %.4f (99.9%% of steps within %.4f)"
                  % (piece.name, c, last, first, jump, typical))
        if spectrograms:
            # The last two seconds, then the first two: the seam sits in the middle of the picture.
            joined = os.path.join(work, piece.name + "-seam.wav")
            length = sox_stats(path)["Length s"]
            tail = os.path.join(work, piece.name + "-tail.wav")
            head = os.path.join(work, piece.name + "-head.wav")
            run("sox", path, tail, "trim", "%.6f" % (length - 2.0))
            run("sox", path, head, "trim", "0", "2")
            run("sox", tail, head, joined)
            run("sox", joined, "-n", "remix", "-", "spectrogram", "-t", piece.name + " seam (middle)",
                "-x", "1200", "-o", os.path.join(spectrograms, piece.name + "-seam.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--only", nargs="*", help="names of the pieces or effects to render")
    parser.add_argument("--out-dir", default=os.path.join(HERE, "..", "..", "content", "audio"))
    parser.add_argument("--work-dir", help="keep the intermediate MIDI and WAV files here")
    parser.add_argument("--check", action="store_true", help="only measure the files in --out-dir")
    parser.add_argument("--spectrograms", help="with --check: write spectrogram PNGs here")
    args = parser.parse_args()

    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing or not os.path.exists(SOUND_FONT):
        sys.exit("render_audio.py: missing %s; run scripts/setup" % ", ".join(missing or [SOUND_FONT]))
    work = args.work_dir or tempfile.mkdtemp(prefix="colony-audio-")
    os.makedirs(work, exist_ok=True)
    out_dir = os.path.abspath(args.out_dir)
    try:
        if args.check:
            check(out_dir, work, args.spectrograms)
            return
        names = set(args.only or [])
        known = {p.name for p in PIECES} | set(effects.EFFECTS)
        if names - known:
            sys.exit("render_audio.py: unknown names: %s" % ", ".join(sorted(names - known)))
        for piece in PIECES:
            if not names or piece.name in names:
                print("music", piece.name)
                render_piece(piece, work, out_dir)
        for name in effects.EFFECTS:
            if not names or name in names:
                print("effect", name)
                render_effect(name, work, out_dir)
    except subprocess.CalledProcessError as error:
        sys.exit("render_audio.py: %s failed: %s" % (error.cmd[0], error.stderr.decode(errors="replace")))
    finally:
        if not args.work_dir:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
