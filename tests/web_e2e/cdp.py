"""A small Chrome DevTools Protocol client for the browser tests (Python 3, websockets 10).

It starts a headless chromium of its own (a throw-away profile, no sandbox: the tests run it
inside a private network namespace), opens one page and drives it: navigate, evaluate, wait for
a condition, size the viewport as a phone or a desktop, take a screenshot. Every wait has a
deadline, so a browser that hangs fails the test instead of holding it.

    async with await Browser.start() as browser:
        page = await browser.new_page()
        await page.navigate("http://127.0.0.1:5124/")
        await page.wait_for("window.tallyReady === true")
        await page.screenshot("overview.png")
"""
import asyncio
import base64
import json
import os
import re
import shutil
import signal
import tempfile

import websockets

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
# Each answer of the browser is read whole: a desktop-sized screenshot in base64 is a few MiB.
MAX_MESSAGE_BYTES = 64 * 1024 * 1024
COMMAND_SECONDS = 30.0

PHONE = {"width": 390, "height": 844, "screenWidth": 390, "screenHeight": 844,
         "deviceScaleFactor": 3, "mobile": True}
DESKTOP = {"width": 1920, "height": 1080, "screenWidth": 1920, "screenHeight": 1080,
           "deviceScaleFactor": 1, "mobile": False}


class CdpError(Exception):
    """The browser refused a command, a script threw, or a wait ran out of time."""


class Connection:
    """One DevTools WebSocket: commands matched to their answers by id, events kept in order."""

    def __init__(self, socket):
        self._socket = socket
        self._next_id = 0
        self._pending = {}
        self._handlers = {}
        self.events = []
        self._reader = asyncio.get_running_loop().create_task(self._read())

    @classmethod
    async def open(cls, url):
        socket = await asyncio.wait_for(
            websockets.connect(url, max_size=MAX_MESSAGE_BYTES, ping_interval=None),
            COMMAND_SECONDS)
        return cls(socket)

    def on(self, method, handler):
        """Calls handler(params) for each event of that method, besides keeping it in events."""
        self._handlers[method] = handler

    async def send(self, method, params=None, timeout=COMMAND_SECONDS):
        self._next_id += 1
        answer = asyncio.get_running_loop().create_future()
        self._pending[self._next_id] = answer
        await self._socket.send(
            json.dumps({"id": self._next_id, "method": method, "params": params or {}}))
        try:
            message = await asyncio.wait_for(answer, timeout)
        except asyncio.TimeoutError:
            raise CdpError(f"{method} got no answer in {timeout} s") from None
        finally:
            self._pending.pop(self._next_id, None)
        if "error" in message:
            raise CdpError(f"{method}: {message['error']}")
        return message.get("result", {})

    async def _read(self):
        try:
            async for raw in self._socket:
                message = json.loads(raw)
                if "id" in message:
                    answer = self._pending.get(message["id"])
                    if answer is not None and not answer.done():
                        answer.set_result(message)
                    continue
                self.events.append(message)
                handler = self._handlers.get(message.get("method"))
                if handler is not None:
                    handler(message.get("params", {}))
        except websockets.ConnectionClosed:
            pass
        finally:
            # A command still waiting would otherwise wait for its whole deadline.
            for answer in self._pending.values():
                if not answer.done():
                    answer.set_exception(CdpError("the browser closed the DevTools connection"))

    async def close(self):
        await self._socket.close()
        self._reader.cancel()


class Page:
    """One tab. JavaScript dialogs are recorded in dialogs and dismissed, so that a page that
    opens one is seen doing so rather than stalling."""

    def __init__(self, connection):
        self.connection = connection
        self.dialogs = []
        connection.on("Page.javascriptDialogOpening", self._dialog_opened)

    def _dialog_opened(self, params):
        self.dialogs.append(params)
        asyncio.get_running_loop().create_task(
            self.connection.send("Page.handleJavaScriptDialog", {"accept": False}))

    async def navigate(self, url, timeout=COMMAND_SECONDS):
        result = await self.connection.send("Page.navigate", {"url": url}, timeout)
        if result.get("errorText"):
            raise CdpError(f"navigating to {url}: {result['errorText']}")
        await self.wait_for(
            f"location.href === {json.dumps(url)} && document.readyState === 'complete'",
            timeout)

    async def evaluate(self, expression, timeout=COMMAND_SECONDS):
        """The value of the expression (a promise is awaited), as JSON gives it back."""
        result = await self.connection.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise CdpError(f"{expression!r} threw: {text}")
        return result["result"].get("value")

    async def wait_for(self, condition, timeout=10.0, interval=0.05):
        """Evaluates the condition until it is true; CdpError after timeout seconds."""
        loop = asyncio.get_running_loop()
        deadline = loop.time() + timeout
        while True:
            remaining = deadline - loop.time()
            if remaining <= 0:
                raise CdpError(f"not true within {timeout} s: {condition}")
            try:
                if await self.evaluate(condition, min(remaining, COMMAND_SECONDS)):
                    return
            except CdpError:
                # A navigation in progress destroys the context the condition ran in.
                if loop.time() >= deadline:
                    raise
            await asyncio.sleep(interval)

    async def set_viewport(self, metrics):
        """Sizes the page as PHONE or DESKTOP (or any Emulation.setDeviceMetricsOverride)."""
        await self.connection.send("Emulation.setDeviceMetricsOverride", metrics)

    async def screenshot(self, path):
        result = await self.connection.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as file:
            file.write(base64.b64decode(result["data"]))


class Browser:
    """A headless chromium with its own profile folder, ended and removed on close."""

    def __init__(self, process, profile, connection, endpoint):
        self._process = process
        self._profile = profile
        self._connection = connection
        self._endpoint = endpoint
        self._pages = []

    @classmethod
    async def start(cls, timeout=30.0, extra_arguments=()):
        profile = tempfile.mkdtemp(prefix="tally_chromium.")
        log_path = os.path.join(profile, "stderr.log")
        # Chromium writes much to standard error; a file takes it all without a reader.
        with open(log_path, "wb") as log:
            process = await asyncio.create_subprocess_exec(
                CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu",
                "--remote-debugging-port=0", f"--user-data-dir={profile}",
                "--no-first-run", "--no-default-browser-check", *extra_arguments,
                "about:blank", stdin=asyncio.subprocess.DEVNULL,
                stdout=asyncio.subprocess.DEVNULL, stderr=log, start_new_session=True)
        try:
            url = await cls._devtools_url(process, log_path, timeout)
            connection = await Connection.open(url)
        except BaseException:
            await cls._end(process)
            shutil.rmtree(profile, ignore_errors=True)
            raise
        return cls(process, profile, connection, re.match(r"ws://[^/]+", url).group(0))

    @staticmethod
    async def _devtools_url(process, log_path, timeout):
        loop = asyncio.get_running_loop()
        deadline = loop.time() + timeout
        while loop.time() < deadline:
            with open(log_path, "rb") as log:
                found = re.search(rb"DevTools listening on (ws://\S+)", log.read(1024 * 1024))
            if found:
                return found.group(1).decode()
            if process.returncode is not None:
                break
            await asyncio.sleep(0.05)
        with open(log_path, "rb") as log:
            tail = log.read()[-2000:].decode(errors="replace")
        raise CdpError(f"chromium gave no DevTools address within {timeout} s:\n{tail}")

    async def new_page(self):
        target = await self._connection.send("Target.createTarget", {"url": "about:blank"})
        connection = await Connection.open(
            f"{self._endpoint}/devtools/page/{target['targetId']}")
        page = Page(connection)
        self._pages.append(page)
        await connection.send("Page.enable")
        await connection.send("Runtime.enable")
        return page

    async def close(self):
        for page in self._pages:
            await page.connection.close()
        try:
            await self._connection.send("Browser.close", timeout=5.0)
        except CdpError:
            pass
        await self._connection.close()
        await self._end(self._process)
        shutil.rmtree(self._profile, ignore_errors=True)

    @staticmethod
    async def _end(process, grace=5.0):
        try:
            await asyncio.wait_for(process.wait(), grace)
            return
        except asyncio.TimeoutError:
            pass
        # Chromium's helper processes share its session: they go with it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        await asyncio.wait_for(process.wait(), grace)

    async def __aenter__(self):
        return self

    async def __aexit__(self, *_):
        await self.close()
