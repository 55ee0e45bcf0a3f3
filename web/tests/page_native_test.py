# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's results against quillmar-cli's over ten thousand runs (n 1…10000 on the shaft of
D 100, L 200, d 5, Δ 0,5), to the last bit, and their set files opened by each other; a set the
page wrote before its sine and tangent were rounded correctly opens in the page as in the
command line.

usage: python3 page_native_test.py PAGE_FOLDER QUILLMAR_CLI SET_FOLDER"""
import base64
import json
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
import serve  # noqa: E402

PAGE, CLI, DATA = (sys.argv[1], sys.argv[2], Path(sys.argv[3])) if __name__ == "__main__" else (
    None, None, None)
SHAFT = [("diameter", "100"), ("length", "200"), ("nozzle", "5"), ("rpm", "100"),
         ("thickness", "0,5"), ("h-from", "75"), ("h-to", "150"), ("alpha-from", "0"),
         ("alpha-to", "90")]
LAST = 10000


class PageAgainstNativeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve.serve(PAGE, 0)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        options = webdriver.ChromeOptions()
        for arg in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"]:
            options.add_argument(arg)
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_script_timeout(300)
        cls.driver.get(f"http://127.0.0.1:{cls.server.server_address[1]}/index.html")
        cls.work = Path(tempfile.mkdtemp(prefix="quillmar-page-native-"))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def script(self, body, *args):
        """Runs an async function body in the page and returns its value."""
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"(async (...args) => {{ await quillmar.ready; {body} }})"
            "(...Array.from(arguments).slice(0, -1)).then(done, (e) => done({thrown: String(e)}));",
            *args)
        self.assertFalse(isinstance(result, dict) and "thrown" in result, result)
        return result

    def page_set_file(self):
        return base64.b64decode(self.script(
            "const bytes = await quillmar.setFile(); let s = '';"
            "for (let i = 0; i < bytes.length; i += 8192)"
            "  s += String.fromCharCode(...bytes.subarray(i, i + 8192));"
            "return btoa(s);"))

    def page_opens(self, data):
        return self.script(
            "await quillmar.reset();"
            "const bytes = Uint8Array.from(atob(args[0]), (c) => c.charCodeAt(0));"
            "const result = await quillmar.openSet(bytes);"
            "return [document.getElementById('set-count').textContent, result.error ?? ''];",
            base64.b64encode(data).decode())

    def cli(self, *args):
        result = subprocess.run([CLI, *args], capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result

    @staticmethod
    def runs(data):
        # The time each run was stamped with is the clock's, not the run's result.
        return [{k: v for k, v in r.items() if k != "time"} for r in json.loads(data)["runs"]]

    def test_ten_thousand_runs_alike_and_their_set_files_open_both_ways(self):
        self.script(
            "const set = (id, v) => { document.getElementById(id).value = v;"
            "  document.getElementById(id).dispatchEvent(new Event('change')); };"
            "await quillmar.reset(); set('lang', 'ru'); set('decimal-separator', ',');"
            "for (const [id, v] of args[0]) set(id, v);"
            "set('series-field', '0'); set('series-from', '1'); set('series-to', args[1]);"
            "set('series-step', '1');"
            "await quillmar.series();", SHAFT, str(LAST))
        page = self.page_set_file()
        native = self.work / "cli.quillmar"
        self.cli(*[a for key, value in SHAFT for a in (f"--{key}", value)], "--lang", "ru",
                 "--decimal-separator", ",", "--sweep", f"rpm=1:{LAST}:1", "--set", str(native))
        page_runs, native_runs = self.runs(page), self.runs(native.read_bytes())
        self.assertEqual(len(page_runs), LAST)
        differ = [r["fields"]["rpm"] for r, n in zip(page_runs, native_runs) if r != n]
        self.assertEqual(differ, [], "runs of these n differ")
        # The page's set opens in quillmar-cli, which writes it again as it was...
        (self.work / "page.quillmar").write_bytes(page)
        self.cli("--open", str(self.work / "page.quillmar"), "--set",
                 str(self.work / "again.quillmar"))
        self.assertEqual((self.work / "again.quillmar").read_bytes(), page)
        # ...and quillmar-cli's opens in the page.
        self.assertEqual(self.page_opens(native.read_bytes()), [str(LAST), ""])

    def test_a_set_the_page_wrote_on_another_maths_library_opens(self):
        self.assertEqual(self.page_opens((DATA / "page-set.quillmar").read_bytes()), ["11", ""])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
