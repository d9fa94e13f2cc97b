"""Reads the journals of bench/whole_game_sweep: the runs, deaths, revives, play and game time, and the gold
and gems earned and spent per stage group, from the bot's "autoplay" lines, the runs' "battle_play" events
(their stage) and the bot's "wallet" lines (the saved gold and gems whenever they change)."""
import collections
import json
import os
import sys

GROUPS = ["tutorial"] + [str(g) for g in range(1, 11)] + ["post-game"]


def lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            for raw in f:
                try:
                    yield json.loads(raw)
                except ValueError:
                    pass  # a line cut short by the stop
    except OSError:
        return


class Group:
    def __init__(self):
        self.runs = self.deaths = self.revives = 0
        self.play = 0.0  # seconds in runs
        self.span = 0.0  # game seconds from the last group's end to this one's
        self.gold_in = self.gold_out = self.gems_in = self.gems_out = 0


def read(path):
    """Per group, and the game time of the stage-30 clear and of the post-game run's start."""
    groups = collections.defaultdict(Group)
    current = "tutorial"
    run_start = None
    last_end = 0.0
    group_end = 0.0
    end30 = None
    post_start = None
    gold = gems = None
    tutorial = True  # the intro and training runs, until the tutorial completes
    t = 0.0
    for line in lines(path):
        t = line.get("t", t)
        kind = line.get("kind")
        if kind == "analytics.log_event" and line.get("name") == "tutorial_complete" and tutorial:
            tutorial = False
            groups["tutorial"].span = t
            group_end = t
        elif kind == "analytics.log_event" and line.get("name") == "battle_play":
            level = line.get("parameters", {}).get("level", "")
            if tutorial:
                current = "tutorial"
            elif end30 is not None:
                current = "post-game"
                if post_start is None:
                    post_start = t
            elif level.isdigit():
                current = str(int(level) // 3 + 1)
            else:
                current = "tutorial"
            groups[current].runs += 1
        elif kind == "autoplay":
            event = line.get("event")
            g = groups[current]
            if event == "first_touch":
                run_start = t
            elif event in ("stage_complete", "car_down"):
                if event == "car_down":
                    g.deaths += 1
                last_end = t
            elif event == "revive":
                g.revives += 1
            elif event == "results" and run_start is not None:
                g.play += last_end - run_start
                run_start = None
        elif kind == "analytics.log_event" and line.get("name") == "battle_defeat_boss":
            # A group ends with the clear of its last stage, the boss stage.
            level = line.get("parameters", {}).get("level", "")
            if level.isdigit() and int(level) % 3 == 2 and end30 is None:
                grp = str(int(level) // 3 + 1)
                groups[grp].span = t - group_end
                group_end = t
                if int(level) == 29:
                    end30 = t
        elif kind == "wallet":
            ng, nm = line.get("gold", 0), line.get("gems", 0)
            g = groups[current]
            if gold is not None:
                if ng > gold:
                    g.gold_in += ng - gold
                else:
                    g.gold_out += gold - ng
                if nm > gems:
                    g.gems_in += nm - gems
                else:
                    g.gems_out += gems - nm
            gold, gems = ng, nm
    if run_start is not None:  # the post-game run, left while it runs
        groups[current].play += t - run_start
    return groups, end30, post_start, t


def post_seconds(path):
    _, _, post_start, t = read(path)
    if post_start is not None:
        print(f"{t - post_start:.1f}")


def table(work, seeds):
    per = {}
    rows = []
    for seed in seeds:
        d = os.path.join(work, seed)
        groups, end30, post_start, t = read(os.path.join(d, "j.jsonl"))
        wall, kb = (open(os.path.join(d, "wall")).read().split() + ["0", "0"])[:2]
        errors = open(os.path.join(d, "errors")).read().strip()
        fim = open(os.path.join(d, "fim")).read().strip()
        per[seed] = groups
        deaths = sum(g.deaths for g in groups.values())
        revives = sum(g.revives for g in groups.values())
        runs = sum(g.runs for g in groups.values())
        rows.append((seed, fim, end30, post_start, t, float(wall), int(kb or 0), runs, deaths, revives, errors))
    print("| seed | fim | stage 30 cleared at (game min) | post-game played (game s) | runs | deaths | revives "
          "| wall s | peak MB | log errors |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for seed, fim, end30, post_start, t, wall, kb, runs, deaths, revives, errors in rows:
        e30 = f"{end30 / 60:.0f}" if end30 is not None else "-"
        pg = f"{t - post_start:.0f}" if post_start is not None else "-"
        print(f"| {seed} | {fim} | {e30} | {pg} | {runs} | {deaths} | {revives} | {wall:.0f} | {kb / 1024:.0f} "
              f"| {errors} |")
    print()
    n = len(seeds)

    def mean(f, grp):
        return sum(f(per[s][grp]) for s in seeds) / n

    def span(f, grp):
        vals = [f(per[s][grp]) for s in seeds]
        d = 1 if max(vals) < 10 else 0
        r = 0 if all(float(v).is_integer() for v in vals) else d  # counts range in whole numbers
        return f"{sum(vals) / n:.{d}f} ({min(vals):.{r}f}-{max(vals):.{r}f})" if n > 1 else f"{vals[0]:.{d}f}"

    print(f"Per stage group, mean over {n} seed(s) (range): runs, deaths, revives, minutes of play in runs, "
          "minutes of game time from the last group's boss (or the tutorial's end) to this one's, menus and "
          "empty-tank waits too, "
          "gold and gems earned and spent.")
    print("| group | stages | runs | deaths | revives | play min | game min | gold earned | gold spent "
          "| gems earned | gems spent |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for grp in GROUPS:
        if not any(grp in per[s] for s in seeds):
            continue
        stages = "intro, training" if grp == "tutorial" else "after 30" if grp == "post-game" else \
            f"{3 * int(grp) - 2}-{3 * int(grp)}"
        print(f"| {grp} | {stages} | {span(lambda g: g.runs, grp)} | {span(lambda g: g.deaths, grp)} "
              f"| {span(lambda g: g.revives, grp)} | {span(lambda g: g.play / 60, grp)} "
              f"| {span(lambda g: g.span / 60, grp) if grp != 'post-game' else '-'} "
              f"| {mean(lambda g: g.gold_in, grp):,.0f} | {mean(lambda g: g.gold_out, grp):,.0f} "
              f"| {mean(lambda g: g.gems_in, grp):,.0f} | {mean(lambda g: g.gems_out, grp):,.0f} |")


if __name__ == "__main__":
    if sys.argv[1] == "--post-seconds":
        post_seconds(sys.argv[2])
    else:
        table(sys.argv[2], sys.argv[3:])
