#!/usr/bin/env python3
"""Checks the DevTools client on a page of its own, without the server: a data: URL under the
policy that refuses inline styles and scripts, as the tally pages' policy does.

    cdp_check.py ARTIFACTS_DIR
"""
import asyncio
import os
import struct
import sys
import urllib.parse

from cdp import DESKTOP, PHONE, Browser, CdpError

PAGE = """<!doctype html><html><head>
<meta http-equiv="Content-Security-Policy" content="default-src 'none'">
<title>check</title></head>
<body style="background:#00ff00"><div id="text">ready</div>
<script>alert("inline")</script></body></html>"""


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


async def check(artifacts):
    async with await Browser.start() as browser:
        page = await browser.new_page()
        await page.navigate("data:text/html," + urllib.parse.quote(PAGE))
        assert await page.evaluate("document.getElementById('text').textContent") == "ready"
        # The policy holds under the test's driving: the inline style was refused.
        assert await page.evaluate("getComputedStyle(document.body).backgroundColor") == \
            "rgba(0, 0, 0, 0)"
        assert await page.evaluate("Promise.resolve(6 * 7)") == 42
        try:
            await page.evaluate("no_such_name")
            raise AssertionError("a script that throws was not reported")
        except CdpError:
            pass
        try:
            await page.wait_for("false", timeout=0.3)
            raise AssertionError("a condition never true did not time out")
        except CdpError:
            pass
        # The inline script was refused by the policy, so no dialog opened; one the test's own
        # script opens must be seen.
        assert not page.dialogs, page.dialogs
        await page.evaluate("setTimeout(() => alert('from the test'), 0); true")
        for _ in range(100):
            if page.dialogs:
                break
            await asyncio.sleep(0.05)
        assert [d["message"] for d in page.dialogs] == ["from the test"], page.dialogs
        await page.wait_for("document.getElementById('text').textContent === 'ready'")
        for name, metrics in (("phone", PHONE), ("desktop", DESKTOP)):
            await page.set_viewport(metrics)
            assert await page.evaluate("screen.width") == metrics["width"]
            path = os.path.join(artifacts, f"cdp_check_{name}.png")
            await page.screenshot(path)
            scale = metrics["deviceScaleFactor"]
            assert png_size(path) == (metrics["width"] * scale, metrics["height"] * scale), \
                png_size(path)
    print("the DevTools client drove chromium: evaluate, waits, dialogs, viewports, screenshots")


def main():
    os.makedirs(sys.argv[1], exist_ok=True)
    asyncio.run(asyncio.wait_for(check(sys.argv[1]), 120))


if __name__ == "__main__":
    main()
