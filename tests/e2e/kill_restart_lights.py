#!/usr/bin/env python3
"""The real tally_server killed with SIGKILL at random moments while lights rename themselves.

First a thousand made-up ids hand-shake once each and go. Then four lights connect, confirm and
rename themselves as fast as the server acknowledges. At a random moment the server is killed
(SIGKILL), started again on the same files, and each light hand-shakes again: the nickname the
server answers with must be the last one acknowledged more than the write interval (and a
margin for a late timer) before the kill, or a later one. After the kills the server is ended
normally (SIGTERM), and after that restart every light must get exactly its last acknowledged
nickname. At the end a new light is served and numbered after the four: no made-up id was
stored.

usage: kill_restart_lights.py <tally_server> <work folder>
The environment (HOME, the XDG folders, the settings file) is the caller's.
"""
import json
import os
import random
import signal
import socket
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

PORT = 5123
# The server's Timings::registryWriteInterval, and how late its timer may fire on a loaded
# machine (a sanitizer build sharing two cores).
WRITE_INTERVAL = 0.5
TIMER_MARGIN = 1.0
MADE_UP_IDS = 1000
LIGHTS = ["KILL_A", "KILL_B", "KILL_C", "KILL_D"]
# Each start of the server takes 12 s (its first reboot): one kill and the normal end keep the
# run near a minute; set more by hand.
KILLS = int(os.environ.get("KILL_TEST_KILLS", "1"))
# A hostile peer would not wait for each answer alone either.
MADE_UP_PEERS = 4
# Renaming runs this long (seconds, chosen at random) before the server is ended. At least the
# interval and the margin, so that the confirmations themselves are always old enough to count.
RENAMING = (1.6, 3.0)
ANSWER_TIMEOUT = 10.0
START_TIMEOUT = 60.0


class Failure(Exception):
    pass


def encode(light_id, kind, body=None):
    message = {"id": light_id, "type": kind}
    if body is not None:
        message["body"] = body
    return json.dumps(message, separators=(",", ":")).encode("cp949")


class Connection:
    """One light's TCP connection: messages written whole, answers read as a stream of objects."""

    def __init__(self, light_id):
        self.light_id = light_id
        self.socket = socket.create_connection(("127.0.0.1", PORT), timeout=ANSWER_TIMEOUT)
        self.buffer = ""
        self.decoder = json.JSONDecoder()

    def send(self, kind, body=None):
        self.socket.sendall(encode(self.light_id, kind, body))

    def next_message(self):
        while True:
            text = self.buffer.lstrip()
            if text:
                try:
                    message, end = self.decoder.raw_decode(text)
                    self.buffer = text[end:]
                    return message
                except json.JSONDecodeError:
                    pass
            chunk = self.socket.recv(65536)
            if not chunk:
                raise ConnectionError("the server closed the connection")
            self.buffer += chunk.decode("cp949", errors="replace")

    def answer(self, kind):
        """The body of the next message of that type; pings on the way are answered."""
        while True:
            message = self.next_message()
            if message.get("type") == "ping":
                self.send("pong")
            elif message.get("type") == kind:
                return message.get("body", {})

    def close(self):
        self.socket.close()


class Light:
    """A light that hand-shakes and renames itself; it keeps every nickname it sent and which of
    them the server acknowledged, with the moments."""

    def __init__(self, light_id, tag):
        self.light_id = light_id
        self.tag = tag
        self.renames = 0
        self.sent = []  # (moment, nickname), in order
        self.acknowledged = []  # (moment, index into sent)
        self.connection = None
        self.fault = None

    def hand_shake(self):
        """Connects and hand-shakes; the nickname the server answers with."""
        self.connection = Connection(self.light_id)
        self.connection.send("handshake", {"device_id": self.light_id})
        try:
            return self.connection.answer("handshake_ack1")["nickname"]
        except socket.timeout:
            raise Failure(f"{self.light_id} got no handshake_ack1") from None

    def confirm(self, nickname, stored_before):
        """Confirms under the nickname; what the light now goes by counts as stored from the
        moment it confirmed, or from ever when the server read it from its files."""
        self.connection.send("handshake_ack2", {"nickname": nickname, "color": {}})
        moment = 0.0 if stored_before else time.monotonic()
        self.sent = [(moment, nickname)]
        self.acknowledged = [(moment, 0)]

    def rename_until(self, stop):
        try:
            while not stop.is_set():
                self.renames += 1
                nickname = f"{self.tag}{self.renames}"
                self.sent.append((time.monotonic(), nickname))
                self.connection.send("nickname", {"nickname": nickname})
                answered = self.connection.answer("nickname_ack")["nickname"]
                if answered != nickname:
                    self.fault = f"{self.light_id} sent {nickname} and was acknowledged {answered}"
                    return
                self.acknowledged.append((time.monotonic(), len(self.sent) - 1))
                time.sleep(0.02)
        except (OSError, ConnectionError):
            pass  # the server was killed

    def allowed_after(self, end):
        """The nicknames a restart may find: the last one acknowledged before the cut-off and
        every one sent after it. Its index, and the set."""
        cutoff = end - WRITE_INTERVAL - TIMER_MARGIN
        kept = max(index for moment, index in self.acknowledged if moment <= cutoff)
        return kept, {nickname for _, nickname in self.sent[kept:]}


class Server:
    def __init__(self, binary, work):
        self.binary = binary
        self.work = work
        self.starts = 0
        self.process = None

    def start(self):
        self.starts += 1
        log = open(os.path.join(self.work, f"server_{self.starts}.log"), "wb")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        environment.pop("DISPLAY", None)
        self.process = subprocess.Popen([self.binary], stdout=log, stderr=subprocess.STDOUT,
                                        env=environment)
        log.close()
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure(f"the server ended with {self.process.returncode} at start")
            try:
                socket.create_connection(("127.0.0.1", PORT), timeout=1).close()
                return
            except OSError:
                time.sleep(0.2)
        raise Failure("the server did not start listening")

    def end(self, sig):
        self.process.send_signal(sig)
        self.process.wait(timeout=30)


def hand_shake_made_up_ids():
    def peer(first):
        for index in range(first, MADE_UP_IDS, MADE_UP_PEERS):
            fake = Light(f"MADE_UP_{index}", "")
            fake.hand_shake()
            fake.connection.close()

    with ThreadPoolExecutor(MADE_UP_PEERS) as peers:
        for done in [peers.submit(peer, first) for first in range(MADE_UP_PEERS)]:
            done.result()


def connect_lights(lights, stored_before):
    for light in lights:
        nickname = light.hand_shake()
        light.confirm(nickname, stored_before)


def rename_and_end(server, lights, sig):
    stop = threading.Event()
    threads = [threading.Thread(target=light.rename_until, args=(stop,)) for light in lights]
    for thread in threads:
        thread.start()
    time.sleep(random.uniform(*RENAMING))
    end = time.monotonic()
    server.end(sig)
    stop.set()
    for thread in threads:
        thread.join(timeout=ANSWER_TIMEOUT + 5)
    for light in lights:
        if light.fault:
            raise Failure(light.fault)
        light.connection.close()
    return end


def check_what_was_kept(lights, end, exact):
    """Each light hand-shakes again and is compared with what it was acknowledged."""
    for light in lights:
        stored = light.hand_shake()
        kept, allowed = light.allowed_after(end)
        last = light.acknowledged[-1][1]
        if exact:
            # A rename the server took but could not acknowledge any more may be kept too.
            allowed = {nickname for _, nickname in light.sent[last:]}
        if stored not in allowed:
            raise Failure(
                f"{light.light_id}: the server kept {stored!r}; acknowledged before the cut-off "
                f"was {light.sent[kept][1]!r}, last acknowledged {light.sent[last][1]!r}")
        lost = last - next(index for index, (_, name) in enumerate(light.sent) if name == stored)
        print(f"{light.light_id}: kept {stored}, last acknowledged {light.sent[last][1]}, "
              f"{max(lost, 0)} acknowledged renames within the last "
              f"{WRITE_INTERVAL + TIMER_MARGIN:.1f} s lost")
        light.confirm(stored, stored_before=True)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    seed = int(os.environ.get("KILL_TEST_SEED", str(time.time_ns())))
    random.seed(seed)
    print(f"seed {seed}")
    server = Server(binary, work)
    lights = [Light(light_id, chr(ord("a") + index)) for index, light_id in enumerate(LIGHTS)]
    try:
        server.start()
        started = time.monotonic()
        hand_shake_made_up_ids()
        print(f"{MADE_UP_IDS} made-up ids hand-shook in {time.monotonic() - started:.1f} s")
        connect_lights(lights, stored_before=False)
        for kill in range(KILLS + 1):
            normal_end = kill == KILLS
            end = rename_and_end(server, lights,
                                 signal.SIGTERM if normal_end else signal.SIGKILL)
            print("ended normally" if normal_end else f"killed (round {kill + 1})")
            server.start()
            check_what_was_kept(lights, end, exact=normal_end)
        newcomer = Light("KILL_NEW", "")
        nickname = newcomer.hand_shake()
        if nickname != str(len(LIGHTS)):
            raise Failure(f"a new light was named {nickname!r}: the server kept other lights "
                          f"than the {len(LIGHTS)} real ones")
        newcomer.connection.close()
    except Failure as failure:
        print(f"kill_restart: {failure}", file=sys.stderr)
        return 1
    finally:
        if server.process is not None and server.process.poll() is None:
            server.end(signal.SIGTERM)
    print(f"{sum(light.renames for light in lights)} renames, {KILLS} kills, 1 normal end, "
          f"{server.starts} starts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
