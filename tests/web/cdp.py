"""A headless Chromium driven through its DevTools protocol over
--remote-debugging-pipe (no WebDriver, no package beyond Python's own):
one page, its exceptions, console errors and network requests kept as
they come."""

import json
import os
import select
import shutil
import subprocess
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"


class Browser:
    def __init__(self, width=1000, height=800, mobile=False):
        self.profile = tempfile.mkdtemp(prefix="tavro-cdp-")
        tochrome_r, self.tochrome = os.pipe()
        self.fromchrome, fromchrome_w = os.pipe()
        command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                   f"--user-data-dir={self.profile}", "about:blank"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")  # the sandbox needs a user of its own

        def pipes():
            os.dup2(tochrome_r, 3)
            os.dup2(fromchrome_w, 4)

        fonts = os.environ.get("XDG_DATA_HOME", os.path.expanduser("~/.local/share"))
        self.proc = subprocess.Popen(command, pass_fds=(3, 4), preexec_fn=pipes, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL,
                                     env=dict(os.environ, HOME=self.profile, XDG_DATA_HOME=fonts))
        os.close(tochrome_r)
        os.close(fromchrome_w)
        self.buffer = b""
        self.nextid = 0
        self.events = []
        self.exceptions = []
        self.errors = []
        self.requests = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.call(domain + ".enable", session=True)
        self.call("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                  deviceScaleFactor=1, mobile=mobile)

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.tochrome)
        os.close(self.fromchrome)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _message(self, timeout):
        while b"\0" not in self.buffer:
            ready, _, _ = select.select([self.fromchrome], [], [], timeout)
            if not ready:
                raise TimeoutError("chromium said nothing")
            chunk = os.read(self.fromchrome, 1 << 20)
            if not chunk:
                raise EOFError("chromium went away")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def _event(self, m):
        method, params = m.get("method"), m.get("params", {})
        if method == "Runtime.exceptionThrown":
            self.exceptions.append(params["exceptionDetails"])
        elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            self.errors.append(" ".join(str(a.get("value", a.get("description"))) for a in params["args"]))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(params["entry"]["text"])
        elif method == "Network.requestWillBeSent":
            self.requests.append(params["request"]["url"])

    def call(self, method, session=False, timeout=120, **params):
        self.nextid += 1
        mine = self.nextid
        message = {"id": mine, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session
        os.write(self.tochrome, json.dumps(message).encode() + b"\0")
        while True:
            m = self._message(timeout)
            if m.get("id") == mine:
                if "error" in m:
                    raise RuntimeError(f"{method}: {m['error']}")
                return m.get("result", {})
            self._event(m)

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", session=True, expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def waitfor(self, expression, timeout=120):
        """Polls until `expression` is true; its last value."""
        end = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value or time.monotonic() > end:
                return value
            time.sleep(0.02)

    def open(self, url):
        self.call("Page.navigate", session=True, url=url)

    def setfiles(self, selector, paths):
        root = self.call("DOM.getDocument", session=True)["root"]["nodeId"]
        node = self.call("DOM.querySelector", session=True, nodeId=root, selector=selector)["nodeId"]
        self.call("DOM.setFileInputFiles", session=True, nodeId=node, files=[os.path.abspath(p) for p in paths])

    def drop(self, selector, paths):
        """Files dragged from the desktop and dropped on the element."""
        box = self.evaluate(f'(() => {{ const r = document.querySelector({json.dumps(selector)})'
                            '.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()')
        data = {"items": [], "files": [os.path.abspath(p) for p in paths], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.call("Input.dispatchDragEvent", session=True, type=kind, x=box[0], y=box[1], data=data)

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", session=True, format="png", captureBeyondViewport=True)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
