# The checks every baked sound must pass before it ships: present, within its length budget,
# audible but never clipping, and for the tunes an exact loop length with no click at the seam.
from dataclasses import dataclass
import math

import audio

SILENT_DB = -45.0          # loudest 50 ms quieter than this means the sound is effectively silent
PEAK_LIMIT_DB = -0.5       # decoded peaks above this mean the sound would clip
SEAM_FACTOR = 3.0          # a seam step this many times the steps around it is an audible click
SEAM_FLOOR = 0.01          # steps below 1 % of full scale cannot be heard as a click


@dataclass
class Verdict:
    name: str
    problems: list

    def ok(self):
        return not self.problems


def judge(name, stats, budget_seconds, loop_samples=None, seam=None):
    """Every problem with one decoded sound, as readable lines (an empty list when it is fine)."""
    problems = []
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
    return Verdict(name, problems)


def check_file(name, path, budget_seconds, loop_samples=None, work=None):
    """Decodes one baked file and judges it; a missing or unreadable file is a problem, not a crash."""
    if not path.is_file():
        return Verdict(name, [f"is missing ({path})"])
    try:
        stats = audio.stats(path)
        seam = None
        if loop_samples is not None:
            decoded = work / f"{name}-decoded.wav"
            audio.run("sox", path, "-b", "16", decoded)
            seam = audio.seam_jump(*audio.read_samples(decoded))
    except (audio.ToolError, ValueError, OSError) as e:
        return Verdict(name, [f"cannot be read: {e}"])
    return judge(name, stats, budget_seconds, loop_samples, seam)


def total_bytes(paths):
    return sum(p.stat().st_size for p in paths if p.is_file())


def describe(name, stats):
    peak = "-inf" if stats.peak_db == -math.inf else f"{stats.peak_db:.1f}"
    return (f"{name:10s} {stats.seconds:6.2f} s  peak {peak:>6s} dBFS  RMS {stats.rms_db:6.1f} dBFS  "
            f"loudest 50 ms {stats.loudest_rms_db:6.1f} dBFS")
