"""The game's sound effects, synthesised from oscillators, filtered noise and envelopes.

Each effect is a function that answers mono samples in [-1, 1] at 44.1 kHz; its noise comes from a
generator seeded with the effect's own number, so a render gives the same sound every time. Loudness
is set afterwards by the render tool, so only the balance within an effect matters here.
"""
import math
import random

RATE = 44100
TAU = 2.0 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix(*layers):
    """Sums the layers, each (offset seconds, samples, gain)."""
    length = max(frames(offset) + len(samples) for offset, samples, _ in layers)
    out = [0.0] * length
    for offset, samples, gain in layers:
        start = frames(offset)
        for i, value in enumerate(samples):
            out[start + i] += value * gain
    return out


def envelope(samples, attack, decay_to_end=True, hold=0.0, curve=4.0):
    """A linear attack, an optional hold, then an exponential-looking fall to silence at the end."""
    n = len(samples)
    a = max(1, frames(attack))
    h = frames(hold)
    out = []
    for i, value in enumerate(samples):
        if i < a:
            gain = i / a
        elif i < a + h or not decay_to_end:
            gain = 1.0
        else:
            t = (i - a - h) / max(1, n - a - h)
            gain = (1.0 - t) ** curve
        out.append(value * gain)
    return out


def tone(frequency, seconds, shape="sine", partials=None, phase=0.0):
    """An oscillator; `frequency` is a number or a function of time (a sweep). `partials` gives
    (multiple, gain) pairs for bell-like tones."""
    n = frames(seconds)
    out = []
    angle = phase
    partials = partials or [(1.0, 1.0)]
    for i in range(n):
        t = i / RATE
        f = frequency(t) if callable(frequency) else frequency
        angle += TAU * f / RATE
        if shape == "sine":
            value = sum(g * math.sin(angle * m) for m, g in partials)
        elif shape == "triangle":
            x = (angle / TAU) % 1.0
            value = 4.0 * abs(x - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(value)
    return out


def bell(frequency, seconds, brightness=1.0):
    """A struck metal tone: inharmonic partials that fade faster the higher they are."""
    partials = [(1.0, 1.0), (2.76, 0.45 * brightness), (5.40, 0.22 * brightness), (8.93, 0.10 * brightness)]
    n = frames(seconds)
    out = [0.0] * n
    for multiple, gain in partials:
        rate = 3.0 + multiple * 1.8
        for i in range(n):
            t = i / RATE
            out[i] += gain * math.sin(TAU * frequency * multiple * t) * math.exp(-rate * t)
    return envelope(out, 0.002, decay_to_end=True, curve=1.0)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` in Hz, a number or a function of the sample's time."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(samples, centre, q):
    """A resonant band-pass (constant peak gain); `centre` in Hz, a number or a function of time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        f = centre(i / RATE) if callable(centre) else centre
        w = TAU * f / RATE
        alpha = math.sin(w) / (2.0 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def echo(samples, delay, feedback, repeats):
    """Fading repeats, for a sense of open space."""
    d = frames(delay)
    out = samples + [0.0] * (d * repeats)
    for r in range(1, repeats + 1):
        gain = feedback ** r
        for i, value in enumerate(samples):
            out[i + d * r] += value * gain
    return out


def exp_sweep(start, end, seconds):
    return lambda t: start * (end / start) ** min(1.0, t / seconds)


# The effects, by the file name they are rendered to.

def construction_build():
    """A building goes up: a soft thud and a clank, then two rising bell notes."""
    thud = envelope(tone(exp_sweep(120, 55, 0.25), 0.3), 0.003, curve=3)
    clank = envelope(bandpass(noise(0.12, 1), 1800, 6.0), 0.001, curve=3)
    chime = mix((0.0, bell(1046.5, 0.7), 0.5), (0.11, bell(1568.0, 0.8), 0.45))
    return echo(mix((0.0, thud, 0.9), (0.02, clank, 0.6), (0.12, chime, 0.55)), 0.14, 0.25, 2)


def construction_demolish():
    """A building comes down: a falling rumble and crumbling rubble."""
    rumble = envelope(lowpass(noise(1.1, 2), exp_sweep(900, 120, 1.0)), 0.01, curve=2)
    drop = envelope(tone(exp_sweep(160, 45, 0.6), 0.7), 0.005, curve=2)
    rng = random.Random(3)
    layers = [(0.0, rumble, 0.9), (0.0, drop, 0.8)]
    for k in range(9):
        grain = envelope(bandpass(noise(0.06, 10 + k), rng.uniform(600, 2400), 4.0), 0.001, curve=3)
        layers.append((0.08 + k * 0.09 + rng.uniform(0, 0.04), grain, 0.5 - k * 0.04))
    return mix(*layers)


def terraformation():
    """The land reshapes: a rising whoosh over a deep swell, with a shimmer at its top."""
    whoosh = envelope(bandpass(noise(1.4, 4), exp_sweep(250, 2600, 1.2), 1.2), 0.5, curve=2)
    swell = envelope(tone(exp_sweep(55, 82, 1.2), 1.4, partials=[(1, 1.0), (2, 0.3)]), 0.4, curve=2)
    shimmer = mix(*[(0.75 + 0.06 * i, bell(1318.5 * (1.5 ** (i % 3)) / (1 + (i // 3)), 0.6, 0.6), 0.22)
                    for i in range(5)])
    return mix((0.0, whoosh, 0.8), (0.0, swell, 0.7), (0.0, shimmer, 1.0))


def terraformation_water():
    """Water fills the land: a soft flow and rising bubbles."""
    flow = envelope(bandpass(noise(1.3, 5), 700, 0.8), 0.25, curve=2)
    rng = random.Random(6)
    layers = [(0.0, flow, 0.7)]
    for k in range(14):
        f0 = rng.uniform(500, 1400)
        length = rng.uniform(0.04, 0.09)
        bubble = envelope(tone(exp_sweep(f0, f0 * 1.8, length), length), 0.004, curve=2)
        layers.append((rng.uniform(0.02, 1.05), bubble, rng.uniform(0.15, 0.3)))
    return mix(*layers)


def landing_loop():
    """A lander's engine, steady enough to repeat: a noise roar with a low hum, 2 seconds that join
    end to start (the noise is made periodic by cross-fading its end over its start)."""
    seconds, fade = 2.0, 0.25
    raw = lowpass(lowpass(noise(seconds + fade, 7), 700), 900)
    n, f = frames(seconds), frames(fade)
    roar = raw[:n]
    for i in range(f):
        w = i / f
        roar[i] = roar[i] * w + raw[n + i] * (1.0 - w)
    hum = tone(55.0, seconds, partials=[(1, 1.0), (2, 0.5), (3, 0.25)])  # 110 whole cycles in 2 s
    return [r * 2.2 + h * 0.25 for r, h in zip(roar, hum)]


def landing_finished():
    """The engine winds down and the lander settles: a falling roar and a clunk of landing legs."""
    roar = envelope(lowpass(noise(1.2, 8), exp_sweep(900, 150, 1.0)), 0.005, curve=1.5)
    whine = envelope(tone(exp_sweep(420, 90, 1.0), 1.1), 0.01, curve=2)
    clunk = envelope(mix((0.0, tone(exp_sweep(140, 60, 0.15), 0.25), 1.0),
                         (0.0, bandpass(noise(0.08, 9), 1200, 5.0), 0.5)), 0.002, curve=3)
    return mix((0.0, [v * 2.0 for v in roar], 0.8), (0.0, whine, 0.3), (0.95, clunk, 0.9), (1.1, clunk, 0.5))


def ui_click():
    """A light, dry tap."""
    tick = envelope(bandpass(noise(0.012, 11), 3500, 3.0), 0.001, curve=2)
    ping = envelope(tone(1900.0, 0.07, partials=[(1, 1.0), (2.02, 0.25)]), 0.0015, curve=4)
    return mix((0.0, tick, 0.25), (0.0, ping, 0.6), (0.0, silence(0.08), 0.0))


def ui_got_resource():
    """A gain: two quick rising notes."""
    return echo(mix((0.0, bell(1318.5, 0.25, 0.5), 0.6), (0.08, bell(1975.5, 0.35, 0.5), 0.6)), 0.09, 0.2, 1)


def ui_lost_resource():
    """A loss: two soft falling notes."""
    low = [v for v in tone(659.25, 0.3, partials=[(1, 1.0), (2, 0.2)])]
    first = envelope(tone(880.0, 0.2, partials=[(1, 1.0), (2, 0.2)]), 0.004, curve=3)
    return mix((0.0, first, 0.5), (0.1, envelope(low, 0.004, curve=3), 0.5))


def building_on():
    """Power up: a quick rising hum and a soft relay click."""
    rise = envelope(tone(exp_sweep(180, 720, 0.22), 0.32, partials=[(1, 1.0), (2, 0.35), (3, 0.15)]), 0.01,
                    hold=0.15, curve=3)
    click = envelope(bandpass(noise(0.01, 12), 2500, 3.0), 0.0005, curve=2)
    return mix((0.0, click, 0.15), (0.0, rise, 0.5))


def building_off():
    """Power down: a falling hum after the relay click."""
    fall = envelope(tone(exp_sweep(720, 140, 0.3), 0.36, partials=[(1, 1.0), (2, 0.35), (3, 0.15)]), 0.005,
                    curve=2.5)
    click = envelope(bandpass(noise(0.01, 13), 2000, 3.0), 0.0005, curve=2)
    return mix((0.0, click, 0.15), (0.0, fall, 0.5))


EFFECTS = {
    "construction_build": construction_build,
    "construction_demolish": construction_demolish,
    "terraformation": terraformation,
    "terraformation_water": terraformation_water,
    "landing_loop": landing_loop,
    "landing_finished": landing_finished,
    "ui_click": ui_click,
    "ui_got_resource": ui_got_resource,
    "ui_lost_resource": ui_lost_resource,
    "building_on": building_on,
    "building_off": building_off,
}
