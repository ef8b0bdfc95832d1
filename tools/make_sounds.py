#!/usr/bin/env python3
"""Makes the game's sound effects into assets/audio/ as small WAV files.

    python3 tools/make_sounds.py

Every sound is built from a few plain parts: sine and square oscillators, white noise from a
fixed seed, one-pole low-pass and resonant band-pass filters, and envelopes. Running the script
again writes the same bytes. Mono, 16 bits, 22050 samples a second.

pick.wav       picking a mushroom: a soft rising double pluck
jump.wav       the player's jump: a short breathy whoosh going up
land.wav       landing: a low thud with a crunch of grass
swing.wav      the sabre's swing: a swept whoosh
spark.wav      the sparks weapon: electric crackle
hit.wav        a hit landing: a punchy thump
explosion.wav  dynamite: a crack and a long rumble
fireball.wav   a fireball: a roaring burst
motor.wav      the boat's motor: a chugging loop (exactly 1 s, loops without a seam)
waves.wav      waves washing on the shore
bird.wav       a bird's chirps
magic.wav      the magic pick: a rising shimmer of bells
beep.wav       a key of the code lock
lock-open.wav  the lock's right code: two rising tones
lock-wrong.wav the lock's wrong code: a low buzz
voice-fisherman.wav, voice-keeper.wav, voice-traveller.wav
               a speaker's babble under the dialogue lines, low, middle and high
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "audio")
TAU = 2 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def noise(n, seed):
    r = random.Random(seed)
    return [r.uniform(-1, 1) for _ in range(n)]


def sine(freq, n, phase=0.0):
    """`freq` is a number or a function of time in seconds."""
    out, p = [], phase
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        p += TAU * f / RATE
        out.append(math.sin(p))
    return out


def square(freq, n, softness=0.3):
    return [math.tanh(s / softness) for s in sine(freq, n)]


def lowpass(x, cutoff):
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def bandpass(x, centre, q):
    """A resonant band-pass (the usual two-pole biquad); `centre` may change over time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        f = centre(i / RATE) if callable(centre) else centre
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def envelope(n, attack, decay, curve=4.0):
    """Rises over `attack` seconds, then falls away exponentially over `decay`."""
    a = max(1, samples(attack))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = (i - a) / max(1, samples(decay))
            out.append(math.exp(-curve * t))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def gain(x, g):
    return [v * g for v in x]


def fade_ends(x, seconds=0.004):
    n = min(len(x) // 2, samples(seconds))
    x = list(x)
    for i in range(n):
        x[i] *= i / n
        x[-1 - i] *= i / n
    return x


def save(name, x, peak=0.8, fade=True):
    if fade:
        x = fade_ends(x)
    top = max(1e-9, max(abs(v) for v in x))
    scale = peak / top
    data = b"".join(struct.pack("<h", int(round(max(-1, min(1, v * scale)) * 32767))) for v in x)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def pluck(freq, seconds, seed):
    n = samples(seconds)
    body = mix(sine(freq, n), gain(sine(freq * 2.01, n), 0.35), gain(sine(freq * 3.02, n), 0.1))
    click = gain(lowpass(noise(n, seed), 3000), 0.3)
    return mul(mix(body, mul(click, envelope(n, 0.001, 0.01))), envelope(n, 0.002, seconds * 0.5))


def pick():
    a, b = pluck(660, 0.12, 1), pluck(990, 0.16, 2)
    gap = [0.0] * samples(0.05)
    save("pick.wav", mix(a, gap + b), peak=0.6)


def jump():
    n = samples(0.3)
    air = bandpass(noise(n, 3), lambda t: 500 + 2500 * t / 0.3, 1.2)
    hup = gain(sine(lambda t: 180 + 120 * t / 0.3, n), 0.4)
    save("jump.wav", mul(mix(air, mul(hup, envelope(n, 0.005, 0.08))), envelope(n, 0.03, 0.2)),
         peak=0.55)


def land():
    n = samples(0.28)
    thud = mul(sine(lambda t: 95 - 45 * t / 0.28, n), envelope(n, 0.002, 0.12))
    crunch = mul(bandpass(noise(n, 4), 1800, 0.8), envelope(n, 0.001, 0.06))
    save("land.wav", mix(thud, gain(crunch, 0.5)), peak=0.7)


def swing():
    n = samples(0.38)
    sweep = bandpass(noise(n, 5), lambda t: 300 + 3500 * math.sin(math.pi * t / 0.38) ** 2, 4)
    bell = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    save("swing.wav", mul(sweep, bell), peak=0.6)


def spark():
    n = samples(0.45)
    r = random.Random(6)
    crackle = [0.0] * n
    for _ in range(60):
        at = r.randrange(n - 200)
        for i in range(r.randint(20, 160)):
            crackle[at + i] += r.uniform(-1, 1) * math.exp(-i / 40)
    buzz = gain(square(lambda t: 2200 + 300 * math.sin(TAU * 17 * t), n), 0.25)
    body = mix(bandpass(crackle, 3500, 0.7), mul(buzz, envelope(n, 0.005, 0.15)))
    save("spark.wav", mul(body, envelope(n, 0.002, 0.35, curve=3)), peak=0.6)


def hit():
    n = samples(0.26)
    punch = mul(sine(lambda t: 150 - 70 * t / 0.26, n), envelope(n, 0.001, 0.09))
    smack = mul(lowpass(noise(n, 7), 2500), envelope(n, 0.0005, 0.03))
    save("hit.wav", [math.tanh(2.5 * v) for v in mix(punch, gain(smack, 0.8))], peak=0.75)


def explosion():
    n = samples(1.6)
    crack = mul(noise(n, 8), envelope(n, 0.001, 0.05))
    rumble = mul(lowpass(lowpass(noise(n, 9), lambda t: 900 * math.exp(-2.2 * t) + 60), 400),
                 envelope(n, 0.004, 1.4, curve=3))
    boom = mul(sine(lambda t: 60 - 25 * t / 1.6, n), envelope(n, 0.003, 0.6))
    save("explosion.wav", [math.tanh(1.8 * v) for v in mix(gain(crack, 0.6), gain(rumble, 4),
                                                                 gain(boom, 0.8))], peak=0.85)


def fireball():
    n = samples(0.9)
    roar = lowpass(noise(n, 10), lambda t: 400 + 1800 * math.sin(math.pi * t / 0.9))
    flicker = [1 + 0.35 * math.sin(TAU * 23 * i / RATE) for i in range(n)]
    swell = [math.sin(math.pi * i / n) ** 0.7 for i in range(n)]
    save("fireball.wav", mul(mul(roar, flicker), swell), peak=0.7)


def motor():
    # 38 pulses a second for exactly one second, so the loop has no seam.
    n = RATE
    pulses = [0.0] * n
    period = RATE / 38
    for k in range(38):
        at = int(k * period)
        for i in range(int(period)):
            if at + i < n:
                pulses[at + i] += math.exp(-i / (period * 0.25)) * (1 if i < period / 2 else -0.4)
    body = lowpass(pulses, 700)
    whine = gain(sine(38 * 6, n), 0.08)
    rattle = gain(bandpass(noise(n, 11), 1200, 1.5), 0.12)
    save("motor.wav", mix(body, whine, rattle), peak=0.5, fade=False)


def waves():
    n = samples(2.6)
    wash = lowpass(bandpass(noise(n, 12), 700, 0.5), lambda t: 600 + 1400 * math.sin(math.pi * t / 2.6))
    swell = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    save("waves.wav", mul(wash, swell), peak=0.5)


def bird():
    parts = []
    r = random.Random(13)
    for k in range(3):
        length = r.uniform(0.08, 0.13)
        n = samples(length)
        top = r.uniform(3200, 4200)
        chirp = sine(lambda t, top=top, length=length: top - 1300 * (t / length) ** 0.5 +
                     300 * math.sin(TAU * 60 * t), n)
        parts.append(mul(chirp, envelope(n, 0.01, length * 0.6)))
        parts.append([0.0] * samples(r.uniform(0.07, 0.14)))
    save("bird.wav", [v for p in parts for v in p], peak=0.45)


def bell(freq, seconds):
    n = samples(seconds)
    tone = mix(sine(freq, n), gain(sine(freq * 2.76, n), 0.4), gain(sine(freq * 5.4, n), 0.15))
    return mul(tone, envelope(n, 0.002, seconds * 0.45))


def magic():
    notes = [784, 988, 1175, 1568, 1976]
    out = [0.0] * samples(1.4)
    for k, f in enumerate(notes):
        b = bell(f, 0.8)
        at = samples(0.09 * k)
        for i, v in enumerate(b):
            if at + i < len(out):
                out[at + i] += v * (0.6 + 0.1 * k)
    shimmer = mul(bandpass(noise(len(out), 14), 6000, 2), envelope(len(out), 0.3, 0.9))
    save("magic.wav", mix(out, gain(shimmer, 0.4)), peak=0.6)


def beep(name, tones, seconds, shape=square):
    out = []
    for f in tones:
        n = samples(seconds)
        out += mul(shape(f, n), envelope(n, 0.003, seconds, curve=2))
        out += [0.0] * samples(0.03)
    save(name, out, peak=0.45)


def voice(name, pitch, seed, syllables=7):
    """Babble: a buzzing glottal tone through two moving formants, in syllables."""
    r = random.Random(seed)
    vowels = [(700, 1200), (400, 2000), (300, 850), (500, 1500), (600, 1000)]
    out = []
    for _ in range(syllables):
        length = r.uniform(0.09, 0.16)
        n = samples(length)
        f0 = pitch * r.uniform(0.9, 1.15)
        buzz = square(lambda t, f0=f0, length=length: f0 * (1 + 0.08 * (0.5 - t / length)), n, 0.6)
        f1, f2 = r.choice(vowels)
        formed = mix(bandpass(buzz, f1, 5), gain(bandpass(buzz, f2, 7), 0.6))
        out += mul(formed, envelope(n, 0.015, length * 0.7, curve=2.5))
        out += [0.0] * samples(r.uniform(0.02, 0.06))
    save(name, out, peak=0.6)


def main():
    os.makedirs(OUT, exist_ok=True)
    pick(); jump(); land(); swing(); spark(); hit(); explosion(); fireball(); motor(); waves()
    bird(); magic()
    beep("beep.wav", [1320], 0.07)
    beep("lock-open.wav", [880, 1320], 0.12, shape=sine)
    beep("lock-wrong.wav", [180], 0.35)
    voice("voice-fisherman.wav", 95, 21)
    voice("voice-keeper.wav", 150, 22)
    voice("voice-traveller.wav", 230, 23)


if __name__ == "__main__":
    main()
