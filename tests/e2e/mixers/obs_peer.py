#!/usr/bin/python3
"""A scripted OBS Studio for end-to-end tests: serves OBS WebSocket 5 (obs-websocket's protocol,
the part the tally server uses) on HOST:PORT, and changes its scenes as told on standard input.

  obs_peer.py [--host 127.0.0.1] [--port 4455 (0: any free port)] [--password PW]
              [--scene 'NAME:ITEM,ITEM,...']... [--group 'NAME:ITEM,...']...
              [--program NAME] [--preview NAME] [--studio]

An ITEM is an input's name, '@NAME' for a nested scene, '+NAME' for a group; a leading '-' hides
it. Without --scene the peer has: Wide: Cam 1, -Cam 2, Mic; Close: Cam 2; Show: Cam 1,
@Graphics, +Cams; Graphics: Logo; group Cams: Cam 3; the program is Wide, the preview Close.
The inputs are every item that is not a scene or a group, in order of first mention.

Commands, one a line (names with spaces in quotes, as in a shell):
  program SCENE | preview SCENE | studio on|off | show SCENE SOURCE | hide SCENE SOURCE
  garbage (sends a text that is not JSON) | drop (cuts every connection without a close frame)
  quit
It prints 'listening PORT' once it listens, 'identified' when a client is identified,
'refused' when a password is wrong, and 'ok COMMAND' once a command's events are sent.
Needs python3-websockets (10.4, asyncio).
"""
import argparse
import asyncio
import base64
import hashlib
import json
import os
import shlex
import sys

import websockets

DEFAULT_SCENES = ["Wide:Cam 1,-Cam 2,Mic", "Close:Cam 2", "Show:Cam 1,@Graphics,+Cams",
                  "Graphics:Logo"]
DEFAULT_GROUPS = ["Cams:Cam 3"]


def parse_items(description):
    name, _, items = description.partition(":")
    parsed = []
    for item in filter(None, items.split(",")):
        shown = not item.startswith("-")
        item = item.lstrip("-")
        kind = {"@": "scene", "+": "group"}.get(item[0], "input")
        parsed.append({"source": item[1:] if kind != "input" else item, "shown": shown,
                       "kind": kind})
    return name, parsed


class Obs:
    def __init__(self, args):
        self.password = args.password
        self.scenes = dict(parse_items(description) for description in (args.scene or DEFAULT_SCENES))
        groups = dict(parse_items(description) for description in (args.group or ([] if args.scene else
                                                                     DEFAULT_GROUPS)))
        self.groups = set(groups)
        self.scenes.update(groups)
        self.inputs = []
        for items in self.scenes.values():
            for item in items:
                if item["kind"] == "input" and item["source"] not in self.inputs:
                    self.inputs.append(item["source"])
        self.program = args.program or next(iter(self.scenes))
        self.preview = args.preview or ("Close" if "Close" in self.scenes else self.program)
        self.studio = args.studio
        self.clients = set()

    async def serve(self, websocket):
        salt = base64.b64encode(os.urandom(32)).decode()
        challenge = base64.b64encode(os.urandom(32)).decode()
        hello = {"obsWebSocketVersion": "5.1.0", "rpcVersion": 1}
        if self.password:
            hello["authentication"] = {"challenge": challenge, "salt": salt}
        await websocket.send(json.dumps({"op": 0, "d": hello}))
        try:
            async for text in websocket:
                message = json.loads(text)
                data = message.get("d", {})
                if message.get("op") == 1:
                    if self.password and data.get("authentication") != authentication(
                            self.password, salt, challenge):
                        say("refused")
                        await websocket.close(code=4009, reason="Authentication failed.")
                        return
                    self.clients.add(websocket)
                    await websocket.send(json.dumps({"op": 2, "d": {"negotiatedRpcVersion": 1}}))
                    say("identified")
                elif message.get("op") == 6 and websocket in self.clients:
                    await websocket.send(json.dumps({"op": 7, "d": self.answer(data)}))
        except (websockets.ConnectionClosed, ValueError):
            pass
        finally:
            self.clients.discard(websocket)

    def answer(self, request):
        kind = request.get("requestType")
        scene = request.get("requestData", {}).get("sceneName")
        data = None
        if kind == "GetStudioModeEnabled":
            data = {"studioModeEnabled": self.studio}
        elif kind == "GetCurrentProgramScene":
            data = {"currentProgramSceneName": self.program, "sceneName": self.program}
        elif kind == "GetCurrentPreviewScene" and self.studio:
            data = {"currentPreviewSceneName": self.preview, "sceneName": self.preview}
        elif kind == "GetInputList":
            data = {"inputs": [{"inputName": name, "inputKind": "ffmpeg_source"}
                               for name in self.inputs]}
        elif scene in self.scenes and kind == ("GetGroupSceneItemList" if scene in self.groups
                                               else "GetSceneItemList"):
            data = {"sceneItems": [item_json(index, item)
                                   for index, item in enumerate(self.scenes[scene])]}
        status = {"result": data is not None,
                  "code": 100 if data is not None else 506 if "Preview" in kind else 600}
        response = {"requestType": kind, "requestId": request.get("requestId"),
                    "requestStatus": status}
        if data is not None:
            response["responseData"] = data
        return response

    async def broadcast(self, text):
        for client in list(self.clients):
            try:
                await client.send(text)
            except websockets.ConnectionClosed:
                pass

    async def event(self, kind, data):
        await self.broadcast(json.dumps({"op": 5, "d": {"eventType": kind, "eventData": data}}))

    async def command(self, words):
        verb = words[0]
        if verb == "program":
            self.program = words[1]
            await self.event("CurrentProgramSceneChanged", {"sceneName": self.program})
        elif verb == "preview":
            self.preview = words[1]
            await self.event("CurrentPreviewSceneChanged", {"sceneName": self.preview})
        elif verb == "studio":
            self.studio = words[1] == "on"
            await self.event("StudioModeStateChanged", {"studioModeEnabled": self.studio})
        elif verb in ("show", "hide"):
            items = self.scenes[words[1]]
            index = next(i for i, item in enumerate(items) if item["source"] == words[2])
            items[index]["shown"] = verb == "show"
            await self.event("SceneItemEnableStateChanged",
                             {"sceneName": words[1], "sceneItemId": index + 1,
                              "sceneItemEnabled": verb == "show"})
        elif verb == "garbage":
            await self.broadcast("this is not JSON {")
        elif verb == "drop":
            for client in list(self.clients):
                client.transport.abort()
        else:
            raise ValueError(verb)


def authentication(password, salt, challenge):
    secret = base64.b64encode(hashlib.sha256((password + salt).encode()).digest())
    return base64.b64encode(hashlib.sha256(secret + challenge.encode()).digest()).decode()


def item_json(index, item):
    nested = item["kind"] != "input"
    return {"sourceName": item["source"], "sceneItemId": index + 1,
            "sceneItemEnabled": item["shown"], "sceneItemIndex": index,
            "isGroup": item["kind"] == "group" if nested else None,
            "inputKind": None if nested else "ffmpeg_source",
            "sourceType": "OBS_SOURCE_TYPE_SCENE" if nested else "OBS_SOURCE_TYPE_INPUT"}


def say(line):
    print(line, flush=True)


async def main():
    parser = argparse.ArgumentParser(description="A scripted OBS WebSocket 5 server.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=4455)
    parser.add_argument("--password", default="")
    parser.add_argument("--scene", action="append")
    parser.add_argument("--group", action="append")
    parser.add_argument("--program")
    parser.add_argument("--preview")
    parser.add_argument("--studio", action="store_true")
    args = parser.parse_args()
    obs = Obs(args)
    reader = asyncio.StreamReader()
    loop = asyncio.get_running_loop()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    async with websockets.serve(obs.serve, args.host, args.port, max_size=1 << 20) as server:
        say(f"listening {server.sockets[0].getsockname()[1]}")
        while line := (await reader.readline()).decode():
            words = shlex.split(line)
            if not words:
                continue
            if words[0] == "quit":
                break
            try:
                await obs.command(words)
                say("ok " + line.strip())
            except (IndexError, KeyError, StopIteration, ValueError):
                say("error " + line.strip())


if __name__ == "__main__":
    asyncio.run(main())
