#!/usr/bin/env python3
"""Synthesises the game's effects, the hoof beats and the crowd of each stadium.

  effects.py CONTENT_DIR WORK_DIR

writes CONTENT_DIR/sound/<effect>.wav (16-bit mono: the button and race effects at 44.1 kHz, the hoof
beats at 22.05 kHz) and WORK_DIR/CrowdLoop_0N.wav (22.05 kHz), which make-effects packs as
CONTENT_DIR/map/stadium_0N/CrowdLoop.ogg. Every noise comes from a seeded generator of this file, so the
same file gives the same sounds. Standard library only.
"""

import array
import math
import os
import sys
import wave

FAST = 44100
SLOW = 22050
TAU = 2.0 * math.pi


class Noise:
    """xorshift32: the same numbers on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967296.0

    def white(self):
        return 2.0 * self.next() - 1.0

    def uniform(self, low, high):
        return low + (high - low) * self.next()


def buffer(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def sample_index(out, k, wrap):
    """Where sample k of a sound lands in `out`: past its end it wraps to the start, or, without `wrap`,
    None (the sound stops there)."""
    if k < len(out):
        return k
    return k % len(out) if wrap else None


def add_tone(out, rate, start, length, freq, amp, decay, attack=0.002, glide=0.0, wrap=False):
    """A sine from `start` s, rising in `attack` s and dying at `decay` (1/s); `glide` moves its
    frequency by that factor over its length. With `wrap` it continues at the buffer's start."""
    n0 = int(start * rate)
    count = int(length * rate)
    phase = 0.0
    for i in range(count):
        t = i / rate
        k = sample_index(out, n0 + i, wrap)
        if k is None:
            break
        f = freq * (1.0 + glide * t / length)
        phase += TAU * f / rate
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out[k] += amp * env * math.sin(phase)


def add_noise(out, rate, start, length, amp, decay, noise, low=0.0, high=0.0, attack=0.001, wrap=False):
    """A burst of noise through a one-pole low pass `low` (0 = none) and high pass `high` (Hz)."""
    n0 = int(start * rate)
    a = math.exp(-TAU * low / rate) if low else 0.0
    b = math.exp(-TAU * high / rate) if high else 0.0
    lp = 0.0
    hp_in = 0.0
    hp = 0.0
    for i in range(int(length * rate)):
        t = i / rate
        k = sample_index(out, n0 + i, wrap)
        if k is None:
            break
        x = noise.white()
        lp = (1.0 - a) * x + a * lp
        y = lp
        if high:
            hp = b * (hp + y - hp_in)
            hp_in = y
            y = hp
        out[k] += amp * min(1.0, t / attack) * math.exp(-decay * t) * y


def resonate(signal, rate, centre, q):
    """A two-pole band pass at `centre` Hz (a number, or a list of one centre per sample)."""
    out = [0.0] * len(signal)
    y1 = y2 = 0.0
    fixed = not isinstance(centre, list)
    r = math.exp(-math.pi * (centre if fixed else 800.0) / q / rate)
    c = 2.0 * r * math.cos(TAU * (centre if fixed else 800.0) / rate)
    for i, x in enumerate(signal):
        if not fixed and i % 64 == 0:
            f = centre[i]
            r = math.exp(-math.pi * f / q / rate)
            c = 2.0 * r * math.cos(TAU * f / rate)
        y = (1.0 - r) * x + c * y1 - r * r * y2
        out[i] = y
        y2, y1 = y1, y
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_out(samples, rate, seconds):
    count = min(len(samples), int(seconds * rate))
    for i in range(count):
        samples[len(samples) - count + i] *= 1.0 - i / count
    return samples


def write_wav(path, samples, rate):
    data = array.array("h", (max(-32767, min(32767, round(s * 32767.0))) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


# Effects of the buttons and the race. Each is short and peaks at about -3 dBFS.

def click():
    """A crisp tap: a tick of noise and a short high knock."""
    out = buffer(0.07, FAST)
    add_noise(out, FAST, 0, 0.006, 0.5, 600, Noise(1), high=2000)
    add_tone(out, FAST, 0, 0.07, 1750, 0.8, 90, attack=0.0005)
    add_tone(out, FAST, 0, 0.05, 3500, 0.25, 160, attack=0.0005)
    return normalise(out, 0.7)


def page_change():
    """A soft swish from low to high, as a page turns."""
    out = buffer(0.32, FAST)
    noise = Noise(2)
    raw = [noise.white() for _ in out]
    centre = [600.0 + 2600.0 * (i / len(out)) ** 1.5 for i in range(len(out))]
    swish = resonate(raw, FAST, centre, 3.0)
    for i, s in enumerate(swish):
        t = i / len(out)
        out[i] = s * math.sin(math.pi * t) ** 2
    add_tone(out, FAST, 0.02, 0.25, 660, 0.004, 14, attack=0.02, glide=0.5)
    return normalise(out, 0.6)


def betting():
    """Two chips set on the table: two short clacks with a bright ring."""
    out = buffer(0.3, FAST)
    for start, pitch in ((0.0, 1.0), (0.075, 1.12)):
        add_noise(out, FAST, start, 0.01, 0.6, 400, Noise(3), high=1500)
        add_tone(out, FAST, start, 0.18, 2450 * pitch, 0.5, 38, attack=0.0005)
        add_tone(out, FAST, start, 0.12, 3720 * pitch, 0.3, 60, attack=0.0005)
        add_tone(out, FAST, start, 0.1, 5230 * pitch, 0.15, 80, attack=0.0005)
    return normalise(out, 0.7)


def bell(out, rate, start, freq, amp, length):
    for ratio, share, decay in ((1.0, 1.0, 6.0), (2.0, 0.35, 9.0), (2.76, 0.25, 12.0), (5.4, 0.1, 20.0)):
        add_tone(out, rate, start, length, freq * ratio, amp * share, decay, attack=0.001)


def reward():
    """A bright rising arpeggio of bells: C, E, G and the octave."""
    out = buffer(0.9, FAST)
    for k, semitone in enumerate((0, 4, 7, 12)):
        bell(out, FAST, k * 0.085, 1046.5 * 2 ** (semitone / 12), 0.4 + 0.1 * k, 0.9 - k * 0.085)
    add_tone(out, FAST, 0.34, 0.55, 2093.0 * 1.5, 0.12, 5, attack=0.05)  # a held shimmer on top
    return fade_out(normalise(out, 0.7), FAST, 0.08)


def gate_open():
    """The starting gate springing open: a latch, a metal clang and a rattle."""
    out = buffer(0.85, FAST)
    add_noise(out, FAST, 0, 0.02, 1.0, 200, Noise(5), high=800)
    for freq, amp, decay in ((196, 0.5, 6), (311, 0.45, 8), (523, 0.35, 10), (787, 0.3, 13), (1247, 0.2, 18),
                             (1873, 0.12, 24)):
        add_tone(out, FAST, 0.004, 0.84, freq, amp, decay, attack=0.001)
    noise = Noise(6)
    for k in range(6):  # the doors rattling on their frames
        add_noise(out, FAST, 0.03 + k * 0.045 + noise.uniform(0, 0.01), 0.015, 0.35 / (1 + k * 0.5), 250, noise,
                  low=4000, high=600)
    return fade_out(normalise(out, 0.7), FAST, 0.1)


def coin():
    """A coin: a short B and a ringing E above it."""
    out = buffer(0.5, FAST)
    for freq, start, length, decay in ((987.8, 0.0, 0.075, 4), (1318.5, 0.075, 0.425, 7)):
        for harmonic, share in ((1, 1.0), (3, 0.22), (5, 0.08)):
            add_tone(out, FAST, start, length, freq * harmonic, 0.5 * share, decay * harmonic ** 0.5, attack=0.001)
    return fade_out(normalise(out, 0.6), FAST, 0.05)


def count_down():
    """The count's beep: a clean A with a touch of its octave."""
    out = buffer(0.24, FAST)
    add_tone(out, FAST, 0, 0.2, 880, 0.7, 3, attack=0.004)
    add_tone(out, FAST, 0, 0.2, 1760, 0.15, 6, attack=0.004)
    for i in range(int(0.03 * FAST)):  # released, not cut
        k = int(0.17 * FAST) + i
        out[k] *= 1.0 - i / (0.03 * FAST)
    for k in range(int(0.2 * FAST), len(out)):
        out[k] = 0.0
    return normalise(out, 0.7)


# Hoof beats (22.05 kHz).

def hoof(out, rate, start, amp, noise, wrap=False):
    """One hoof on turf: a dull low thump and a little kicked-up grit."""
    pitch = noise.uniform(70, 110)
    add_tone(out, rate, start, 0.09, pitch, amp, 45, attack=0.002, glide=-0.4, wrap=wrap)
    add_noise(out, rate, start, 0.05, amp * 0.5, 70, noise, low=900, attack=0.001, wrap=wrap)


# A gallop's four footfalls, as parts of a stride (then the moment of flight).
FOOTFALLS = (0.0, 0.11, 0.24, 0.34)


def horse_gallop():
    """The running field: twelve horses in a 2.4 s loop, each on its own stride and phase; footfalls past
    the end continue at the start, so the loop has no seam."""
    length = 2.4
    out = buffer(length, SLOW)
    noise = Noise(7)
    for horse in range(12):
        strides = (5, 6, 5, 6, 5, 4)[horse % 6]  # whole strides per loop: 0.48, 0.4 or 0.6 s each
        period = length / strides
        phase = noise.uniform(0, period)
        amp = noise.uniform(0.5, 1.0)
        for s in range(strides):
            for f in FOOTFALLS:
                t = (phase + s * period + f * period * noise.uniform(0.9, 1.1)) % length
                hoof(out, SLOW, t, amp * noise.uniform(0.75, 1.0), noise, wrap=True)
    return normalise(out, 0.7)


def hoof_start():
    """The field jumping out of the gate: first strides long and heavy, then quickening to a gallop."""
    out = buffer(1.4, SLOW)
    noise = Noise(8)
    for horse in range(12):
        t = noise.uniform(0.0, 0.12)
        amp = noise.uniform(0.6, 1.0)
        period = noise.uniform(0.62, 0.7)
        while t < 1.35:
            for f in FOOTFALLS:
                if t + f * period < 1.3:
                    hoof(out, SLOW, t + f * period, amp * noise.uniform(0.8, 1.1), noise)
            t += period
            period = max(0.42, period * 0.88)
    return fade_out(normalise(out, 0.7), SLOW, 0.1)


# Crowds (22.05 kHz): a murmur of many voices, cheers, whistles and claps, one character per stadium.

CROWD_SECONDS = 24.0
CROWD_FADE = 0.5


def murmur(count, rng, brightness):
    """`count` talking voices: noise through a formant that moves with each syllable, each voice swelling
    and pausing on its own. Made CROWD_FADE longer than the loop for the seam's cross-fade."""
    total = int((CROWD_SECONDS + CROWD_FADE) * SLOW)
    out = [0.0] * total
    for _ in range(count):
        source = [rng.white() for _ in range(total)]
        centre = [0.0] * total
        envelope = [0.0] * total
        i = 0
        while i < total:
            syllable = int(rng.uniform(0.12, 0.3) * SLOW)
            f = rng.uniform(350, 900) * brightness
            level = rng.uniform(0.3, 1.0) if rng.next() > 0.15 else 0.0  # now and then a pause
            for k in range(i, min(total, i + syllable)):
                centre[k] = f
                x = (k - i) / syllable
                envelope[k] = level * math.sin(math.pi * x)
            i += syllable
        voice = resonate(source, SLOW, centre, 5.0)
        gain = rng.uniform(0.5, 1.0)
        for k in range(total):
            out[k] += voice[k] * envelope[k] * gain
    return out


def crowd(seed, voices, brightness, cheers, whistles, claps):
    rng = Noise(seed)
    bed = murmur(voices, rng, brightness)
    # A distant rumble under the voices.
    rumble = [0.0] * len(bed)
    add_noise(rumble, SLOW, 0, len(bed) / SLOW, 1.0, 0.0, rng, low=300, attack=0.001)
    for k in range(len(bed)):
        bed[k] += 0.25 * rumble[k]
    # The loop's end runs on into its start: the start fades in while what follows the end fades out,
    # with equal power, as both are noise.
    loop = int(CROWD_SECONDS * SLOW)
    fade = int(CROWD_FADE * SLOW)
    out = bed[:loop]
    for i in range(fade):
        angle = 0.5 * math.pi * i / fade
        out[i] = bed[loop + i] * math.cos(angle) + bed[i] * math.sin(angle)
    out = normalise(out, 0.35)
    # Events continue past the end at the start.
    for _ in range(cheers):
        start = rng.uniform(0, CROWD_SECONDS)
        swell = [0.0] * int(2.5 * SLOW)
        add_noise(swell, SLOW, 0, 2.5, 1.0, 1.6, rng, low=3500, high=400, attack=0.35)
        voiced = resonate(swell, SLOW, rng.uniform(700, 1200) * brightness, 1.2)
        voiced = normalise(voiced, rng.uniform(0.2, 0.35))
        n0 = int(start * SLOW)
        for i, s in enumerate(voiced):
            out[(n0 + i) % loop] += s
    for _ in range(whistles):
        start = rng.uniform(0, CROWD_SECONDS)
        add_tone(out, SLOW, start, rng.uniform(0.25, 0.6), rng.uniform(1900, 2800), rng.uniform(0.04, 0.08), 1.5,
                 attack=0.03, glide=rng.uniform(-0.15, 0.2), wrap=True)
    for _ in range(claps):
        start = rng.uniform(0, CROWD_SECONDS)
        for k in range(int(rng.uniform(6, 16))):
            add_noise(out, SLOW, start + k * rng.uniform(0.08, 0.14), 0.02, rng.uniform(0.05, 0.12), 250, rng,
                      low=5000, high=900, wrap=True)
    return normalise(out, 0.7)


STADIUMS = (
    # seed, voices, brightness, cheers, whistles, claps
    (101, 14, 1.0, 6, 4, 5),   # a large, deep crowd
    (202, 10, 1.15, 4, 9, 8),  # a livelier one with whistles and clapping
    (303, 12, 0.9, 8, 3, 4),   # a roaring one
)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    content, work = sys.argv[1], sys.argv[2]
    sound = os.path.join(content, "sound")
    for name, make in (("Click", click), ("PageChange", page_change), ("Betting", betting), ("Reward", reward),
                       ("GateOpen", gate_open), ("Coin", coin), ("CountDown", count_down)):
        write_wav(os.path.join(sound, name + ".wav"), make(), FAST)
    write_wav(os.path.join(sound, "HorseGallop.wav"), horse_gallop(), SLOW)
    write_wav(os.path.join(sound, "HoofStart.wav"), hoof_start(), SLOW)
    for number, settings in enumerate(STADIUMS, start=1):
        write_wav(os.path.join(work, f"CrowdLoop_{number:02d}.wav"), crowd(*settings), SLOW)


if __name__ == "__main__":
    main()
