#!/usr/bin/env python3
# Renders the game's sound clips from the text sources under assets/Audio/src/: effects from parameter
# files (*.sfx.json: layered tones with envelope, waveform, pitch slide, vibrato and noise) and music
# from note text (*.notes), both through the small synthesiser below. Writes assets/Audio/<name>.wav
# (16-bit mono PCM) and the clip's length into assets/Audio/<name>.json, and the list of every clip
# into assets/Audio/clips.json, which the game preloads at start-up.
"""Usage: python3 tools/gen-sound.py [--check] [repo-root]
   --check: write nothing; exit 1 when a generated file is missing or differs."""

import json
import math
import os
import re
import struct
import sys

RATE = 22050
TWO_PI = 2.0 * math.pi
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


# ---- oscillators -------------------------------------------------------------------------------

class Noise:
    """White noise from a fixed linear congruential generator, so every render is the same."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


TABLE_SIZE = 4096


def wave_table(wave):
    """One cycle of a periodic wave, sampled TABLE_SIZE times."""
    table = []
    for i in range(TABLE_SIZE):
        phase = i / TABLE_SIZE
        if wave == "sine":
            v = math.sin(TWO_PI * phase)
        elif wave == "square":
            v = 1.0 if phase < 0.5 else -1.0
        elif wave == "pulse":
            v = 1.0 if phase < 0.25 else -1.0
        elif wave == "triangle":
            v = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        elif wave == "saw":
            v = 2.0 * phase - 1.0
        elif wave == "bell":  # a sine with a soft, inharmonic partial (its own cycle is not periodic,
            # so the partial is rounded to a whole number of turns per table cycle)
            v = 0.75 * math.sin(TWO_PI * phase) + 0.25 * math.sin(TWO_PI * phase * 3.0)
        else:
            raise ValueError(f"unknown wave {wave!r}")
        table.append(v)
    return table


TABLES = {}


def table_of(wave):
    if wave not in TABLES:
        TABLES[wave] = wave_table(wave)
    return TABLES[wave]


def levels(count, dur, attack, release, sustain, vol):
    """The tone's loudness per sample: a linear attack, then either flat (sustained notes and engine
    hums) or an exponential fall to a twentieth at the end, and a linear release over the last
    `release` seconds so every tone ends exactly at zero."""
    out = [0.0] * count
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    fall = 1.0 if sustain else math.exp(-3.0 / max(count - a, 1))
    level = vol
    for i in range(count):
        if i < a:
            v = vol * i / a
        else:
            v = level
            level *= fall
        left = count - i
        if left < r:
            v *= left / r
        out[i] = v
    return out


def render_tone(out, start, tone, loop):
    """Adds one tone (a layer of an effect or one note of music) into `out` from sample `start`.
    Samples past the end wrap to the start when the clip loops."""
    dur = tone["dur"]
    count = int(dur * RATE)
    f0 = tone.get("freq", 440.0)
    f1 = tone.get("slide", f0)
    vib_rate, vib_depth = tone.get("vibrato", [0.0, 0.0])
    trem_rate, trem_depth = tone.get("tremolo", [0.0, 0.0])
    wave = tone.get("wave", "sine")
    env = levels(count, dur, tone.get("attack", 0.005), tone.get("release", 0.01),
                 tone.get("sustain", False), tone.get("vol", 0.5))
    if trem_depth:
        for i in range(count):
            env[i] *= 1.0 - trem_depth * (0.5 + 0.5 * math.sin(TWO_PI * trem_rate * i / RATE))
    values = noise_values(count, tone) if wave == "noise" else tone_values(count, wave, f0, f1, vib_rate, vib_depth)
    size = len(out)
    for i in range(count):
        index = start + i
        if index >= size:
            if not loop:
                break
            index %= size
        out[index] += values[i] * env[i]


def tone_values(count, wave, f0, f1, vib_rate, vib_depth):
    table = table_of(wave)
    mask = TABLE_SIZE - 1
    values = [0.0] * count
    phase = 0.0
    ratio = (f1 / f0) ** (1.0 / max(count, 1)) if f0 > 0 and f1 > 0 else 1.0
    step = f0 * TABLE_SIZE / RATE
    for i in range(count):
        values[i] = table[int(phase) & mask]
        inc = step
        if vib_depth:
            inc *= 1.0 + vib_depth * math.sin(TWO_PI * vib_rate * i / RATE)
        phase += inc
        step *= ratio
    return values


def noise_values(count, tone):
    noise = Noise(tone.get("seed", 1))
    lowpass = tone.get("lowpass", 0.0)
    alpha = 1.0 - math.exp(-TWO_PI * lowpass / RATE) if lowpass > 0 else 1.0
    values = [0.0] * count
    filtered = 0.0
    for i in range(count):
        filtered += alpha * (noise.next() - filtered)
        values[i] = filtered
    return values


def finish(samples):
    """Soft-limits to 16-bit PCM bytes; a clip never clips hard."""
    data = bytearray()
    for s in samples:
        v = math.tanh(s)
        data += struct.pack("<h", int(round(v * 32000.0)))
    return bytes(data)


def wav_bytes(pcm):
    header = b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    return header + fmt + b"data" + struct.pack("<I", len(pcm)) + pcm


# ---- effects -----------------------------------------------------------------------------------

def render_effect(params):
    length = params["length"]
    loop = params.get("loop", False)
    out = [0.0] * int(round(length * RATE))
    for layer in params["layers"]:
        repeat = layer.get("repeat", 1)
        every = layer.get("every", 0.0)
        for n in range(repeat):
            tone = dict(layer)
            step = layer.get("step", 1.0)  # each repeat's pitch factor
            tone["freq"] = layer.get("freq", 440.0) * step ** n
            if "slide" in layer:
                tone["slide"] = layer["slide"] * step ** n
            tone["seed"] = layer.get("seed", 1) + n
            start = int(round((layer.get("at", 0.0) + n * every) * RATE))
            render_tone(out, start, tone, loop)
    return out


# ---- music -------------------------------------------------------------------------------------

def note_freq(name):
    """'C4', 'F#5', 'Bb3' -> Hz (A4 = 440)."""
    letter, rest = name[0].upper(), name[1:]
    semis = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def expand(tokens):
    """Expands repeat groups: '[ a b ]x3' -> a b a b a b."""
    out, stack = [], [[]]
    for tok in tokens:
        if tok == "[":
            stack.append([])
        elif tok.startswith("]"):
            times = int(tok[2:]) if tok.startswith("]x") else 1
            group = stack.pop()
            stack[-1].extend(group * times)
        else:
            stack[-1].append(tok)
    if len(stack) != 1:
        raise ValueError("unbalanced [ ] in note text")
    return stack[0]


DRUMS = {
    "k": {"wave": "sine", "freq": 150.0, "slide": 45.0, "dur": 0.18, "vol": 0.9, "attack": 0.001},
    "s": {"wave": "noise", "dur": 0.14, "vol": 0.45, "attack": 0.001, "lowpass": 5000.0},
    "h": {"wave": "noise", "dur": 0.04, "vol": 0.18, "attack": 0.001},
}


def parse_music(text):
    """Note text: 'tempo N', 'length BEATS', 'voice NAME WAVE VOL [key=value...]', and lines
    'NAME: tokens' (continued on the lines below) where a token is NOTE/BEATS (several notes joined by '+' sound together), 'r/BEATS'
    a rest, or for a voice of wave 'drums' k, s, h (kick, snare, hat) or '.' with /BEATS."""
    tempo, length, voices, parts, current = 120.0, None, {}, {}, None
    for raw in text.splitlines():
        line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()  # F#5 is a note, " # x" a comment
        if not line:
            continue
        if line.startswith("tempo "):
            tempo = float(line.split()[1])
        elif line.startswith("length "):
            length = float(line.split()[1])
        elif line.startswith("voice "):
            words = line.split()
            opts = {"wave": words[2], "vol": float(words[3])}
            for kv in words[4:]:
                k, v = kv.split("=")
                opts[k] = [float(x) for x in v.split(",")] if "," in v else float(v)
            voices[words[1]] = opts
            parts[words[1]] = []
        else:
            name, colon, rest = line.partition(":")
            if colon and name.strip() in parts:
                current = name.strip()
            else:  # a line without a voice name goes on with the voice above
                rest = line
            parts[current].extend(rest.split())
    if length is None:
        raise ValueError("note text needs 'length BEATS'")
    return tempo, length, voices, parts


def render_music(text):
    tempo, length, voices, parts = parse_music(text)
    beat = 60.0 / tempo
    out = [0.0] * int(round(length * beat * RATE))
    for name, voice in voices.items():
        at = 0.0
        for tok in expand(parts[name]):
            what, _, beats = tok.partition("/")
            beats = float(beats) if beats else 1.0
            if what not in ("r", "."):
                for note in what.split("+"):
                    tone = dict(DRUMS[note]) if voice["wave"] == "drums" else music_tone(voice, note, beats * beat)
                    if voice["wave"] == "drums":
                        tone["vol"] *= voice["vol"]
                        tone["seed"] = int(at * 1000) + 7
                    render_tone(out, int(round(at * RATE)), tone, True)
            at += beats * beat
        if abs(at - length * beat) > 1e-6:
            raise ValueError(f"voice {name} lasts {at / beat} beats, not {length}")
    return out


def music_tone(voice, note, seconds):
    tone = {k: v for k, v in voice.items() if k not in ("gate",)}
    tone["freq"] = note_freq(note)
    tone["dur"] = seconds * voice.get("gate", 0.9)
    return tone


# ---- the clips ---------------------------------------------------------------------------------

def render_all(root):
    src = os.path.join(root, "assets", "Audio", "src")
    clips = {}
    for file in sorted(os.listdir(src)):
        path = os.path.join(src, file)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if file.endswith(".sfx.json"):
            clips[file[: -len(".sfx.json")]] = render_effect(json.loads(text))
        elif file.endswith(".notes"):
            clips[file[: -len(".notes")]] = render_music(text)
    return clips


def outputs(root):
    files = {}
    audio = os.path.join(root, "assets", "Audio")
    clips = render_all(root)
    for name, samples in clips.items():
        files[os.path.join(audio, name + ".wav")] = wav_bytes(finish(samples))
        seconds = round(len(samples) / RATE, 6)
        files[os.path.join(audio, name + ".json")] = (json.dumps({"length": seconds}) + "\n").encode()
    listing = {"clips": sorted(clips)}
    files[os.path.join(audio, "clips.json")] = (json.dumps(listing, indent=1) + "\n").encode()
    return files


def same_sound(a, b):
    """Two WAV files of the same samples give or take 2 steps: floating-point libraries may round a
    last digit differently on another machine, which no ear hears."""
    if len(a) != len(b) or a[:44] != b[:44] or not a.startswith(b"RIFF"):
        return False
    n = (len(a) - 44) // 2
    sa = struct.unpack(f"<{n}h", a[44:44 + 2 * n])
    sb = struct.unpack(f"<{n}h", b[44:44 + 2 * n])
    return all(abs(x - y) <= 2 for x, y in zip(sa, sb))


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    stale = []
    for path, data in outputs(root).items():
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data or (check and old is not None and same_sound(old, data)):
            continue
        stale.append(os.path.relpath(path, root))
        if not check:
            with open(path, "wb") as f:
                f.write(data)
    if check and stale:
        print("sound files out of date (run tools/gen-sound.py):", *stale, sep="\n  ")
        return 1
    if not check:
        print(f"wrote {len(stale)} file(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
