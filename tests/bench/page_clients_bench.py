#!/usr/bin/env python3
"""Page clients against a running tally server: many WebSocket clients on /ws, as browsers showing
the tally pages, while a TSL 5.0 mixer changes every light it drives ten times a second. Measures
the push latency, from the mixer's packet to the "changes" message at each page client (the packet
is sent before the state leaves the server, so each figure is an upper bound of the push), median
and 99th percentile, and counts the messages that never came.

    page_clients_bench.py --clients 200 --lights 100 --rate 10 [--seconds S]

It runs until --seconds pass or it is told to stop (SIGTERM, SIGINT), then prints its figures.
With --clients 0 it only drives the mixer, as the load that the round trip is measured beside.
The lights MIX1..MIXN follow displays 0/1..0/N (mixer_latency_bench --seed writes
that); tests/bench/run_page_clients.sh starts everything around it.

The clients are one asyncio process reading the frames with as little Python as it can: with 200
clients and 100 lights at 10 Hz that is 2,000 messages a second of 100 lights each, and the
process's own CPU time is printed, since on a small machine it competes with the server it
measures.
"""
import argparse
import asyncio
import base64
import os
import re
import resource
import signal
import socket
import statistics
import struct
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "mixers"))
import tsl_mixer  # noqa: E402

# The mixer's tallies in turn, and the state each gives the light.
CYCLE = [("preview", "preview"), ("live", "live"), ("off", "inactive")]
LIGHT = re.compile(rb'"id":"MIX(\d+)"[^}]*?"state":"(\w+)"')
MAX_FRAME = 64 * 1024


# Python's socket module does not name it; Linux's number for it.
SO_TIMESTAMPNS = 35


class PageClient:
    """One page on /ws: the upgrade, then server frames parsed for "changes" messages; pings
    answered. What it receives is timed by the kernel as the bytes arrived (SO_TIMESTAMPNS), so
    that the time this one process takes to read two hundred clients' bytes is not in the figure."""

    def __init__(self, bench, host, port):
        self.bench = bench
        self.loop = asyncio.get_running_loop()
        self.buffer = b""
        self.upgraded = False
        self.snapshot = self.loop.create_future()
        self.closed = self.loop.create_future()
        self.sock = socket.create_connection((host, port), timeout=10)
        self.sock.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
        self.sock.sendall((f"GET /ws HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: "
                           f"{base64.b64encode(os.urandom(16)).decode()}\r\n"
                           f"Sec-WebSocket-Version: 13\r\n\r\n").encode())
        self.sock.setblocking(False)
        self.loop.add_reader(self.sock.fileno(), self._readable)

    def close(self):
        if self.closed.done():
            return
        self.loop.remove_reader(self.sock.fileno())
        self.sock.close()
        self.closed.set_result(None)
        if not self.snapshot.done():
            self.snapshot.set_exception(ConnectionError("closed before the snapshot"))

    def _readable(self):
        try:
            data, ancillary, _, _ = self.sock.recvmsg(1 << 18, socket.CMSG_SPACE(16))
        except (BlockingIOError, InterruptedError):
            return
        except OSError:
            data = b""
        if not data:
            self.close()
            return
        now = time.time()
        for level, kind, value in ancillary:
            if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS:
                seconds, nanoseconds = struct.unpack("qq", value[:16])
                now = seconds + nanoseconds / 1e9
        self.buffer += data
        if not self.upgraded:
            end = self.buffer.find(b"\r\n\r\n")
            if end < 0:
                if len(self.buffer) > 8192:
                    self.close()
                return
            if not self.buffer.startswith(b"HTTP/1.1 101"):
                self.close()
                return
            self.upgraded = True
            self.buffer = self.buffer[end + 4:]
        self._frames(now)

    def _frames(self, now):
        buffer, at = self.buffer, 0
        while len(buffer) - at >= 2:
            opcode, length = buffer[at] & 0x0F, buffer[at + 1] & 0x7F
            head = 2
            if length == 126:
                if len(buffer) - at < 4:
                    break
                length, head = struct.unpack_from(">H", buffer, at + 2)[0], 4
            elif length == 127:
                self.close()  # no message of the server is that long
                return
            if length > MAX_FRAME:
                self.close()
                return
            if len(buffer) - at < head + length:
                break
            payload = buffer[at + head:at + head + length]
            at += head + length
            if opcode == 1:
                self._message(payload, now)
            elif opcode == 9:
                self._send(0x8A, payload)
            elif opcode == 8:
                self.close()
        self.buffer = buffer[at:]

    def _message(self, payload, now):
        if not self.snapshot.done():
            self.snapshot.set_result(None)
            return
        # A turn's changes arrive together: one figure per state, counted once per light.
        lights_by_state = {}
        for found in LIGHT.finditer(payload):
            if 1 <= int(found.group(1)) <= self.bench.args.lights:
                state = found.group(2).decode()
                lights_by_state[state] = lights_by_state.get(state, 0) + 1
        for state, count in lights_by_state.items():
            self.bench.heard(state, count, now)

    def _send(self, first, payload):
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.send(bytes([first, 0x80 | len(payload)]) + mask + masked)


class Bench:
    def __init__(self, args):
        self.args = args
        self.ticks = []  # (monotonic time sent, state) per packet
        self.latencies = []
        self.heard_count = 0
        self.unmatched = 0

    def heard(self, state, count, now):
        self.heard_count += count
        # The newest packet before now that gave this state.
        for sent, given in reversed(self.ticks):
            if given == state and sent <= now:
                self.latencies.extend([now - sent] * count)
                return
        self.unmatched += count

    async def drive(self, stop):
        period = 1.0 / self.args.rate
        loop = asyncio.get_running_loop()
        next_tick = loop.time()
        tick = 0
        while not stop.is_set():
            tally, state = CYCLE[tick % len(CYCLE)]
            displays = [tsl_mixer.tsl5_display(i, tally, f"Cam {i}")
                        for i in range(1, self.args.lights + 1)]
            packet = tsl_mixer.tsl5_packet(0, displays)
            self.ticks.append((time.time(), state))
            tsl_mixer.send("udp", self.args.mixer, [packet])
            tick += 1
            next_tick += period
            try:
                await asyncio.wait_for(stop.wait(), max(0.0, next_tick - loop.time()))
            except asyncio.TimeoutError:
                pass


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


async def run(args):
    loop = asyncio.get_running_loop()
    bench = Bench(args)
    clients = []
    # In groups, as pages are opened: the host keeps at most 128 requests waiting for their
    # answer and drops the connections beyond them.
    for first in range(0, args.clients, 32):
        group = [PageClient(bench, args.host, args.web_port)
                 for _ in range(first, min(args.clients, first + 32))]
        await asyncio.wait_for(asyncio.gather(*(c.snapshot for c in group)), 30)
        clients += group
    stop = asyncio.Event()
    for signum in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(signum, stop.set)
    if args.seconds:
        loop.call_later(args.seconds, stop.set)
    print(f"{len(clients)} page clients connected; driving {args.lights} lights at "
          f"{args.rate} changes a second", flush=True)
    cpu_before = resource.getrusage(resource.RUSAGE_SELF)
    started = time.monotonic()
    await bench.drive(stop)
    await asyncio.sleep(0.5)  # the last changes' messages on their way
    elapsed = time.monotonic() - started
    cpu = resource.getrusage(resource.RUSAGE_SELF)
    closed = sum(1 for c in clients if c.closed.done())
    for client in clients:
        client.close()
    expected = len(bench.ticks) * args.lights * len(clients)
    print(f"changes sent: {len(bench.ticks)} packets x {args.lights} lights in {elapsed:.1f} s")
    if clients:
        print(f"page messages: {bench.heard_count} of {expected} expected "
              f"({expected - bench.heard_count} missing), {bench.unmatched} unmatched; "
              f"clients closed by the server: {closed}")
    if bench.latencies:
        ms = [value * 1000 for value in bench.latencies]
        print(f"push latency, mixer packet -> page client (upper bound of the push): "
              f"median {statistics.median(ms):.2f} ms, p99 {percentile(ms, 0.99):.2f} ms, "
              f"max {max(ms):.2f} ms over {len(ms)} messages")
    used = (cpu.ru_utime - cpu_before.ru_utime) + (cpu.ru_stime - cpu_before.ru_stime)
    print(f"this program's own CPU: {used:.1f} s in {elapsed:.1f} s ({100 * used / elapsed:.0f} %)")
    return 0 if not clients or bench.latencies else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--web-port", type=int, default=5124)
    parser.add_argument("--mixer", default="127.0.0.1:18902", metavar="HOST:PORT")
    parser.add_argument("--clients", type=int, default=200)
    parser.add_argument("--lights", type=int, default=100)
    parser.add_argument("--rate", type=float, default=10.0, help="changes a second")
    parser.add_argument("--seconds", type=float, default=0.0, help="0: until stopped")
    args = parser.parse_args()
    return asyncio.run(run(args))


if __name__ == "__main__":
    sys.exit(main())
