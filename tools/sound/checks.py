# The checks every baked sound must pass before it ships: present, within its length budget,
# audible but never clipping, no short click far over its level, most of its energy where a phone speaker plays
# it, and for the tunes an exact loop length with no click at the seam.
from dataclasses import dataclass
import math

import audio

SILENT_DB = -45.0          # loudest 50 ms quieter than this means the sound is effectively silent
PEAK_LIMIT_DB = -0.5       # decoded peaks above this mean the sound would clip
CLICK_EXCESS_DB = 3.0      # an effect's loudest 10 ms may stand this much over its level, no more
SEAM_FACTOR = 3.0          # a seam step this many times the steps around it is an audible click
SEAM_FLOOR = 0.01          # steps below 1 % of full scale cannot be heard as a click
PHONE_SPEAKER_HZ = 400     # a phone's small speaker plays little below this
PHONE_SHARE_MIN = 0.5      # the share of a sound's energy that must lie above it


@dataclass
class Verdict:
    name: str
    problems: list
    phone_share: float = None   # share of the energy above PHONE_SPEAKER_HZ, when measured

    def ok(self):
        return not self.problems


def judge(name, stats, budget_seconds, loop_samples=None, seam=None, phone_share=None, loudness=None):
    """Every problem with one decoded sound, as readable lines (an empty list when it is fine); loudness is
    the level an effect is baked to, which its short clicks must not stand far over."""
    problems = []
    if loudness is not None and stats.loudest_click_db is not None and stats.loudest_click_db > loudness + CLICK_EXCESS_DB:
        problems.append(f"has a short click at {stats.loudest_click_db:.1f} dBFS (loudest 10 ms), over its level "
                        f"{loudness:.1f} by more than {CLICK_EXCESS_DB:.0f} dB")
    if phone_share is not None and phone_share < PHONE_SHARE_MIN:
        problems.append(f"has only {phone_share:.0%} of its energy above {PHONE_SPEAKER_HZ} Hz, where a phone speaker "
                        f"plays it (at least {PHONE_SHARE_MIN:.0%})")
    if stats.seconds > budget_seconds:
        problems.append(f"lasts {stats.seconds:.2f} s, over its {budget_seconds:.2f} s budget")
    if stats.loudest_rms_db < SILENT_DB:
        problems.append(f"is silent (loudest {stats.loudest_rms_db} dBFS)")
    if stats.peak_db > PEAK_LIMIT_DB:
        problems.append(f"peaks at {stats.peak_db} dBFS and would clip")
    if loop_samples is not None and stats.samples != loop_samples:
        problems.append(f"has {stats.samples} samples, not the loop length {loop_samples}")
    if seam is not None:
        jump, typical = seam
        if jump > max(SEAM_FACTOR * typical, SEAM_FLOOR):
            problems.append(f"clicks at the loop seam (step {jump:.4f}, around it {typical:.4f})")
    return Verdict(name, problems, phone_share)


def check_file(name, path, budget_seconds, loop_samples=None, work=None, loudness=None):
    """Decodes one baked file and judges it; a missing or unreadable file is a problem, not a crash."""
    if not path.is_file():
        return Verdict(name, [f"is missing ({path})"])
    try:
        stats = audio.stats(path)
        phone_share = audio.energy_share_above(path, PHONE_SPEAKER_HZ)
        seam = None
        if loop_samples is not None:
            decoded = work / f"{name}-decoded.wav"
            audio.run("sox", path, "-b", "16", decoded)
            seam = audio.seam_jump(*audio.read_samples(decoded))
    except (audio.ToolError, ValueError, OSError) as e:
        return Verdict(name, [f"cannot be read: {e}"])
    return judge(name, stats, budget_seconds, loop_samples, seam, phone_share, loudness)


def total_bytes(paths):
    return sum(p.stat().st_size for p in paths if p.is_file())


def describe(name, stats, phone_share):
    peak = "-inf" if stats.peak_db == -math.inf else f"{stats.peak_db:.1f}"
    return (f"{name:10s} {stats.seconds:6.2f} s  peak {peak:>6s} dBFS  RMS {stats.rms_db:6.1f} dBFS  "
            f"loudest 50 ms {stats.loudest_rms_db:6.1f} dBFS  10 ms {stats.loudest_click_db:6.1f} dBFS  above {PHONE_SPEAKER_HZ} Hz {phone_share:4.0%}")
