# Thin wrappers over the Debian sound tools the bake uses: fluidsynth, espeak-ng, festival, sox and oggenc.
# Also the measurements (peak, RMS, length, seam jump, share of energy a phone speaker plays) that keep every
# sound gentle, audible and every tune seamless.
from dataclasses import dataclass
import array
import math
import re
import subprocess
import wave

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


class ToolError(RuntimeError):
    pass


def run(*cmd):
    """Runs one tool; a failure raises with the tool's own message so the bake log says what broke."""
    try:
        done = subprocess.run([str(c) for c in cmd], capture_output=True, text=True)
    except FileNotFoundError:
        raise ToolError(f"{cmd[0]} is not installed (see tools/sound/debian-packages.txt)") from None
    if done.returncode != 0:
        raise ToolError(f"{cmd[0]} failed ({done.returncode}): {done.stderr.strip()[-400:]}")
    return done.stdout + done.stderr


def sox(inputs, output, *effects, mix=False):
    """sox over one or more inputs; with mix=True the inputs are summed at full level instead of joined."""
    args = ["sox", "--no-dither"] + (["-m"] if mix else [])
    for path in inputs:
        args += (["-v", "1"] if mix else []) + [path]
    run(*args, output, *effects)


def synth(output, *effects):
    """A mono sound made by sox from nothing: effects should start with sox's synth effect."""
    run("sox", "--no-dither", "-n", "-r", RATE, "-c", "1", "-b", "16", output, *effects)


def render_midi(midi_path, wav_path, gain=0.5):
    """Renders a MIDI file with the MIT-licensed FluidR3 General MIDI soundfont at 44.1 kHz stereo."""
    run("fluidsynth", "-q", "-n", "-i", "-r", RATE, "-g", gain, "-F", wav_path, SOUNDFONT, midi_path)


def speak(text, wav_path, voice, pitch=60, speed=150):
    """Speaks text to a WAV file with espeak-ng."""
    run("espeak-ng", "-w", wav_path, "-v", voice, "-p", pitch, "-s", speed, text)


def speak_festival(text, wav_path, voice):
    """Speaks text to a WAV file with one of festival's voices (its Scheme name, without "voice_")."""
    text_path = wav_path.with_suffix(".txt")
    text_path.write_text(text, encoding="utf-8")
    run("text2wave", "-eval", f"(voice_{voice})", "-o", wav_path, text_path)


def encode_ogg(wav_path, ogg_path, quality):
    run("oggenc", "-Q", "-q", quality, "-o", ogg_path, wav_path)


def fold_tail(rendered, frames, work):
    """Cuts a sound at `frames` and mixes what rang on past the cut back onto its start, so that played in a
    loop the notes and reverb of the end carry on into the start as they would into a next round."""
    head, tail, looped = work / "head.wav", work / "tail.wav", work / "looped.wav"
    sox([rendered], head, "trim", "0", f"{frames}s")
    sox([rendered], tail, "trim", f"{frames}s", f"{frames}s")
    sox([head, tail], looped, mix=True)
    return looped


@dataclass
class Stats:
    peak_db: float
    rms_db: float
    loudest_rms_db: float
    seconds: float
    samples: int
    loudest_click_db: float = None   # loudest 10 ms: a short click that the 50 ms window averages away


def _stat(text, label):
    found = re.search(rf"^{re.escape(label)}\s+(\S+)", text, re.MULTILINE)
    if not found:
        raise ToolError(f"sox stats printed no '{label}'")
    value = found.group(1)
    return -math.inf if value == "-inf" else float(value)


def stats(path):
    """Peak, RMS, loudest 50 ms and loudest 10 ms RMS in dBFS (all channels together), and the length of a sound file."""
    text = run("sox", path, "-n", "remix", "-", "stats")
    short = run("sox", path, "-n", "remix", "-", "stats", "-w", "0.01")
    samples = int(run("soxi", "-s", path).strip())
    rate = int(run("soxi", "-r", path).strip())
    return Stats(_stat(text, "Pk lev dB"), _stat(text, "RMS lev dB"), _stat(text, "RMS Pk dB"),
                 samples / rate, samples, _stat(short, "RMS Pk dB"))


def energy_share_above(path, hertz):
    """The share (0..1) of a sound's energy above `hertz`: the RMS after a steep high-pass (sox's sinc FIR,
    about 0.1 Hz per tap of transition) against the RMS of the whole, all channels mixed."""
    whole = _stat(run("sox", path, "-n", "remix", "-", "stats"), "RMS lev dB")
    high = _stat(run("sox", path, "-n", "remix", "-", "sinc", str(hertz), "stats"), "RMS lev dB")
    if whole == -math.inf:
        return 0.0
    return 10 ** ((high - whole) / 10) if high != -math.inf else 0.0


def level_gain_db(measured, target_db, measured_peak_db, peak_ceiling_db):
    """The gain that brings a loudness measure to target_db without pushing the peak over the ceiling."""
    if measured == -math.inf:
        return 0.0
    return min(target_db - measured, peak_ceiling_db - measured_peak_db)


def read_samples(wav_path):
    """The samples of a 16-bit WAV as floats in -1..1, channels interleaved, and the channel count."""
    with wave.open(str(wav_path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ToolError(f"{wav_path}: expected 16-bit samples")
        data = array.array("h", w.readframes(w.getnframes()))
        return [s / 32768.0 for s in data], w.getnchannels()


def seam_jump(samples, channels, window=441):
    """How much louder the step from the last frame back to the first is than the steps around it.

    Returns (jump, typical): the largest per-channel step across the seam and the mean step within
    `window` frames either side of it. A click shows as a jump many times the typical step."""
    frames = len(samples) // channels
    if frames < 2 * window:
        raise ValueError("sound too short to judge its loop seam")
    jump, steps = 0.0, []
    for c in range(channels):
        ch = samples[c::channels]
        jump = max(jump, abs(ch[0] - ch[-1]))
        around = ch[-window:] + ch[:window]
        steps += [abs(b - a) for a, b in zip(around, around[1:])]
    return jump, sum(steps) / len(steps)
