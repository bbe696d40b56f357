#!/usr/bin/env python3
"""Compares the answers of two portal binaries on the same data, byte for byte.

    bench/portal/compare_answers.py OLD_BINARY NEW_BINARY

The old binary seeds a demo company; both then serve copies of that one data folder side by
side, and every read route (lists, single records, the home page, search) is asked of both as the
desktop client asks (gzip) and as a client without compression does. Status, content type and
body (unpacked, and as packed) must be the same. Exits 1 when any answer differs.
"""
import gzip
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

ADMIN = {"email": "admin@veltan.ru", "password": "Veltan-Admin-2025"}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Portal:
    def __init__(self, binary, data, seed=False):
        self.port = free_port()
        options = ["--demo"] if seed else []
        self.process = subprocess.Popen(
            [binary, "--listen", f"127.0.0.1:{self.port}", "--data", data, "--fast-hash",
             # Image links name the portal's address: the same for both.
             "--public-url", "http://portal.example"]
            + options,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        deadline = time.time() + 60
        while time.time() < deadline:
            try:
                self.ask("GET", "/api/update")
                return
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        raise RuntimeError(f"{binary} did not start")

    def ask(self, method, path, body=None, token=None, packed=False):
        headers = {"Accept-Encoding": "gzip" if packed else "identity"}
        if token:
            headers["Authorization"] = "Bearer " + token
        data = None
        if body is not None:
            data = json.dumps(body).encode()
            headers["Content-Type"] = "application/json"
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}{path}", data=data, method=method, headers=headers
        )
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return answer.status, dict(answer.headers), answer.read()
        except urllib.error.HTTPError as error:
            return error.code, dict(error.headers), error.read()

    def sign_in(self):
        status, _, body = self.ask("POST", "/api/auth/login", ADMIN)
        if status != 200:
            raise RuntimeError("sign-in failed")
        return json.loads(body)["access_token"]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def unpacked(headers, body):
    return gzip.decompress(body) if headers.get("Content-Encoding") == "gzip" else body


def read_paths(portal, token):
    paths = ["/api/employees", "/api/departments", "/api/news", "/api/knowledge", "/api/files",
             "/api/main", "/api/update"]
    for query in ["%D0%B8%D0%B2%D0%B0%D0%BD", "%D0%BE", "a", "zzzz"]:
        for kind in ["all", "employees", "news", "articles"]:
            paths.append(f"/api/search?q={query}&type={kind}")
    for list_path in ["/api/employees", "/api/departments", "/api/news", "/api/knowledge"]:
        _, _, body = portal.ask("GET", list_path, token=token)
        for record in json.loads(body)[:5]:
            paths.append(f"{list_path}/{record['id']}")
    return paths


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    old_binary, new_binary = sys.argv[1:]
    folder = tempfile.mkdtemp(prefix="veltan-compare-")
    try:
        seeding = Portal(old_binary, os.path.join(folder, "old"), seed=True)
        seeding.stop()
        shutil.copytree(os.path.join(folder, "old"), os.path.join(folder, "new"))
        old = Portal(old_binary, os.path.join(folder, "old"))
        new = Portal(new_binary, os.path.join(folder, "new"))
        try:
            tokens = {old: old.sign_in(), new: new.sign_in()}
            differ = 0
            paths = read_paths(old, tokens[old])
            for path in paths:
                for packed in (False, True):
                    answers = [p.ask("GET", path, token=tokens[p], packed=packed)
                               for p in (old, new)]
                    (s1, h1, b1), (s2, h2, b2) = answers
                    same = (s1 == s2 and h1.get("Content-Type") == h2.get("Content-Type")
                            and unpacked(h1, b1) == unpacked(h2, b2))
                    # The packed bytes too, where both packed them.
                    if same and h1.get("Content-Encoding") == h2.get("Content-Encoding") == "gzip":
                        same = gzip.decompress(b1) == gzip.decompress(b2) and b1[10:] == b2[10:]
                    form = "gzip" if packed else "identity"
                    if not same:
                        differ += 1
                        print(f"DIFFERENT {path} ({form}): {s1} {len(b1)} B / {s2} {len(b2)} B")
            print(f"{len(paths) * 2 - differ} of {len(paths) * 2} answers the same")
            return 1 if differ else 0
        finally:
            old.stop()
            new.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
