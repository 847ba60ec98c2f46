#!/usr/bin/env python3
"""Idle CPU of each screen of the client beside its floor.

Starts our game server (port chosen by the system, its own database and mail
outbox), then the client (idle_cpu_client) against it, and walks the client
through its screens. On each screen, once it has settled, the client's CPU
time is read over a fixed window; then the client is paused (SIGSTOP) and a
floor scene (idle_cpu_floor: a plain window of the same size with only the
decorations that screen must keep moving) is measured over the same window;
client and floor alternate, several times. Both count the frames they put
on screen over the same window. One row per screen, medians of the readings:
client % and floor % (of one core) with their ratio, and the CPU milliseconds
per frame of each with their ratio, beside each one's frames per second. The
per-frame ratio is the one to judge: on a software renderer the CPU follows
the frame rate, which swings from run to run, while the cost of a frame is
what the screen draws.

    xvfb-run -a -s "-screen 0 1280x900x24" tools/idle_cpu/measure.py [build-dir]
        [--window 5] [--settle 2] [--repeats 3] [--only welcome,mainMenu]

With --plain PROGRAM (the application itself, or an older build of it) no
tour is made: the program is measured on the screen it lands on after its
splash (the welcome screen), beside the starry floor at --size.

With --shots DIR the client saves each screen it reaches as DIR/<screen>.png
(with --repeats 0, only the pictures are taken, nothing is measured).

With --bound each screen also gets a third reading: its floor plus one flat
opaque rectangle covering the share of the window the screen draws on beyond
what the floor draws (pixels neither black nor the sky, from a grab of each).
One flat fill is about the cheapest way to put something on that many pixels
with a renderer that shades every drawn pixel again on each frame of the
stars; its ratio to the floor says how far the screen's drawing, rather than
what it shows, is what costs.
"""
import argparse
import os
import quopri
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# What each screen must keep moving, as the floor draws it.
FLOORS = {
    "welcome": ["stars"],
    "register": ["stars"],
    "signIn": ["stars"],
    "guest": ["stars"],
    "guestAvatarPopup": ["stars"],
    "mainMenu": ["stars", "suits"],
    # The menu's suits hold still while its avatar popup is open.
    "avatarPopup": ["stars", "bannerButton"],
    "bannerList": ["stars"],
    "statistics": ["stars"],
    "settings": ["stars"],
    "rules": ["stars"],
    "friends": ["stars"],
    # A plain dark screen: nothing on it moves.
    "privateGame": [],
    "lobbyRoom": ["stars"],
    "loading": ["loading"],
    # Once the turn gauge has run out, nothing on the waiting table moves.
    "table": [],
}

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line, counted from 1.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def ask(process, command):
    """Sends a command line to the program and returns the words of its
    answer, the line starting with the command's name."""
    process.stdin.write(command + "\n")
    process.stdin.flush()
    while True:
        line = process.stdout.readline()
        if not line:
            raise RuntimeError("the measured program stopped")
        if line.startswith(command + " "):
            return line.split()[1:]


def drawn_share(process):
    """Share of the program's window drawn on beyond the sky."""
    return float(ask(process, "drawn")[0])


def frames_swapped(process):
    """Frames the program has swapped so far (it answers a line "frames"), or
    None for a program that does not count them."""
    if process.stdin is None or process.stdout is None:
        return None
    return int(ask(process, "frames")[0])


class Reading:
    """CPU and frames of one program over one window of seconds."""

    def __init__(self, process, seconds):
        start_frames = frames_swapped(process)
        start_cpu, start = cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        cpu = cpu_seconds(process.pid) - start_cpu
        elapsed = time.monotonic() - start
        end_frames = frames_swapped(process)
        self.percent = 100.0 * cpu / elapsed
        frames = None if start_frames is None else end_frames - start_frames
        self.fps = None if frames is None else frames / elapsed
        # A screen that draws nothing has no cost per frame.
        self.ms_per_frame = 1000.0 * cpu / frames if frames else None

    def __repr__(self):
        per_frame = "-" if self.ms_per_frame is None else f"{self.ms_per_frame:.2f} ms/frame"
        fps = "-" if self.fps is None else f"{self.fps:.1f} fps"
        return f"{self.percent:.1f} % {per_frame} {fps}"


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Server:
    def __init__(self, build, workdir):
        settings = os.path.join(workdir, "server.ini")
        self.outbox = os.path.join(workdir, "outbox")
        with open(settings, "w") as f:
            f.write("[accounts]\n"
                    "database/driver=sqlite\n"
                    f"database/path={os.path.join(workdir, 'accounts.sqlite')}\n"
                    "mail/backend=outbox\n"
                    f"mail/outbox={self.outbox}\n"
                    "hashing/opsLimit=1\n"
                    "hashing/memLimitBytes=8192\n")
        exe = os.path.join(build, "server", "gameserver", "coinche-server")
        # The player's turn never times out: the table waits for the move.
        self.process = subprocess.Popen(
            [exe, "--port", "0", "--pace", "1", "--turn-timeout", "3600", "--settings", settings],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.url = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and self.url is None:
            line = self.process.stdout.readline()
            if not line:
                break
            match = re.search(r"ws://[^:]+:(\d+)", line)
            if match:
                self.url = f"ws://127.0.0.1:{match.group(1)}"
        if self.url is None:
            raise RuntimeError("the game server did not say where it listens")
        # Its further output is read away so that it never blocks on a pipe.
        self.drain = subprocess.Popen(["cat"], stdin=self.process.stdout, stdout=subprocess.DEVNULL)

    def code_for(self, email, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for name in sorted(os.listdir(self.outbox)) if os.path.isdir(self.outbox) else []:
                with open(os.path.join(self.outbox, name), "rb") as f:
                    raw = f.read()
                head, _, body = raw.partition(b"\r\n\r\n")
                if email.lower().encode() not in head.lower():
                    continue
                match = re.search(rb"code[^:]*: (\d{6})", quopri.decodestring(body))
                if match:
                    return match.group(1).decode()
            time.sleep(0.2)
        return ""

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.drain.wait(10)


class Client:
    def __init__(self, build, server, workdir, plain=None, plain_size="", shots=""):
        env = dict(os.environ,
                   COINCHE_SERVER_URL=server.url,
                   XDG_CONFIG_HOME=os.path.join(workdir, "config"),
                   # Never the credential store of whoever measures.
                   DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/coinche-idle-bus")
        exe = plain or os.path.join(build, "tools", "idle_cpu", "idle_cpu_client")
        self.server = server
        self.plain = plain
        self.plain_size = plain_size
        self.plain_done = False
        arguments = [exe, "--no-autologin"] + (["--shots", shots] if shots and not plain else [])
        self.process = subprocess.Popen(arguments, env=env, text=True,
                                        stdin=subprocess.DEVNULL if plain else subprocess.PIPE,
                                        stdout=subprocess.DEVNULL if plain else subprocess.PIPE)

    def next(self):
        if self.plain:
            if self.plain_done:
                return ["end"]
            self.plain_done = True
            # The splash hands over to the sign-in view at 3.5 s.
            time.sleep(6)
            self.focus_plain_window()
            return ["at", "welcome", self.plain_size]
        self.process.stdin.write("next\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the client stopped")
            line = line.strip()
            if line.startswith("code? "):
                code = self.server.code_for(line[6:])
                self.process.stdin.write(f"code {code}\n")
                self.process.stdin.flush()
            elif line.startswith(("at ", "skip ", "end", "fail")):
                return line.split()

    def focus_plain_window(self):
        """The views keep still while the application is in the background,
        and a display without a window manager focuses no window: the plain
        program's window is given the focus, as the tour's client does itself."""
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)],
                                   timeout=10, check=True, capture_output=True, text=True)
            for window in found.stdout.split():
                subprocess.run(["xdotool", "windowfocus", window], timeout=10, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except (OSError, subprocess.SubprocessError):
            print("  could not focus the plain program's window (xdotool): it may measure as inactive",
                  file=sys.stderr)

    def pause(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def resume(self):
        os.kill(self.process.pid, signal.SIGCONT)

    def stop(self):
        self.resume()
        if self.plain:
            self.process.terminate()
            self.process.wait(10)
            return
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
            self.process.wait(10)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


# The floor's scene graph: Qt's default, or its software renderer (--software-floor).
FLOOR_ENV = {}


def start_floor(build, size, decorations):
    exe = os.path.join(build, "tools", "idle_cpu", "idle_cpu_floor")
    floor = subprocess.Popen([exe, "--size", size, "--decorations", ",".join(decorations)],
                             env=dict(os.environ, **FLOOR_ENV),
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    if floor.stdout.readline().strip() != "ready":
        stop_floor(floor)
        raise RuntimeError("the floor scene did not start")
    return floor


def stop_floor(floor):
    floor.terminate()
    floor.wait(10)


def measure_floor(build, size, decorations, window, settle):
    floor = start_floor(build, size, decorations)
    try:
        time.sleep(settle)
        return Reading(floor, window)
    finally:
        stop_floor(floor)


def floor_drawn_share(build, size, decorations, settle):
    floor = start_floor(build, size, decorations)
    try:
        time.sleep(settle)
        return drawn_share(floor)
    finally:
        stop_floor(floor)


def median_of(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def ratio_of(client, floor, least):
    return f"{client / floor:6.2f}" if client is not None and floor is not None and floor >= least else "   n/a"


def figure(value, width, digits=1):
    return f"{value:{width}.{digits}f}" if value is not None else f"{'-':>{width}s}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--window", type=float, default=5.0, help="seconds of each reading")
    parser.add_argument("--settle", type=float, default=2.0, help="seconds before each reading")
    parser.add_argument("--repeats", type=int, default=3, help="readings of client and floor, alternated")
    parser.add_argument("--only", default="", help="comma-separated screens to measure (others are passed)")
    parser.add_argument("--plain", default="", help="program measured on its landing screen, without a tour")
    parser.add_argument("--size", default="1088x675", help="floor size with --plain")
    parser.add_argument("--shots", default="", help="folder where the client saves each screen as a picture")
    parser.add_argument("--bound", action="store_true",
                        help="also measure the floor plus a flat fill of what the screen draws beyond it")
    parser.add_argument("--software-floor", action="store_true",
                        help="draw the floor with Qt Quick's software renderer instead of Qt's default")
    args = parser.parse_args()
    if args.software_floor:
        FLOOR_ENV["QT_QUICK_BACKEND"] = "software"
    only = set(filter(None, args.only.split(",")))

    print(f"load average before: {load_average()}  ({os.cpu_count()} cores)"
          f"  floor drawn by {'the software renderer' if args.software_floor else 'the default renderer'}")
    rows = []
    with tempfile.TemporaryDirectory(prefix="idle-cpu-") as workdir:
        server = Server(args.build, workdir)
        client = Client(args.build, server, workdir, args.plain or None, args.size,
                        os.path.abspath(args.shots) if args.shots else "")
        try:
            while True:
                answer = client.next()
                if answer[0] == "fail":
                    print("the client failed: " + " ".join(answer[1:]), file=sys.stderr)
                    break
                if answer[0] == "end":
                    break
                screen = answer[1]
                if answer[0] == "skip":
                    rows.append((screen, None, None, "not reached: " + " ".join(answer[2:]), None))
                    print(f"  {screen}: not reached ({' '.join(answer[2:])})", file=sys.stderr)
                    continue
                if only and screen not in only:
                    continue
                size = answer[2]
                decorations = FLOORS.get(screen, ["stars"])
                if args.repeats <= 0:
                    continue
                bound = None
                if args.bound:
                    time.sleep(args.settle)
                    drawn = drawn_share(client.process)
                    client.pause()
                    try:
                        beyond = max(0.0, drawn - floor_drawn_share(args.build, size, decorations, args.settle))
                    finally:
                        client.resume()
                    bound = {"share": beyond, "decorations": decorations + [f"fill:{beyond:.4f}"], "readings": []}
                def floor_while_paused(floor_decorations):
                    # The client is paused for one floor reading at a time: a client stopped
                    # much longer is taken for gone by the server, and a bot takes its seat.
                    client.pause()
                    try:
                        return measure_floor(args.build, size, floor_decorations, args.window, args.settle)
                    finally:
                        client.resume()

                client_readings, floor_readings = [], []
                for _ in range(args.repeats):
                    time.sleep(args.settle)
                    client_readings.append(Reading(client.process, args.window))
                    floor_readings.append(floor_while_paused(decorations))
                    if bound:
                        time.sleep(args.settle)
                        bound["readings"].append(floor_while_paused(bound["decorations"]))
                rows.append((screen, client_readings, floor_readings, "", bound))
                print(f"  {screen} {size}: client {client_readings} floor {floor_readings}"
                      + (f" bound ({bound['share']:.1%} drawn) {bound['readings']}" if bound else ""), file=sys.stderr)
        finally:
            client.stop()
            server.stop()

    bound_heading = f" {'drawn':>6s} {'bound ms/f':>10s} {'ratio':>6s}" if args.bound else ""
    print(f"{'screen':18s} {'client %':>8s} {'floor %':>8s} {'ratio':>6s} "
          f"{'client ms/f':>11s} {'floor ms/f':>10s} {'ratio':>6s} {'fps c/f':>11s}{bound_heading}"
          "  floor decorations / note")
    for screen, client_readings, floor_readings, note, bound in rows:
        if client_readings is None:
            missing = f" {'-':>6s} {'-':>10s} {'-':>6s}" if args.bound else ""
            print(f"{screen:18s} {'-':>8s} {'-':>8s} {'-':>6s} {'-':>11s} {'-':>10s} {'-':>6s} {'-':>11s}{missing}"
                  f"  {note}")
            continue
        c = statistics.median(r.percent for r in client_readings)
        f = statistics.median(r.percent for r in floor_readings)
        c_ms = median_of(r.ms_per_frame for r in client_readings)
        f_ms = median_of(r.ms_per_frame for r in floor_readings)
        c_fps = median_of(r.fps for r in client_readings)
        f_fps = median_of(r.fps for r in floor_readings)
        fps = f"{figure(c_fps, 5)}/{figure(f_fps, 5)}"
        bound_figures = ""
        if bound:
            b_ms = median_of(r.ms_per_frame for r in bound["readings"])
            bound_figures = f" {bound['share']:6.1%} {figure(b_ms, 10, 2)} {ratio_of(b_ms, f_ms, 0.0)}"
        elif args.bound:
            bound_figures = f" {'-':>6s} {'-':>10s} {'-':>6s}"
        decorations = "+".join(FLOORS.get(screen, ["stars"])) or "still"
        print(f"{screen:18s} {c:8.1f} {f:8.1f} {ratio_of(c, f, 1.0)} "
              f"{figure(c_ms, 11, 2)} {figure(f_ms, 10, 2)} {ratio_of(c_ms, f_ms, 0.0)} {fps:>11s}{bound_figures}"
              f"  {decorations}{'; ' + note if note else ''}")
    print(f"load average after: {load_average()}  (medians of {args.repeats} readings of {args.window:g} s)")


if __name__ == "__main__":
    main()
