#!/usr/bin/env python3
"""Cuts one seamless loop out of a rendering that plays a piece three times over.

  loop_cut.py RENDER.wav OUT.wav BPM BEATS

The loop is the second pass, samples [L, 2L): it begins with the reverb and release of the first pass,
as a repeat does. Its first CROSSFADE samples fade from what follows the second pass (samples 2L on)
into the pass's own start, so the last sample of the loop runs on into its first without a step. The
loop is then scaled to a peak of PEAK. 16-bit WAV in and out; standard library only.
"""

import array
import sys
import wave

CROSSFADE = 4096
PEAK = 0.89


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, target, bpm, beats = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
    with wave.open(source, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        if width != 2:
            sys.exit("loop_cut: 16-bit input expected")
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        samples.byteswap()
    frames = round(beats * 60.0 / bpm * rate)
    if len(samples) < (2 * frames + CROSSFADE) * channels:
        sys.exit("loop_cut: the rendering is shorter than two passes")
    start, after = frames * channels, 2 * frames * channels
    loop = [float(s) for s in samples[start:after]]
    for i in range(CROSSFADE * channels):
        k = (i // channels) / CROSSFADE
        loop[i] = samples[after + i] * (1.0 - k) + loop[i] * k
    scale = PEAK * 32767.0 / max(1.0, max(abs(s) for s in loop))
    out = array.array("h", (max(-32768, min(32767, round(s * scale))) for s in loop))
    if sys.byteorder != "little":
        out.byteswap()
    with wave.open(target, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(out.tobytes())


if __name__ == "__main__":
    main()
