#!/usr/bin/env python3
"""A scripted vMix TCP API for the end-to-end tests: the server's vMix input connects to it.

  vmix_peer.py HOST PORT [--inputs "Cam 1|Cam 2|Cam 3"] [--tally 120]

It listens on HOST:PORT and answers as vMix does, lines ending in "\\r\\n": "SUBSCRIBE TALLY" with
"SUBSCRIBE OK TALLY", "TALLY" with "TALLY OK <digits>", "XML" with "XML <length>" and the state
of its inputs, anything else with "<COMMAND> ER ...". It prints "listening" once it does, then
takes one command a line on its standard input:

  tally 0120             the new tally (0 off, 1 program, 2 preview), sent to the subscribed clients
  inputs Cam 1|Cam 2     the new inputs; the tally is padded with 0 or cut to them and sent
  garbage                a line vMix never sends and a tally with a bad digit, then the tally
  oversized              a line over 4 KiB and an XML answer over 4 MiB, then the tally
  drop                   closes the clients; it goes on listening
  quit                   closes everything and ends (as does the end of the standard input)

Python 3 standard library only.
"""
import argparse
import asyncio
import sys
from xml.sax.saxutils import escape, quoteattr


class Peer:
    def __init__(self, titles, tally):
        self.titles = titles
        self.tally = tally if tally is not None else "0" * len(titles)
        self.clients = {}  # writer -> subscribed

    def xml(self):
        inputs = "".join(
            f'<input key="k{n}" number="{n}" type="Capture" title={quoteattr(t)}>{escape(t)}</input>'
            for n, t in enumerate(self.titles, start=1))
        return f"<vmix><version>27.0.0.49</version><inputs>{inputs}</inputs></vmix>".encode()

    def answer(self, writer, request):
        if request == "SUBSCRIBE TALLY":
            self.clients[writer] = True
            writer.write(b"SUBSCRIBE OK TALLY\r\n")
        elif request == "TALLY":
            writer.write(f"TALLY OK {self.tally}\r\n".encode())
        elif request == "XML":
            xml = self.xml()
            writer.write(b"XML %d\r\n" % len(xml) + xml)
        elif request:
            writer.write(f"{request.split(' ')[0]} ER Unknown command\r\n".encode())

    async def serve(self, reader, writer):
        self.clients[writer] = False
        try:
            while line := await reader.readline():
                self.answer(writer, line.decode(errors="replace").strip())
        except (ConnectionError, ValueError):
            pass
        finally:
            self.clients.pop(writer, None)
            writer.close()

    def send(self, data, subscribed_only=True):
        for writer, subscribed in list(self.clients.items()):
            if subscribed or not subscribed_only:
                writer.write(data)

    def send_tally(self):
        self.send(f"TALLY OK {self.tally}\r\n".encode())

    def command(self, line):
        """Carries out one command; False for quit."""
        word, _, rest = line.strip().partition(" ")
        if word == "tally":
            self.tally = rest
            self.send_tally()
        elif word == "inputs":
            self.titles = rest.split("|") if rest else []
            self.tally = self.tally[:len(self.titles)].ljust(len(self.titles), "0")
            self.send_tally()
        elif word == "garbage":
            self.send(b"garbage \x01 that no vMix sends\r\nTALLY OK 01x\r\n", subscribed_only=False)
            self.send_tally()
        elif word == "oversized":
            big = 4 * 1024 * 1024 + 1
            self.send(b"X" * 8192 + b"\r\n" + b"XML %d\r\n" % big + b" " * big, False)
            self.send_tally()
        elif word == "drop":
            for writer in list(self.clients):
                writer.close()
            self.clients.clear()
        elif word == "quit":
            return False
        elif word:
            print(f"unknown command: {line.strip()}", file=sys.stderr, flush=True)
        return True


async def main():
    parser = argparse.ArgumentParser(description="A scripted vMix TCP API.")
    parser.add_argument("host")
    parser.add_argument("port", type=int)
    parser.add_argument("--inputs", default="Cam 1|Cam 2|Cam 3")
    parser.add_argument("--tally")
    arguments = parser.parse_args()
    peer = Peer(arguments.inputs.split("|") if arguments.inputs else [], arguments.tally)
    server = await asyncio.start_server(peer.serve, arguments.host, arguments.port)
    print("listening", flush=True)
    loop = asyncio.get_running_loop()
    while (line := await loop.run_in_executor(None, sys.stdin.readline)) and peer.command(line):
        pass
    server.close()
    peer.command("drop")
    await server.wait_closed()


if __name__ == "__main__":
    asyncio.run(main())
