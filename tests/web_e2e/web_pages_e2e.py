#!/usr/bin/env python3
"""The tally pages in a real browser, against the real server (run by web_pages_e2e.sh, inside a
private network namespace, in a throw-away home whose settings follow a TSL 5.0 mixer on UDP
port 18902, display 0/1 followed by CAM1).

    web_pages_e2e.py --server BIN --sim BIN --work DIR --artifacts DIR

It starts the server and the simulated lights, and checks in chromium that the overview shows
every light with a hostile nickname as plain text, that the page of CAM1 takes the preview and
the live colour as the mixer cuts (and prints how soon), that the page shows the lost server and
comes back with it, and leaves screenshots of both pages, phone-sized and desktop-sized.
"""
import argparse
import asyncio
import json
import os
import signal
import sys
import time

import websockets

from cdp import DESKTOP, PHONE, Browser, CdpError

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "mixers"))
import tsl_mixer  # noqa: E402  (beside the other mixers' scripts)

DATA_PORT = 5123
WEB_PORT = 5124
MIXER = "127.0.0.1:18902"
HOSTILE_ID = "XSS"
HOSTILE_NICKNAME = "<img src=x onerror=alert(1)>"
LIGHT = "CAM1"
LOST_GREY = "rgb(128, 128, 128)"
# What the brief of the pages asks of a change: on screen within 100 ms of leaving the server.
PUSH_BOUND_MS = 100.0


class Failure(Exception):
    pass


def rgb(colour):
    """'#rrggbb' as getComputedStyle writes it."""
    value = int(colour.lstrip("#"), 16)
    return f"rgb({value >> 16}, {value >> 8 & 0xFF}, {value & 0xFF})"


async def wait_until(check, timeout, what):
    deadline = time.monotonic() + timeout
    while not await check():
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {timeout} s")
        await asyncio.sleep(0.1)


async def listening(port):
    try:
        _, writer = await asyncio.open_connection("127.0.0.1", port)
    except OSError:
        return False
    writer.close()
    return True


class Processes:
    """The server and the lights, each logging into the work folder."""

    def __init__(self, args):
        self.args = args
        self.server = None
        self.lights = []

    def _start(self, command, log_name):
        log = open(os.path.join(self.args.work, log_name), "ab")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        asan = environment.get("ASAN_OPTIONS")
        environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        return asyncio.create_subprocess_exec(*command, stdout=log, stderr=log,
                                              stdin=asyncio.subprocess.DEVNULL, env=environment)

    async def start_server(self):
        self.server = await self._start([self.args.server], "server.log")
        # The data host listens once the server's first reboot is over (about 12 s); the web
        # host starts with it.
        await wait_until(lambda: listening(DATA_PORT), 60, "the server listening for lights")
        await wait_until(lambda: listening(WEB_PORT), 20, "the server listening for pages")

    async def start_lights(self):
        sim = self.args.sim
        self.lights = [
            await self._start([sim, "--host", "127.0.0.1", "--id", "CAM", "--count", "4"],
                              "lights.log"),
            await self._start([sim, "--host", "127.0.0.1", "--id", HOSTILE_ID, "--rename",
                               HOSTILE_NICKNAME], "hostile.log"),
        ]

    async def stop(self, process):
        if process is None or process.returncode is not None:
            return
        process.send_signal(signal.SIGTERM)
        try:
            await asyncio.wait_for(process.wait(), 30)
        except asyncio.TimeoutError:
            process.kill()
            await process.wait()

    async def stop_all(self):
        for light in self.lights:
            await self.stop(light)
        self.lights = []
        await self.stop(self.server)

    def lights_log(self):
        with open(os.path.join(self.args.work, "lights.log"), errors="replace") as log:
            return log.read().splitlines()


async def snapshot():
    """The lights the server gives a page, by id, as its first message says."""
    async with websockets.connect(f"ws://127.0.0.1:{WEB_PORT}/ws", max_size=1 << 20,
                                  open_timeout=10) as page:
        message = json.loads(await asyncio.wait_for(page.recv(), 10))
    if message.get("type") != "snapshot":
        raise Failure(f"the first message was no snapshot: {message}")
    return {light["id"]: light for light in message["lights"]}


async def every_light_active():
    lights = await snapshot()
    return (all(f"CAM{n}" in lights for n in range(1, 5)) and
            lights.get(HOSTILE_ID, {}).get("nickname") == HOSTILE_NICKNAME)


def mixer_sends(tally):
    """Sends display 0/1 in that tally; the wall-clock time (ms) just before it left."""
    packet = tsl_mixer.tsl5_packet(0, [tsl_mixer.tsl5_display(1, tally, "Cam 1")])
    sent = time.time() * 1000
    tsl_mixer.send("udp", MIXER, [packet])
    return sent


async def check_overview(browser, base, artifacts):
    page = await browser.new_page()
    await page.navigate(f"{base}/")
    await page.wait_for("window.tallyReady === true")
    await page.wait_for("document.querySelectorAll('#lights .tile').length === 5")
    tile = f"document.querySelector('.tile[data-id={json.dumps(HOSTILE_ID)}] .nickname')"
    text = await page.evaluate(f"{tile} && {tile}.textContent")
    if text != HOSTILE_NICKNAME:
        raise Failure(f"the hostile nickname shows as {text!r}")
    if await page.evaluate("document.getElementsByTagName('img').length") != 0:
        raise Failure("the hostile nickname made an img element")
    for name, metrics in (("phone", PHONE), ("desktop", DESKTOP)):
        await page.set_viewport(metrics)
        await page.screenshot(os.path.join(artifacts, f"overview_{name}.png"))
    if page.dialogs:
        raise Failure(f"the overview opened a dialog: {page.dialogs}")
    print("the overview shows the five lights, the hostile nickname as text, no dialog")
    return page


# Keeps, from the moment it is installed, each change of the page's state with the wall-clock
# time it was seen in the DOM and the time of the frame that painted it.
OBSERVE = """
window.__changes = [];
new MutationObserver(() => {
  const state = document.body.dataset.state;
  const last = window.__changes[window.__changes.length - 1];
  if (last && last.state === state) return;
  const change = {state, colour: getComputedStyle(document.body).backgroundColor,
                  seen: performance.timeOrigin + performance.now()};
  window.__changes.push(change);
  requestAnimationFrame(() => { change.painted = performance.timeOrigin + performance.now(); });
}).observe(document.documentElement, {attributes: true, childList: true, subtree: true});
true
"""


async def light_heard(processes, state, after_line):
    """The wall-clock time (ms) the light's log first showed the state, polled every 2 ms."""
    wanted = f"{LIGHT} state {state}"
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if wanted in processes.lights_log()[after_line:]:
            return time.time() * 1000
        await asyncio.sleep(0.002)
    raise Failure(f"{LIGHT} did not hear state {state}")


async def cut_to(page, processes, state, colour):
    after = len(processes.lights_log())
    await page.evaluate("window.__changes.length = 0; true")
    sent = mixer_sends(state)
    heard = asyncio.get_running_loop().create_task(light_heard(processes, state, after))
    await page.wait_for(f"document.body.dataset.state === {json.dumps(state)} && "
                        f"getComputedStyle(document.body).backgroundColor === {json.dumps(colour)}")
    await page.wait_for("window.__changes.length > 0 && "
                        "window.__changes.every(c => c.painted !== undefined)")
    changes = await page.evaluate("window.__changes")
    light_ms = await heard - sent
    change = next(c for c in changes if c["state"] == state)
    if change["colour"] != colour:
        raise Failure(f"the page showed {state} in {change['colour']}, not {colour}")
    seen_ms, painted_ms = change["seen"] - sent, change["painted"] - sent
    verdict = "within" if painted_ms <= PUSH_BOUND_MS else "NOT within"
    print(f"{state}: mixer packet sent -> page DOM {seen_ms:.1f} ms, -> painted frame "
          f"{painted_ms:.1f} ms ({verdict} {PUSH_BOUND_MS:.0f} ms); -> the light's log line "
          f"{light_ms:.1f} ms (polled every 2 ms)")


async def check_light_page(browser, base, processes, artifacts, colours):
    page = await browser.new_page()
    await page.navigate(f"{base}/light/{LIGHT}")
    await page.wait_for("window.tallyReady === true")
    text = await page.evaluate("document.getElementById('nickname').textContent")
    if not text:
        raise Failure(f"the light page shows no nickname: {text!r}")
    await page.evaluate(OBSERVE)
    print("figures from the time the mixer's packet was sent, which is before the state left "
          "the server: each is an upper bound of the push from the server")
    await cut_to(page, processes, "preview", rgb(colours["preview"]))
    await cut_to(page, processes, "live", rgb(colours["live"]))
    for name, metrics in (("phone", PHONE), ("desktop", DESKTOP)):
        await page.set_viewport(metrics)
        await page.screenshot(os.path.join(artifacts, f"light_{name}.png"))
    return page


async def check_lost_and_back(page, processes, artifacts, colours):
    await processes.stop_all()
    await page.wait_for(
        "document.body.classList.contains('lost') && "
        f"getComputedStyle(document.body).backgroundColor === {json.dumps(LOST_GREY)} && "
        "getComputedStyle(document.getElementById('lost')).display !== 'none' && "
        "getComputedStyle(document.getElementById('lost')).visibility !== 'hidden' && "
        "document.getElementById('lost').textContent.includes('Lost the server')", timeout=20)
    await page.screenshot(os.path.join(artifacts, "light_lost_desktop.png"))
    print("the page showed the lost server, grey")
    await processes.start_server()
    await processes.start_lights()
    await wait_until(every_light_active, 30, "the lights active again")
    mixer_sends("live")
    live = rgb(colours["live"])
    await page.wait_for(
        "!document.body.classList.contains('lost') && "
        "getComputedStyle(document.getElementById('lost')).display === 'none' && "
        "document.body.dataset.state === 'live' && "
        f"getComputedStyle(document.body).backgroundColor === {json.dumps(live)}", timeout=30)
    print("the page came back with the server, live again")


async def run(args):
    processes = Processes(args)
    base = f"http://127.0.0.1:{WEB_PORT}"
    try:
        await processes.start_server()
        await processes.start_lights()
        await wait_until(every_light_active, 30, "the five lights active, one renamed")
        colours = (await snapshot())[LIGHT]
        async with await Browser.start() as browser:
            overview = await check_overview(browser, base, args.artifacts)
            page = await check_light_page(browser, base, processes, args.artifacts, colours)
            await check_lost_and_back(page, processes, args.artifacts, colours)
            for each in (overview, page):
                if each.dialogs:
                    raise Failure(f"a page opened a dialog: {each.dialogs}")
    finally:
        await processes.stop_all()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("server", "sim", "work", "artifacts"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    try:
        asyncio.run(asyncio.wait_for(run(args), 300))
    except (Failure, CdpError, asyncio.TimeoutError, OSError) as failure:
        print(f"web_pages_e2e: {type(failure).__name__}: {failure}", file=sys.stderr)
        return 1
    print("web_pages_e2e passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
