#!/usr/bin/env python3
"""A scripted TSL UMD mixer for the end-to-end tests (Python 3, standard library only).

As a module it builds what a mixer sends:
  tsl31_message(address, tally, label)        one 3.1 message (18 bytes); tally is a TALLY name
  tsl5_display(index, tally, label, unicode)  one 5.0 display message
  tsl5_packet(screen, displays, unicode)      one 5.0 packet of display messages
  tsl5_framed(packet)                         DLE STX + the packet with each DLE doubled (TCP)
  send(transport, to, payloads, ...)          sends over UDP (a datagram each) or one TCP connection

As a program it plays a mixer:
  tsl_mixer.py --version 5.0 --transport tcp --to 127.0.0.1:8900 send --index 3 --live --label Cam
  tsl_mixer.py --version 3.1 --transport udp --to 127.0.0.1:8900 garbage | truncated | oversized
  tsl_mixer.py --version 5.0 --transport udp --to 127.0.0.1:8900 flood --count 2000
Live is red and preview green: tally 1 and tally 2 in 3.1, all three tallies in 5.0.
  --from ADDRESS  sends from that local address (a stranger, say 198.18.0.99)
  --screen N      the 5.0 screen (0);  --unicode  5.0 text as UTF-16LE
  --hold SECONDS  keeps the TCP connection open after sending, so the server does not see it close
Modes: garbage is bytes that are no message (over TCP not framed either); truncated is a message
cut short (over TCP followed by a whole one, which the server reads after refusing the cut one);
oversized is longer than the server reads (a 3.1 datagram of 128 messages, a 5.0 packet with a
3000-byte label); flood sends COUNT messages to displays 0, 1, 2, ... (3.1 addresses wrap at 127),
each odd one live.
"""
import argparse
import socket
import struct
import sys
import time

TALLY = {"off": 0, "live": 1, "preview": 2}  # TSL colours: 1 red, 2 green
DLE, STX = 0xFE, 0x02


def tsl31_message(address, tally="off", label=""):
    control = 0x30 | TALLY[tally]  # full brightness; tally 1 (red) or tally 2 (green)
    return bytes([0x80 + address, control]) + label.encode("ascii")[:16].ljust(16, b" ")


def tsl5_display(index, tally="off", label="", unicode=False):
    colour = TALLY[tally]
    control = colour | colour << 2 | colour << 4 | 3 << 6  # right, text, left; brightness 3
    text = label.encode("utf-16-le" if unicode else "ascii")
    return struct.pack("<HHH", index, control, len(text)) + text


def tsl5_packet(screen, displays, unicode=False):
    rest = struct.pack("<BBH", 0, 1 if unicode else 0, screen) + b"".join(displays)
    return struct.pack("<H", len(rest)) + rest


def tsl5_framed(packet):
    return bytes([DLE, STX]) + packet.replace(bytes([DLE]), bytes([DLE, DLE]))


def send(transport, to, payloads, source=None, hold=0.0):
    """Sends each payload as a datagram, or all of them over one TCP connection."""
    host, port = to.rsplit(":", 1)
    kind = socket.SOCK_DGRAM if transport == "udp" else socket.SOCK_STREAM
    with socket.socket(socket.AF_INET, kind) as sock:
        if source:
            sock.bind((source, 0))
        if transport == "udp":
            for payload in payloads:
                sock.sendto(payload, (host, int(port)))
            return
        sock.connect((host, int(port)))
        sock.sendall(b"".join(payloads))
        time.sleep(hold)


def message(args, index, tally, label):
    if args.version == "3.1":
        return tsl31_message(index, tally, label)
    return tsl5_packet(args.screen, [tsl5_display(index, tally, label, args.unicode)],
                       args.unicode)


def packets_for(args):
    if args.mode == "send":
        return [message(args, args.index, args.tally, args.label)]
    if args.mode == "garbage":
        return [b"this is no tally message at all!"[:18 if args.version == "3.1" else 32]]
    if args.mode == "truncated":
        whole = message(args, 1, "live", "Cut short")
        if args.version == "5.0" and args.transport == "tcp":
            return [whole[:-3], message(args, 2, "live", "Whole")]
        return [whole[:-3]]
    if args.mode == "oversized":
        if args.version == "3.1":
            return [b"".join(tsl31_message(i % 127, "off", "Big") for i in range(128))]
        return [message(args, 1, "off", "x" * 3000)]
    return [message(args, i % 127 if args.version == "3.1" else i % 65535,
                    "live" if i % 2 else "off", f"Flood {i}") for i in range(args.count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--version", choices=["3.1", "5.0"], required=True)
    parser.add_argument("--transport", choices=["udp", "tcp"], required=True)
    parser.add_argument("--to", required=True, metavar="HOST:PORT")
    parser.add_argument("--from", dest="source", metavar="ADDRESS")
    parser.add_argument("--screen", type=int, default=0)
    parser.add_argument("--unicode", action="store_true")
    parser.add_argument("--hold", type=float, default=0.0, metavar="SECONDS")
    modes = parser.add_subparsers(dest="mode", required=True)
    one = modes.add_parser("send")
    one.add_argument("--index", type=int, required=True)
    one.add_argument("--label", default="")
    tally = one.add_mutually_exclusive_group(required=True)
    for name in TALLY:
        tally.add_argument(f"--{name}", dest="tally", action="store_const", const=name)
    for name in ("garbage", "truncated", "oversized"):
        modes.add_parser(name)
    modes.add_parser("flood").add_argument("--count", type=int, required=True)
    args = parser.parse_args()
    if args.version == "3.1" and args.transport == "tcp":
        parser.error("TSL 3.1 is sent over UDP only")
    payloads = packets_for(args)
    if args.transport == "tcp" and args.mode != "garbage":
        payloads = [tsl5_framed(packet) for packet in payloads]
    send(args.transport, args.to, payloads, args.source, args.hold)
    return 0


if __name__ == "__main__":
    sys.exit(main())
